#include "BlockingWork.h"
#include "FinderWindowTest.h"
#include "InputBlocker.h"
#include "RetrieveSupport.h"
#include "clsCompanyDBMgr.h"
#include "clsHTTP.h"
#include "clsUpdateCompDB.h"
#include "clsWebResourceMgr.h"
#include "frmPatchCompDB.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

namespace
{

const QString kCompleted = "Beginning The Update Process\r\n"
                           "Getting Company update from the web...\r\n"
                           "Unzipping the Update File...\r\n"
                           "Files unzipped successfully...\r\n"
                           "Processing the updates...\r\n"
                           "Checking Version Information...\r\n"
                           "Updating Database to Version 4.2\r\n"
                           "Checking Version Information...\r\n"
                           "Updating Database to Version 4.3\r\n"
                           "Processing Deletions...\r\n"
                           "Processing Additions\r\n"
                           "Company Update Processing Completed!\r\n";

// The sample service's finder data, applied to an empty database.
const QString kSamples =
    "1 [BRLW] [Brightwell Instruments Inc] [NASDAQ] [Scientific Instruments] Brightwell/Instruments/Inc\n"
    "2 [NVQX] [Novaquill Systems Corp] [NASDAQ] [Software] Novaquill/Systems/Corp\n"
    "3 [HSAL] [Harrow Steel & Alloy Co] [NYSE] [Steel] Harrow/Steel/&/Alloy/Co\n"
    "4 [MCUT] [Meridian Consolidated Utilities] [NYSE] [Electric Utilities] Meridian/Consolidated/Utilities\n"
    "5 [ORVK.B] [Orvik Holdings Class B] [NYSE] [Insurance] Orvik/Holdings/Class/B\n"
    "6 [QLMB] [Quillmont Bancorp] [NASDAQ] [Regional Banks] Quillmont/Bancorp\n"
    "7 [TRVD] [Tervada Foods Inc] [NYSE] [Packaged Foods] Tervada/Foods/Inc\n"
    "9 [FNBK] [First National Bank of Calder] [NASDAQ] [Regional Banks] First/National/Bank/of/Calder\n"
    "industry 1 [Scientific Instruments]\nindustry 2 [Software]\nindustry 3 [Steel]\n"
    "industry 4 [Electric Utilities]\nindustry 5 [Insurance]\nindustry 6 [Regional Banks]\n"
    "industry 7 [Packaged Foods]\nindustry 8 [Paper Products]\nversion 4.3\n";

// Runs `then` from the event loop once the log window has been shown: the
// run's own pause for repainting, between its downloads.
class OnShown : public QObject
{
  public:
    explicit OnShown(std::function<void()> then) : m_then(std::move(then)) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<frmPatchCompDB *>(watched) && m_then) {
            QTimer::singleShot(0, this, std::exchange(m_then, nullptr));
        }
        return false;
    }

  private:
    std::function<void()> m_then;
};

// The log window at each step of a run: the steps (its last line) at which
// it was not in view, and how often it was hidden.
class LogInView : public QObject
{
  public:
    LogInView() { qApp->installEventFilter(this); }

    static bool inView(const frmPatchCompDB *log)
    {
        return log->isVisible() && log->testAttribute(Qt::WA_Mapped) && log->windowHandle() &&
               log->windowHandle()->isExposed();
    }

    QStringList outOfView;
    int hides = 0;
    int steps = 0;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *log = qobject_cast<frmPatchCompDB *>(watched);
        if (!log)
            return false;
        if (event->type() == QEvent::Hide)
            ++hides;
        if (event->type() == QEvent::Show && !m_seen) {
            m_seen = log;
            connect(log->rtxtInfo, &QPlainTextEdit::textChanged, this, [this, log] {
                ++steps;
                if (!inView(log))
                    outOfView << log->rtxtInfo->toPlainText().trimmed().section('\n', -1);
            });
        }
        return false;
    }

  private:
    QPointer<frmPatchCompDB> m_seen;
};

