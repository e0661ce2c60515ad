#include "BlockingWork.h"
#include "FinderWindowTest.h"
#include "InputBlocker.h"
#include "RetrieveSupport.h"
#include "clsCompanyDBMgr.h"
#include "clsFinder.h"
#include "clsUpdateCompDB.h"
#include "clsWebResourceMgr.h"
#include "frmCompanyFinder.h"
#include "frmPatchCompDB.h"
#include "frmTimer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSqlQueryModel>
#include <QTimer>

namespace
{

QStringList listed(const frmCompanyFinder *f)
{
    QStringList out;
    for (int r = 0; r < f->Data1->rowCount(); ++r)
        out << f->Data1->index(r, 0).data().toString();
    out.sort();
    return out;
}

// The finder on the empty database, closed at once.
void closeEmptyFinder(QWidget *w)
{
    auto *f = qobject_cast<frmCompanyFinder *>(w);
    ASSERT_TRUE(f);
    EXPECT_TRUE(listed(f).isEmpty());
    pressKey(f->txtTicker, Qt::Key_Escape);
}

// A Find whose update completes: its log closed, then the finder on the
// updated database, closed.
QList<std::function<void(QWidget *)>> updateThenFinder()
{
    return {[](QWidget *w) { clickCentre(qobject_cast<frmPatchCompDB *>(w)->picCMD()); },
            [](QWidget *w) {
                auto *f = qobject_cast<frmCompanyFinder *>(w);
                ASSERT_TRUE(f);
                EXPECT_TRUE(listed(f).contains("BRLW"));
                pressKey(f->txtTicker, Qt::Key_Escape);
            }};
}

const QStringList kUpdateRequests{"/updates/ZAVO/companydb/company.ini", "/updates/ZAVO/companydb/company.zip"};

class FindRoadTest : public WebFixture
{
  protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        fixFinderHooks();
        ASSERT_TRUE(clsCompanyDBMgr::installSeed(path("Company.mdb")));
    }
    void TearDown() override
    {
        resetFinderHooks();
        WebFixture::TearDown();
    }
    QStringList finderRequests() const { return requestsTo("/updates/ZAVO/companydb/"); }

    clsFinder::Run run;
    QStringList retrieved;
    std::function<void(const QString &)> retrieve = [this](const QString &t) { retrieved << t; };
};

} // namespace

