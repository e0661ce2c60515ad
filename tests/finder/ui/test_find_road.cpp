#include "FinderWindowTest.h"
#include "RetrieveSupport.h"
#include "clsCompanyDBMgr.h"
#include "clsFinder.h"
#include "clsWebResourceMgr.h"
#include "frmCompanyFinder.h"
#include "frmPatchCompDB.h"
#include "frmTimer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>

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

    bool updated = false;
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
        clsFinder::findCompany(updated, retrieve);
    }
    EXPECT_TRUE(updated);
    EXPECT_EQ(retrieved, QStringList{"brlw"});
    EXPECT_EQ(finderRequests(),
              (QStringList{"/updates/ZAVO/companydb/company.ini", "/updates/ZAVO/companydb/company.zip"}));

    service->clearRequests();
    {
        ModalScript script({[](QWidget *w) {
            auto *f = qobject_cast<frmCompanyFinder *>(w);
            ASSERT_TRUE(f);
            f->txtTicker->setText("HSAL");
            clickCentre(f->picCmd(1));
        }});
        clsFinder::findCompany(updated, retrieve);
    }
    EXPECT_EQ(retrieved, QStringList{"brlw"});
    EXPECT_TRUE(finderRequests().isEmpty());
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(FindRoadTest, WithoutAConnectionTheUserIsToldAndTheFinderOpensAllTheSame)
{
    web = std::make_unique<clsWebResourceMgr>();
    goOffline();
    {
        ModalScript script({[](QWidget *w) {
            auto *f = qobject_cast<frmCompanyFinder *>(w);
            ASSERT_TRUE(f);
            EXPECT_TRUE(listed(f).isEmpty());
            pressKey(f->txtTicker, Qt::Key_Escape);
        }});
        clsFinder::findCompany(updated, retrieve);
    }
    EXPECT_TRUE(updated);
    EXPECT_TRUE(retrieved.isEmpty());
    EXPECT_TRUE(messages().contains("No Internet Connection!: Please establish a connection to the Internet"))
        << messages().join('\n').toStdString();
    EXPECT_EQ(notes.shown.last().icon, MsgIcon::Exclamation);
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