class UpdateRunTest : public WebFixture
{
  protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        fixFinderHooks();
        ASSERT_TRUE(web->isConnected());
        ASSERT_TRUE(clsCompanyDBMgr::installSeed(db()));
    }
    void TearDown() override
    {
        resetFinderHooks();
        WebFixture::TearDown();
    }

    QString db() const { return path("Company.mdb"); }
    QStringList files() const
    {
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList finderRequests() const { return requestsTo("/updates/ZAVO/companydb/"); }
    void writeFileAt(const QString &name, const QByteArray &bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The service restarts on another port: the run's connection check is
    // made again.
    void announce(const QString &ini)
    {
        restartService([&](QJsonObject &data) {
            QJsonObject finder = data.value("finder").toObject();
            finder.insert("ini", ini);
            data.insert("finder", finder);
        });
        renewWeb();
        web->http().setWatchdogInterval(500);
        ASSERT_TRUE(web->isConnected());
    }
};

} // namespace

TEST_F(UpdateRunTest, AnEmptyDatabaseIsBroughtToTheAnnouncedVersion)
{
    const QStringList before = files();
    QString shownLog;
    // A window open before the run takes no click while the run lasts.
    QPushButton find("Find");
    find.show();
    int clicks = 0;
    QObject::connect(&find, &QPushButton::clicked, [&] { ++clicks; });
    bool stillDuringRun = false;
    OnShown whenLogShows([&] {
        stillDuringRun = BlockingWork::running();
        clickCentre(&find);
    });
    {
        ModalScript script({[&](QWidget *w) {
            auto *form = qobject_cast<frmPatchCompDB *>(w);
            ASSERT_TRUE(form);
            EXPECT_EQ(form->windowTitle(), "Update Finder Database");
            EXPECT_TRUE(form->closeEnabled());
            EXPECT_FALSE(BlockingWork::running()); // the arrow is back for Close
            shownLog = form->rtxtInfo->toPlainText();
            shoot(form, "frmPatchCompDB-completed");
            // A second run is refused while this one lasts.
            EXPECT_TRUE(clsUpdateCompDB::isRunning());
            service->clearRequests();
            clsUpdateCompDB().UpdateCompanyDB();
            EXPECT_TRUE(finderRequests().isEmpty());
            clickCentre(form->picCMD());
        }});
        clsUpdateCompDB update;
        EXPECT_TRUE(update.UpdateCompanyDB());
        EXPECT_EQ(update.logText(), kCompleted);
        EXPECT_FALSE(update.form());
    }
    EXPECT_FALSE(clsUpdateCompDB::isRunning());
    EXPECT_TRUE(stillDuringRun);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(shownLog, QString(kCompleted).replace("\r\n", "\n"));
    EXPECT_EQ(finderDump(db()), kSamples);
    QStringList expected = before + QStringList{"Company.ini", "Company.zip", "company.log"};
    expected.sort();
    EXPECT_EQ(files(), expected);
    EXPECT_EQ(QDir(path("CompDB")).entryList(QDir::Files), QStringList{"20240305-142501db.mdb"});
    EXPECT_TRUE(messages().isEmpty());

    // Up to date now: only the announcement is fetched, and no window shows.
    service->clearRequests();
    clsUpdateCompDB again;
    EXPECT_TRUE(again.UpdateCompanyDB());
    EXPECT_EQ(finderRequests(), QStringList{"/updates/ZAVO/companydb/company.ini"});
    EXPECT_FALSE(again.form());
    EXPECT_EQ(finderDump(db()), kSamples);
}

// From its first step to the user's Close the log is in view in front of the
// program's window, never hidden in between: a window hidden and shown again
// at once stays unmapped under some window managers, and a modal one the user
// cannot see leaves the program hung.
TEST_F(UpdateRunTest, TheLogIsInViewAtEveryStepUntilTheUserClosesIt)
{
    QWidget program;
    program.show();
    QPushButton other("Find", &program);
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++clicks; });
    LogInView watch;
    int hidesBeforeClose = -1;
    {
        ModalScript script({[&](QWidget *w) {
            auto *log = qobject_cast<frmPatchCompDB *>(w);
            ASSERT_TRUE(log);
            EXPECT_TRUE(LogInView::inView(log));
            EXPECT_EQ(InputBlocker::waitedFor(), log);
            EXPECT_EQ(log->parentWidget(), &program);
            ASSERT_TRUE(log->windowHandle());
            EXPECT_EQ(log->windowHandle()->transientParent(), program.windowHandle());
            // Modal: the program's window takes no click until it is closed.
            clickCentre(&other);
            hidesBeforeClose = watch.hides;
            clickCentre(log->picCMD());
        }});
        clsUpdateCompDB update;
        EXPECT_TRUE(update.UpdateCompanyDB());
    }
    EXPECT_EQ(hidesBeforeClose, 0);
    EXPECT_EQ(watch.hides, 1);
    EXPECT_GE(watch.steps, 8);
    EXPECT_EQ(watch.outOfView, QStringList{}) << watch.outOfView.join('|').toStdString();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(InputBlocker::waitedFor(), nullptr);
    clickCentre(&other);
    EXPECT_EQ(clicks, 1);
}

