// What a user does while the program waits for the data service or shows its
// save note: nothing of it may crash the program or start a second action.
#include "APIDeclares.h"
#include "Module1Main.h"
#include "StartFixture.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsHTTP.h"
#include "clsLibMgr.h"
#include "clsWebResourceMgr.h"
#include "frmQuarrin.h"
#include "frmSaveConfirmation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTimer>

namespace
{

const QString kFeedPath = QStringLiteral("/datafeed/download.aspx");

class BlockingTest : public StartTest
{
  protected:
    void SetUp() override
    {
        StartTest::SetUp();
        ASSERT_TRUE(APIDeclares::writeSetting("Startup", "ShowWiz", "False"));
        frmSaveConfirmation::setCloseDelay(10);
    }
    void TearDown() override
    {
        frmSaveConfirmation::setCloseDelay(2500);
        StartTest::TearDown();
    }

    frmQuarrin *start()
    {
        if (!Module1::Main())
            return nullptr;
        theWebResourceMgr->http().setWatchdogInterval(1500);
        m_notes.shown.clear();
        frmQuarrin *main = mainWindow();
        if (main)
            QObject::connect(theCompanies, &clsCompanies::companyLoaded, main,
                             [this](clsCompany *c) { m_loaded << (c ? c->Ticker() : QString()); });
        return main;
    }
    void retrieve(frmQuarrin *main, const QString &ticker)
    {
        main->txtTicker()->setText(ticker);
        main->retrieveCompany();
    }
    int feedRequests() const
    {
        int n = 0;
        for (const auto &r : service().requests())
            n += r.target.startsWith(kFeedPath) ? 1 : 0;
        return n;
    }
    // Runs the event loop until the main window is gone, or ten seconds.
    bool mainWindowGone()
    {
        QElapsedTimer clock;
        clock.start();
        while (mainWindow() && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !mainWindow();
    }
    // The saved tickers, read after the program let go of the library.
    QStringList savedTickers()
    {
        QStringList out;
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("saved"));
            db.setDatabaseName(path("QN.MDB"));
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() && q.value(0).toString() != "ok")
                    out << QStringLiteral("<damaged>");
                q.exec(QStringLiteral("SELECT Ticker FROM company ORDER BY Ticker"));
                while (q.next())
                    out << q.value(0).toString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("saved"));
        return out;
    }

    QStringList m_loaded;
};

void typeInto(QWidget *w, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
}

void doubleClick(QWidget *w, QPoint at)
{
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                           QEvent::MouseButtonRelease}) {
        QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
}

// The window is closed while the record downloads: from a service that stalls
// (the watchdog ends the download) and from a slow one (the download ends).
// The close waits for the retrieval, then ends the program in order.
TEST_F(BlockingTest, CloseDuringADownloadEndsTheProgramAfterIt)
{
    const struct {
        const char *mode;
        bool loads;
    } cases[] = {{"stall", false}, {"slow", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        m_released.clear();
        m_loaded.clear();
        ModalDriver driver;
        frmQuarrin *main = start();
        ASSERT_NE(main, nullptr);
        retrieve(main, "NVQX");
        ASSERT_EQ(m_loaded, QStringList{"NVQX"});
        main->saveCompany();

        ASSERT_TRUE(service().setMode(c.mode, 0, 0.1));
        QTimer::singleShot(300, main, [main] {
            typeInto(main->txtTicker(), "HSAL");
            main->close();
        });
        retrieve(main, "BRLW");
        ASSERT_TRUE(service().setMode("normal"));
        EXPECT_EQ(m_loaded, c.loads ? QStringList({"NVQX", "BRLW"}) : QStringList{"NVQX"});
        EXPECT_TRUE(m_released.isEmpty()) << "released while the retrieval ran";
        ASSERT_TRUE(mainWindowGone());
        EXPECT_EQ(m_released.size(), 6);
        EXPECT_TRUE(libraryIsFree());
        EXPECT_EQ(savedTickers(), QStringList{"NVQX"});
        QFile::remove(path("QN.MDB"));
    }
}

// Enter again, another ticker, a double-click on a saved company: while a
// retrieval runs none of them starts anything or says anything.
TEST_F(BlockingTest, SecondRetrievalDuringADownloadChangesNothing)
{
    ModalDriver driver;
    frmQuarrin *main = start();
    ASSERT_NE(main, nullptr);
    retrieve(main, "NVQX");
    main->saveCompany();
    ASSERT_EQ(main->gridCompanies()->rowCount(), 1);
    m_loaded.clear();
    ASSERT_TRUE(service().clearRequests());

    ASSERT_TRUE(service().setMode("slow", 1, 0.1));
    QTimer::singleShot(200, main, [main] {
        typeInto(main->txtTicker(), "");
        typeInto(main->txtTicker(), "HSAL");
        QTableWidget *list = main->gridCompanies();
        doubleClick(list->viewport(), list->visualItemRect(list->item(0, 1)).center());
        // Straight calls, as a later window might make them, are refused too.
        main->txtTicker()->setText("MCUT");
        main->retrieveCompany();
        theCompanies->loadCompanyFromDBById(main->gridCompanies()->item(0, 0)->text().toInt());
    });
    retrieve(main, "BRLW");
    QCoreApplication::processEvents();
    EXPECT_EQ(m_loaded, QStringList{"BRLW"});
    EXPECT_EQ(main->loadedCompany()->Ticker(), "BRLW");
    EXPECT_EQ(feedRequests(), 1);
    EXPECT_TRUE(m_notes.shown.isEmpty()) << m_notes.shown.value(0).text.toStdString();
}

// The save note closes by itself; a close asked for meanwhile is carried out
// after it, once.
TEST_F(BlockingTest, CloseWhileTheSaveNoteIsUpEndsTheProgramAfterIt)
{
    ModalDriver driver;
    frmQuarrin *main = start();
    ASSERT_NE(main, nullptr);
    retrieve(main, "BRLW");
    frmSaveConfirmation::setCloseDelay(600);
    QTimer::singleShot(200, main, [main] { main->close(); });
    main->saveCompany();
    EXPECT_TRUE(m_released.isEmpty()) << "released while the save ran";
    ASSERT_TRUE(mainWindowGone());
    EXPECT_EQ(m_released.size(), 6);
    EXPECT_EQ(savedTickers(), QStringList{"BRLW"});
}

} // namespace