// The first Find brings the database up to date and a chosen ticker is
// retrieved; the second goes straight to the finder.
TEST_F(FindRoadTest, OnlyTheFirstFindOfTheRunUpdatesTheDatabase)
{
    {
        ModalScript script(
            {[](QWidget *w) {
                 auto *log = qobject_cast<frmPatchCompDB *>(w);
                 ASSERT_TRUE(log);
                 clickCentre(log->picCMD());
             },
             [](QWidget *w) {
                 auto *f = qobject_cast<frmCompanyFinder *>(w);
                 ASSERT_TRUE(f);
                 EXPECT_EQ(listed(f), (QStringList{"BRLW", "FNBK", "HSAL", "MCUT", "NVQX", "ORVK.B", "QLMB", "TRVD"}));
                 shoot(f, "frmCompanyFinder-samples");
                 typeText(f->txtCompany, "first nat");
                 emit f->timerform()->timer();
                 EXPECT_EQ(listed(f), QStringList{"FNBK"});
                 typeText(f->txtTicker, "brlw");
                 emit f->timerform()->timer();
                 EXPECT_EQ(listed(f), QStringList{"BRLW"});
                 shoot(f, "frmCompanyFinder-brlw");
                 sendKey(f->txtTicker, Qt::Key_Return, "\r");
             }});
        clsFinder::findCompany(run, retrieve);
    }
    EXPECT_TRUE(run.updated);
    EXPECT_EQ(retrieved, QStringList{"brlw"});
    EXPECT_EQ(finderRequests(), kUpdateRequests);

    service->clearRequests();
    {
        ModalScript script({[](QWidget *w) {
            auto *f = qobject_cast<frmCompanyFinder *>(w);
            ASSERT_TRUE(f);
            f->txtTicker->setText("HSAL");
            clickCentre(f->picCmd(1));
        }});
        clsFinder::findCompany(run, retrieve);
    }
    EXPECT_EQ(retrieved, QStringList{"brlw"});
    EXPECT_TRUE(finderRequests().isEmpty());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// Enter keys sent into the update's log while another window is the active
// one, as a desktop automation tool sends them (to the log's focus, without
// activating it), while the update runs and after it has ended: the first
// Enter once Close is there closes the log, and nothing of the run stays
// behind: the finder that follows takes Escape, and the next Find retrieves.
TEST_F(FindRoadTest, EnterKeysSentIntoTheLogFromOutsideLeaveNothingBehind)
{
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    const auto enterIntoLog = [](frmPatchCompDB *log) {
        sendKey(log->focusWidget() ? log->focusWidget() : log, Qt::Key_Return, "\r");
    };
    int duringRun = 0;
    QTimer keys;
    keys.setInterval(1);
    QObject::connect(&keys, &QTimer::timeout, [&] {
        if (!BlockingWork::running())
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *log = qobject_cast<frmPatchCompDB *>(w); log && log->isVisible()) {
                EXPECT_FALSE(log->closeEnabled());
                enterIntoLog(log);
                ++duringRun;
            }
    });
    keys.start();
    {
        ModalScript script({[&](QWidget *w) {
                                auto *log = qobject_cast<frmPatchCompDB *>(w);
                                ASSERT_TRUE(log);
                                EXPECT_TRUE(log->isVisible()) << "no Enter of the run closed it";
                                // It was made active to wait for Close: the keys come from outside.
                                QApplication::setActiveWindow(&other);
                                ASSERT_NE(QApplication::activeWindow(), log);
                                const QPointer<frmPatchCompDB> gone(log);
                                for (int i = 0; i < 3 && gone; ++i)
                                    enterIntoLog(log);
                            },
                            [](QWidget *w) {
                                auto *f = qobject_cast<frmCompanyFinder *>(w);
                                ASSERT_TRUE(f);
                                EXPECT_FALSE(BlockingWork::running());
                                EXPECT_EQ(InputBlocker::waitedFor(), nullptr);
                                pressKey(f->txtTicker, Qt::Key_Escape);
                                EXPECT_FALSE(f->isVisible()) << "the finder took Escape";
                            }});
        clsFinder::findCompany(run, retrieve);
    }
    keys.stop();
    EXPECT_GT(duringRun, 0);
    EXPECT_TRUE(run.updated);
    EXPECT_FALSE(clsUpdateCompDB::isRunning());
    EXPECT_FALSE(BlockingWork::running());
    EXPECT_EQ(InputBlocker::waitedFor(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(retrieved.isEmpty());

    {
        ModalScript script({[](QWidget *w) {
            auto *f = qobject_cast<frmCompanyFinder *>(w);
            ASSERT_TRUE(f);
            f->txtTicker->setText("HSAL");
            sendKey(f->txtTicker, Qt::Key_Return, "\r");
        }});
        clsFinder::findCompany(run, retrieve);
    }
    EXPECT_EQ(retrieved, QStringList{"HSAL"});
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// Offline, or with no data service set up, every Find of the run opens the
// finder on the database as it is, and only the first says why it was not
// brought up to date; a later Find with a connection brings it up to date.
TEST_F(FindRoadTest, WithoutAConnectionTheUserIsToldAndTheFinderOpensAllTheSame)
{
    const QString told = "No Internet Connection!: Please establish a connection to the Internet";
    const struct {
        const char *what;
        std::function<void()> cut;
    } cases[] = {
        {"offline", [this] { goOffline(); }},
        {"no data service set up",
         [] {
             for (const char *v : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST"})
                 qunsetenv(v);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A run of its own, on the empty database.
        renewWeb();
        run = {};
        notes.shown.clear();
        service->clearRequests();
        ASSERT_TRUE(QFile::remove(path("Company.mdb")));
        ASSERT_TRUE(clsCompanyDBMgr::installSeed(path("Company.mdb")));
        c.cut();
        for (int find = 1; find <= 3; ++find) {
            SCOPED_TRACE(find);
            ModalScript script({closeEmptyFinder});
            clsFinder::findCompany(run, retrieve);
        }
        EXPECT_FALSE(run.updated) << "tried again at the next Find";
        EXPECT_TRUE(retrieved.isEmpty());
        EXPECT_EQ(messages(), QStringList{told});
        EXPECT_EQ(notes.shown.last().icon, MsgIcon::Exclamation);
        EXPECT_TRUE(finderRequests().isEmpty());

        goOnline();
        {
            ModalScript script(updateThenFinder());
            clsFinder::findCompany(run, retrieve);
        }
        EXPECT_TRUE(run.updated);
        EXPECT_EQ(finderRequests(), kUpdateRequests);
        EXPECT_EQ(messages(), QStringList{told});
    }
}

// An update that did not complete leaves the finder as it was for this Find
// only: the next Find of the run tries again, until one completes.
TEST_F(FindRoadTest, AnUpdateThatDidNotCompleteIsTriedAgainAtTheNextFind)
{
    // The announcement fails, then the archive stalls.
    ASSERT_TRUE(service->setMode("error", 1, 0, 500, "company.ini"));
    {
        ModalScript script({closeEmptyFinder});
        clsFinder::findCompany(run, retrieve);
    }
    EXPECT_FALSE(run.updated);
    ASSERT_TRUE(service->setMode("stall", 1, 0, 0, "company.zip"));
    {
        ModalScript script({closeEmptyFinder});
        clsFinder::findCompany(run, retrieve);
    }
    EXPECT_FALSE(run.updated);
    // The aborted run's log stays open until the user closes it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *log = qobject_cast<frmPatchCompDB *>(w); log && log->isVisible())
            clickCentre(log->picCMD());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    service->clearRequests();
    {
        ModalScript script(updateThenFinder());
        clsFinder::findCompany(run, retrieve);
        EXPECT_EQ(script.left(), 0);
    }
    EXPECT_TRUE(run.updated);
    EXPECT_EQ(finderRequests(), kUpdateRequests);

    // Once complete, a Find goes straight to the finder.
    service->clearRequests();
    {
        ModalScript script(
            {[](QWidget *w) { pressKey(qobject_cast<frmCompanyFinder *>(w)->txtTicker, Qt::Key_Escape); }});
        clsFinder::findCompany(run, retrieve);
    }
    EXPECT_TRUE(finderRequests().isEmpty());
    EXPECT_TRUE(retrieved.isEmpty());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

// A data folder that cannot make or hold the finder database is said once at
// a Find, whether the update's check or the finder opens the database first,
// and no finder opens; once the cause is gone, the next Find opens the finder.
TEST_F(FindRoadTest, AFullDiskOrAFolderNamedLikeTheDatabaseIsSaidOnceAndOpensNoFinder)
{
    const auto fullDisk = [this] { seedAsOnAFullDisk(path("seeds")); };
    const auto freedDisk = [] { clsCompanyDBMgr::setSeedPath(QStringLiteral(":/seeds/Company.sql")); };
    const auto folder = [this] { ASSERT_TRUE(QDir().mkpath(path("Company.mdb"))); };
    const auto folderGone = [this] { ASSERT_TRUE(QDir(path("Company.mdb")).removeRecursively()); };
    const struct {
        const char *what;
        bool updatedBefore; // false: the update's check opens the database first
        std::function<void()> make, mend;
        const char *said;
    } cases[] = {
        {"a full disk at the first Find", false, fullDisk, freedDisk, "made: the disk is full."},
        {"a full disk at a later Find", true, fullDisk, freedDisk, "made: the disk is full."},
        {"a folder at the first Find", false, folder, folderGone, "opened: it is not a file."},
        {"a folder at a later Find", true, folder, folderGone, "opened: it is not a file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("Company.mdb"));
        notes.shown.clear();
        c.make();
        run.updated = c.updatedBefore;
        {
            ModalScript noWindow({});
            clsFinder::findCompany(run, retrieve);
        }
        EXPECT_EQ(shownTexts(notes),
                  QStringList{"The Company Finder database " + path("Company.mdb") + " could not be " + c.said});
        EXPECT_FALSE(QFileInfo(path("Company.mdb")).isFile()) << "no empty file is left";

        c.mend();
        notes.shown.clear();
        run.updated = true;
        {
            ModalScript script({[](QWidget *w) {
                auto *f = qobject_cast<frmCompanyFinder *>(w);
                ASSERT_TRUE(f);
                pressKey(f->txtTicker, Qt::Key_Escape);
            }});
            clsFinder::findCompany(run, retrieve);
        }
        EXPECT_TRUE(notes.shown.isEmpty()) << messages().join('\n').toStdString();
    }
    EXPECT_TRUE(retrieved.isEmpty());
}

// A database whose restore the user refuses opens no finder; a cancelled
// find leaves the ticker as it was.
TEST_F(FindRoadTest, NoTickerComesBackFromARefusedRestoreOrACancel)
{
    {
        QFile junk(path("Company.mdb"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
        junk.write(QByteArray(4096, 'x'));
    }
    QString ticker = "KEEP";
    {
        ModalScript script({[](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), "Invalid Database");
            pressKey(w, Qt::Key_Escape);
        }});
        EXPECT_FALSE(clsFinder().findTicker(ticker));
    }
    EXPECT_EQ(ticker, "KEEP");

    ASSERT_TRUE(QFile::remove(path("Company.mdb")));
    {
        ModalScript script({[](QWidget *w) {
            auto *f = qobject_cast<frmCompanyFinder *>(w);
            ASSERT_TRUE(f);
            f->txtTicker->setText("ABC");
            f->close();
        }});
        EXPECT_FALSE(clsFinder().findTicker(ticker));
    }
    EXPECT_EQ(ticker, "KEEP");
}