// At the end of a run the keyboard is on Close: Enter closes the log.
TEST_F(UpdateRunTest, EnterClosesTheLogOfACompletedRun)
{
    bool closed = false;
    {
        ModalScript script({[&](QWidget *w) {
            auto *log = qobject_cast<frmPatchCompDB *>(w);
            ASSERT_TRUE(log);
            EXPECT_EQ(log->focusWidget(), log->picCMD());
            pressKey(log->focusWidget() ? log->focusWidget() : log, Qt::Key_Return);
            closed = !log->isVisible();
            if (!closed)
                clickCentre(log->picCMD());
        }});
        clsUpdateCompDB update;
        EXPECT_TRUE(update.UpdateCompanyDB());
    }
    EXPECT_TRUE(closed);
}

// The announcement and the archive sent without a length, in chunks or
// ended by the close, are taken once they end as their kinds end.
TEST_F(UpdateRunTest, AnUpdateSentWithoutALengthIsTaken)
{
    for (const char *mode : {"chunked", "to-close"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(QFile::remove(db()));
        ASSERT_TRUE(clsCompanyDBMgr::installSeed(db()));
        ASSERT_TRUE(service->setMode(mode));
        {
            ModalScript script({[](QWidget *w) { clickCentre(qobject_cast<frmPatchCompDB *>(w)->picCMD()); }});
            clsUpdateCompDB update;
            EXPECT_TRUE(update.UpdateCompanyDB());
            EXPECT_EQ(update.logText(), kCompleted);
        }
        ASSERT_TRUE(service->setMode("normal"));
        EXPECT_EQ(finderDump(db()), kSamples);
    }
}

TEST_F(UpdateRunTest, WithoutANewerAnnouncementNothingRuns)
{
    // upToDate: what was announced was read, so nothing is left to try again.
    const struct {
        const char *what;
        std::function<void()> arrange;
        bool upToDate;
    } cases[] = {
        {"the same version", [this] { ASSERT_TRUE(execOn(db(), {"UPDATE DBVersion SET dbversion = 4.3"})); }, true},
        {"no Version key", [this] { announce("[CompanyDB]\r\nRelease=4.4\r\n"); }, true},
        {"a Version that is no number", [this] { announce("[CompanyDB]\r\nVersion=abc\r\n"); }, true},
        {"a comma for the decimals", [this] { announce("[CompanyDB]\r\nVersion=4,4\r\n"); }, true},
        {"no announcement", [this] { service->setMode("error", 1, 0, 404); }, false},
        {"garbage", [this] { service->setMode("garbage", 1); }, true},
        {"not connected",
         [this] {
             renewWeb();
             goOffline();
         },
         false},
    };
    const QString empty = finderDump(db());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        service->clearRequests();
        clsUpdateCompDB update;
        EXPECT_EQ(update.UpdateCompanyDB(), c.upToDate);
        EXPECT_FALSE(update.form());
        EXPECT_TRUE(update.logText().isEmpty());
        if (web->hasConnected())
            EXPECT_EQ(finderRequests(), QStringList{"/updates/ZAVO/companydb/company.ini"});
        else
            EXPECT_EQ(finderRequests(), QStringList{});
    }
    EXPECT_EQ(finderDump(db()), QString(empty).replace("version 0", "version 4.3"));
}

// An archive that does not come, or cannot be opened, ends the run: the log
// says so and stays open, the database is as it was, and nothing an earlier
// run left is read instead.
TEST_F(UpdateRunTest, AFailedDownloadOrUnpackingAbortsAndChangesNothing)
{
    using O = clsHTTP::Outcome;
    const QString head = "Beginning The Update Process\r\nGetting Company update from the web...\r\n";
    const struct {
        const char *what;
        const char *mode;
        int status;
        QString log;
        QStringList left; // update files in the data folder afterwards
        O outcome;        // of the archive's download, which the log does not tell
        double delay = 0;
        double sizeMB = 0; // what "huge" sends after the archive
    } cases[] = {
        {"no archive",
         "error",
         404,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::ServerError},
        {"a server error",
         "error",
         500,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::ServerError},
        {"a stalled transfer",
         "stall",
         0,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::BrokenTransfer},
        {"a transfer that trickles in past its time",
         "drip",
         0,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::NoAnswer,
         0.2},
        {"an archive cut short, gzip-encoded with its length",
         "gzip-cut",
         0,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::BrokenTransfer},
        {"an archive deflate-encoded, ended by the close",
         "deflate",
         0,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::Encoded},
        {"an archive deflate-encoded, cut at the close",
         "deflate-cut",
         0,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::Encoded},
        {"an archive cut at the close",
         "to-close-cut",
         0,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::BrokenTransfer},
        {"an archive cut inside a chunk",
         "chunked-cut",
         0,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::BrokenTransfer},
        {"an archive past its size",
         "huge",
         0,
         head + "Could not Download the Update File...\r\nUpdate ABORTED!",
         {"Company.ini"},
         O::TooLarge,
         0,
         80},
        {"no zip",
         "garbage",
         0,
         head + "Unzipping the Update File...\r\nNot a zip archive\r\nCould not Unzip the Update File...\r\n"
                "Update ABORTED!",
         {"Company.ini", "Company.zip"},
         O::Ok},
    };
    const QString unchanged = finderDump(db());
    const QStringList before = files();
    web->http().setWatchdogInterval(1000);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An archive that trickles in for minutes, a byte well inside the
        // watchdog, ends within two seconds; one past its size comes at full
        // speed and is stopped at its size, however slowly it arrives.
        web->http().setTimeBoundCap(c.delay > 0 ? 2000 : 0);
        // What an earlier run left, in other letter cases.
        writeFileAt("COMPANY.LOG", "V9.9\r\nASTALE\x80Stale\x80NYSE\x80Misc\r\n");
        writeFileAt("company.ZIP", "PK stale");
        // Until changed: a request Qt sends again by itself meets the fault too.
        ASSERT_TRUE(service->setMode(c.mode, 0, c.delay, c.status, "company.zip", c.sizeMB));
        clsUpdateCompDB update;
        EXPECT_FALSE(update.UpdateCompanyDB());
        ASSERT_TRUE(service->setMode("normal"));
        EXPECT_EQ(web->http().lastOutcome(), c.outcome);
        EXPECT_FALSE(clsUpdateCompDB::isRunning());
        EXPECT_EQ(update.logText(), c.log);
        auto *form = dynamic_cast<frmPatchCompDB *>(update.form());
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->isModal());
        EXPECT_TRUE(form->closeEnabled());
        EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor) << form->testAttribute(Qt::WA_SetCursor);
        EXPECT_EQ(form->rtxtInfo->toPlainText(), QString(c.log).replace("\r\n", "\n"));
        if (c.mode == QLatin1String("garbage"))
            shoot(form, "frmPatchCompDB-aborted");
        EXPECT_EQ(finderDump(db()), unchanged);
        QStringList expected = before + c.left;
        expected.sort();
        EXPECT_EQ(files(), expected);

        // Closing it is the user's; the window then goes.
        clickCentre(form->picCMD());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(update.form());
    }
    EXPECT_TRUE(messages().isEmpty());
}

// A download that came but that the disk could not take is named with its
// cause: the announcement's in a message, as no log is open yet, the
// archive's and the update log's in the log. The database stays as it was,
// and no part of the file is left.
TEST_F(UpdateRunTest, AFileTheDiskCannotTakeIsNamedWithTheCause)
{
    ASSERT_TRUE(execOn(db(), {"UPDATE DBVersion SET dbversion = 9.9"}));
    announce("[CompanyDB]\r\nVersion=10.0\r\n");
    const QString head = "Beginning The Update Process\r\nGetting Company update from the web...\r\n";
    const QString cause = " could not be written: file too large.";
    // The announcement is 27 bytes, the archive 431, the log in it 479.
    const struct {
        const char *what;
        long long limit;
        QString log;
        QStringList said;
        QStringList left; // update files in the data folder afterwards
    } cases[] = {
        {"the announcement",
         16,
         {},
         {path("Company.ini") + cause + " The Company Finder database was not brought up to date."},
         {}},
        {"the archive",
         200,
         head + "Could not Download the Update File...\r\n" + path("Company.zip") + cause + "\r\nUpdate ABORTED!",
         {},
         {"Company.ini"}},
        {"the update log",
         450,
         head + "Unzipping the Update File...\r\n" + path("company.log") + cause +
             "\r\nCould not Unzip the Update File...\r\nUpdate ABORTED!",
         {},
         {"Company.ini", "Company.zip"}},
    };
    const QString unchanged = finderDump(db());
    const QByteArray bytes = [this] {
        QFile f(db());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QStringList before = files();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        notes.shown.clear();
        clsUpdateCompDB update;
        {
            const FileSizeLimit full(c.limit);
            EXPECT_FALSE(update.UpdateCompanyDB()) << "tried again at the next Find";
        }
        EXPECT_EQ(update.logText(), c.log);
        EXPECT_EQ(shownTexts(notes), c.said);
        if (auto *form = dynamic_cast<frmPatchCompDB *>(update.form())) {
            EXPECT_EQ(form->rtxtInfo->toPlainText(), QString(c.log).replace("\r\n", "\n"));
            clickCentre(form->picCMD());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            EXPECT_TRUE(c.log.isEmpty()) << "no log window";
        }
        EXPECT_EQ(finderDump(db()), unchanged);
        QFile f(db());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), bytes);
        QStringList expected = before + c.left;
        expected.sort();
        EXPECT_EQ(files(), expected);
    }
}

TEST_F(UpdateRunTest, ALogThatStopsShortOfTheAnnouncementSaysSo)
{
    announce("[CompanyDB]\r\nVersion=4.4\r\n");
    ModalScript script({[](QWidget *w) { clickCentre(qobject_cast<frmPatchCompDB *>(w)->picCMD()); }});
    clsUpdateCompDB update;
    update.UpdateCompanyDB();
    EXPECT_TRUE(update.logText().endsWith("Processing Additions\r\n"
                                          "The finder database is at version 4.3, below the announced version 4.4.\r\n"
                                          "Company Update Processing Completed!\r\n"))
        << update.logText().toStdString();
    EXPECT_EQ(finderDump(db()), kSamples);
}

TEST(PatchWindowTest, ItClosesOnlyByItsButtonOnceTheRunHasEnded)
{
    frmPatchCompDB form;
    EXPECT_EQ(form.size(), QSize(498, 296));
    EXPECT_EQ(form.rtxtInfo->geometry(), QRect(7, 47, 308, 201));
    EXPECT_EQ(form.picCMD()->geometry(), QRect(186, 260, 81, 34));
    form.setLogText("one\r\ntwo\r\n");
    form.appendLogText("three");
    EXPECT_EQ(form.rtxtInfo->toPlainText(), "one\ntwo\nthree");
    EXPECT_TRUE(form.rtxtInfo->isReadOnly());

    form.setCloseEnabled(false);
    form.show();
    const QImage disabled = form.grab().toImage().copy(form.picCMD()->geometry());
    clickCentre(form.picCMD());
    pressKey(&form, Qt::Key_Escape);
    pressKey(&form, Qt::Key_Return);
    form.close();
    EXPECT_TRUE(form.isVisible());

    form.setCloseEnabled(true);
    EXPECT_NE(form.grab().toImage().copy(form.picCMD()->geometry()), disabled);
    pressKey(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible()); // no keys of its own
    clickCentre(form.picCMD());
    EXPECT_FALSE(form.isVisible());
}
