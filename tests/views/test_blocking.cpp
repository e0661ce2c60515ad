// What a user does while the program waits for the data service or shows its
// save note: nothing of it may crash the program or start a second action.
#include "APIDeclares.h"
#include "AppPaths.h"
#include "Clock.h"
#include "GuardedApplication.h"
#include "InputBlocker.h"
#include "LongJobs.h"
#include "Module1Main.h"
#include "ScopedHook.h"
#include "StartFixture.h"
#include "clsCollector.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsHTTP.h"
#include "clsLibMgr.h"
#include "clsViewMgr.h"
#include "clsWebResourceMgr.h"
#include "frmMaintenance.h"
#include "frmQuarrin.h"
#include "frmSaveConfirmation.h"
#include "frmStatus.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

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

    // The companies in the finder database, read after the program let go of it.
    int finderCompanies()
    {
        int n = -1;
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("finder"));
            db.setDatabaseName(path("Company.mdb"));
            QSqlQuery q(db);
            if (db.open() && q.exec(QStringLiteral("SELECT count(*) FROM Company")) && q.next())
                n = q.value(0).toInt();
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("finder"));
        return n;
    }
    QByteArray fileBytes(const QString &name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The tickers in the export's file, in its order.
    QStringList exportedTickers()
    {
        QStringList out;
        for (const QByteArray &line : fileBytes("QNOut.txt").split('\n'))
            if (!line.isEmpty())
                out << QString::fromUtf8(line.left(line.indexOf('\t')));
        return out;
    }
    bool writeBytes(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    QStringList m_loaded;
};

// Each message is a modal box with an event loop of its own, as the real one;
// the box is answered by whoever answers the modal windows.
class BoxNotifier : public RecordingNotifier
{
  public:
    explicit BoxNotifier(Notifier *after) : m_after(after) {}
    ~BoxNotifier() override { Msg::setNotifier(m_after); }
    MsgResult show(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons) override
    {
        const MsgResult answer = RecordingNotifier::show(text, title, icon, buttons);
        QDialog box;
        box.setObjectName(QStringLiteral("box"));
        box.exec();
        return answer;
    }

  private:
    Notifier *m_after;
};

QString texts(const RecordingNotifier &notes)
{
    QStringList out;
    for (const auto &s : notes.shown)
        out << s.text;
    return out.join(QStringLiteral(" | "));
}

// Answers the modal windows a tenth of a second after each shows, as a user
// would: `answer` gets each one, or it is cancelled. What opens windows of its
// own is to be posted, as the answers wait meanwhile.
class LateAnswers : public QObject
{
  public:
    explicit LateAnswers(std::function<void(QDialog *)> answer = {}) : m_answer(std::move(answer))
    {
        m_timer.callOnTimeout(this, [this] { step(); });
        m_timer.start(20);
    }

  private:
    void step()
    {
        auto *modal = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (modal != m_seen) {
            m_seen = modal;
            m_since.start();
            return;
        }
        if (!modal || m_since.elapsed() < 100)
            return;
        m_since.start();
        if (m_answer)
            m_answer(modal);
        else
            modal->reject();
    }

    std::function<void(QDialog *)> m_answer;
    QTimer m_timer;
    QPointer<QDialog> m_seen;
    QElapsedTimer m_since;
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

// One Enter in the ticker box is one retrieval, whatever comes of it: a
// failure is told once, and a company whose wizard is discarded is not asked
// for again.
TEST_F(BlockingTest, OneEnterIsOneRetrieval)
{
    const struct {
        const char *what;
        const char *ticker;
        const char *mode;
        int status;
        bool discard;
        int messages; // an unknown ticker is told in two
    } cases[] = {
        {"unknown ticker", "ZZZZ", "normal", 0, false, 2},  {"service error", "BRLW", "error", 500, false, 1},
        {"login refused", "BRLW", "error", 401, false, 1},  {"no answer", "BRLW", "silent", 0, false, 1},
        {"wizard discarded", "BRLW", "normal", 0, true, 0},
    };
    int wizards = 0;
    clsViewMgr::setWizardWindow([&wizards](clsQNSW &, clsCollector &parms) {
        ++wizards;
        parms.setItem(QStringLiteral("Discard"), true);
    });
    ModalDriver driver;
    frmQuarrin *main = start();
    ASSERT_NE(main, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(APIDeclares::writeSetting("Startup", "ShowWiz", c.discard ? "True" : "False"));
        ASSERT_TRUE(service().setMode(c.mode, 0, 0, c.status, QStringLiteral("download.aspx")));
        ASSERT_TRUE(service().clearRequests());
        wizards = 0;
        BoxNotifier boxes(&m_notes);
        const LateAnswers user;
        main->txtTicker()->setFocus();
        typeKeys(main->txtTicker(), QLatin1String(c.ticker));
        pressEnter(main->txtTicker());
        ASSERT_TRUE(service().setMode("normal"));
        EXPECT_EQ(feedRequests(), 1);
        EXPECT_EQ(boxes.shown.size(), c.messages) << texts(boxes).toStdString();
        EXPECT_EQ(wizards, c.discard ? 1 : 0);
        EXPECT_TRUE(m_loaded.isEmpty());
        main->txtTicker()->clear();
    }
    clsViewMgr::setWizardWindow({});
}

// The window is closed while a download runs: the record's from a service
// that stalls, stays silent or drips a byte a second (minutes for a record),
// or the price quote's. The close ends the download at once, without a word,
// and then the program, in order: nothing of the cut download is loaded or
// saved, the study on screen goes with the window.
TEST_F(BlockingTest, CloseDuringADownloadEndsItAndThenTheProgram)
{
    const struct {
        const char *path;
        const char *mode;
    } cases[] = {
        {"download.aspx", "stall"}, {"download.aspx", "silent"}, {"download.aspx", "drip"}, {"quotes.csv", "drip"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.mode);
        m_released.clear();
        m_loaded.clear();
        ModalDriver driver;
        frmQuarrin *main = start();
        ASSERT_NE(main, nullptr);
        retrieve(main, "NVQX");
        ASSERT_EQ(m_loaded, QStringList{"NVQX"});
        main->saveCompany();
        // Only the close can end the download before its time bound, which
        // would say that the service did not answer.
        theWebResourceMgr->http().setWatchdogInterval(60 * 1000);
        m_notes.shown.clear();

        ASSERT_TRUE(service().setMode(c.mode, 0, 1.0, 0, QLatin1String(c.path)));
        bool closedWhileBusy = false;
        QTimer::singleShot(500, main, [&closedWhileBusy, main] {
            closedWhileBusy = theWebResourceMgr->http().isBusy();
            typeInto(main->txtTicker(), "HSAL");
            main->close();
        });
        {
            BoxNotifier boxes(&m_notes);
            const LateAnswers user;
            main->txtTicker()->setFocus();
            typeKeys(main->txtTicker(), QStringLiteral("BRLW"));
            pressEnter(main->txtTicker());
            ASSERT_TRUE(service().setMode("normal"));
            EXPECT_TRUE(closedWhileBusy);
            EXPECT_TRUE(boxes.shown.isEmpty()) << texts(boxes).toStdString();
        }
        EXPECT_EQ(m_loaded, QStringList{"NVQX"});
        EXPECT_TRUE(m_released.isEmpty()) << "released while the retrieval ran";
        ASSERT_TRUE(mainWindowGone());
        EXPECT_EQ(m_released.size(), 6);
        EXPECT_TRUE(libraryIsFree());
        EXPECT_EQ(savedTickers(), QStringList{"NVQX"});
        QFile::remove(path("QN.MDB"));
    }
}

// Whether a window of the work (the finder update's log, a job's status)
// shows the text.
bool workShows(const QString &text)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        if (auto *log = w->findChild<QPlainTextEdit *>(QStringLiteral("rtxtInfo")))
            if (log->toPlainText().contains(text))
                return true;
        if (auto *status = w->findChild<QLabel *>(QStringLiteral("lblStatus")))
            if (status->text().contains(text))
                return true;
    }
    return false;
}

// The job's status window, while it is up.
frmStatus *statusWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *status = qobject_cast<frmStatus *>(w); status && status->isVisible())
            return status;
    return nullptr;
}

// A close asked while long work runs: the finder's update downloading its
// archive (dripping for minutes), applying its log, or its log waiting for
// Close once it completed; a bulk update of the maintenance list downloading
// a dripping record; an export of the list, before its first company, at its
// first, half way or while its file is finished after the last; the
// ticker-list update. The work ends at its next safe point without a word and
// without the windows it would lead to (the finder) or that wait for the user
// under it (the list, the completed log), and the program ends.
TEST_F(BlockingTest, CloseDuringTheFindersOrABulkUpdateEndsThemAndThenTheProgram)
{
    enum class Work { Finder, Bulk, Export, Tickers };
    const struct {
        const char *what;
        Work work;
        const char *drip;               // the download that drips and is closed into after half a second
        const char *closeAt;            // else the close comes once the work shows this, or, empty, waits for the user
        bool (*closeWhen)() = nullptr;  // or once this holds
        const char *exported = nullptr; // the export's file afterwards, as its Cancel leaves it
    } cases[] = {
        {"finder update's download", Work::Finder, "company.zip", nullptr},
        {"finder update's apply step", Work::Finder, nullptr, "Checking Version Information"},
        {"finder update's completed log", Work::Finder, nullptr, ""},
        {"bulk update", Work::Bulk, "download.aspx", nullptr},
        {"export, before its first company", Work::Export, nullptr, nullptr,
         [] {
             const frmStatus *status = statusWindow();
             return status && status->statusText().isEmpty();
         },
         "BRLW"},
        {"export, at its first company", Work::Export, nullptr, "Updating: ", nullptr, "BRLW"},
        {"export, half way", Work::Export, nullptr, "Meridian", nullptr, "BRLW HSAL MCUT"},
        // Seen only after the last company's checkpoint, as a close that comes
        // while the file goes to the disk.
        {"export, while its file is finished", Work::Export, nullptr, nullptr,
         [] {
             return workShows(QStringLiteral("Orvik")) && QFile::exists(AppPaths::file(QStringLiteral("QNOut.txt")));
         },
         "BRLW HSAL MCUT NVQX ORVK.B"},
        {"ticker-list update", Work::Tickers, nullptr, "Updating ... "},
    };
    const ScopedHook maintenance(&clsViewMgr::setMaintenanceWindow, &frmMaintenance::showModal);
    const ScopedHook tickers(&frmQuarrin::setTickerUpdate, [](QWidget *owner) { LongJobs::updateTickers(owner); });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path("Company.mdb"));
        QFile::remove(path("QNOut.txt"));
        m_released.clear();
        ModalDriver driver;
        frmQuarrin *main = start();
        ASSERT_NE(main, nullptr);
        // The saved companies; an export goes through five, in the list's order by name.
        const QStringList saved = c.work == Work::Finder   ? QStringList()
                                  : c.work == Work::Export ? QStringList{"BRLW", "HSAL", "MCUT", "NVQX", "ORVK.B"}
                                                           : QStringList{"NVQX"};
        for (const QString &ticker : saved) {
            retrieve(main, ticker);
            main->saveCompany();
        }
        // Only the close can end the download before its time bound.
        theWebResourceMgr->http().setWatchdogInterval(60 * 1000);
        if (c.work == Work::Tickers) {
            ASSERT_TRUE(writeBytes("export.csv", "NVQX\r\n"));
        }
        QStringList windows;
        QStringList releasedWhileUp;
        // The close, as the work gets where the case says; a window still
        // waiting for the user two seconds later is given up on.
        QTimer closer;
        QElapsedTimer sinceClose;
        const auto startWork = [&] {
            if (c.drip) {
                ASSERT_TRUE(service().setMode("drip", 0, 1.0, 0, QLatin1String(c.drip)));
                QTimer::singleShot(500, main, [main] { main->close(); });
            } else {
                closer.start(0);
            }
        };
        closer.callOnTimeout([&] {
            const bool due = c.closeWhen  ? c.closeWhen()
                             : *c.closeAt ? workShows(QLatin1String(c.closeAt))
                                          : InputBlocker::waitedFor() != nullptr;
            if (!sinceClose.isValid() && due) {
                sinceClose.start();
                main->close();
            } else if (sinceClose.isValid() && sinceClose.elapsed() > 2000 && InputBlocker::waitedFor()) {
                windows << QString::fromLatin1(InputBlocker::waitedFor()->metaObject()->className());
                InputBlocker::waitedFor()->reject();
            }
        });
        int listShown = 0;
        {
            BoxNotifier boxes(&m_notes);
            const LateAnswers user([&](QDialog *w) {
                // The job's status window is the operation's own.
                if (qobject_cast<frmStatus *>(w))
                    return;
                auto *list = qobject_cast<frmMaintenance *>(w);
                if (list && listShown++ == 0) {
                    windows << QStringLiteral("frmMaintenance");
                    // Update or export, and the close meanwhile.
                    QTimer::singleShot(0, list, [&, list] {
                        startWork();
                        list->selectAllRows(-1);
                        if (c.work == Work::Bulk)
                            clickCentre(list->picButton(frmMaintenance::Update));
                        else
                            typeKeys(list->focusWidget() ? list->focusWidget() : list, QStringLiteral("export$"));
                        ASSERT_TRUE(service().setMode("normal"));
                    });
                    return;
                }
                // The list is left to the close; after some seconds the user gives up.
                if (list && listShown < 50)
                    return;
                if (w->objectName() != QLatin1String("box"))
                    windows << QString::fromLatin1(w->metaObject()->className());
                releasedWhileUp << m_released;
                w->reject();
            });
            if (c.work == Work::Bulk || c.work == Work::Export) {
                main->showMaintenance();
            } else {
                startWork();
                if (c.work == Work::Finder)
                    main->findCompany();
                else
                    typeKeys(main->txtTicker(), QStringLiteral("update$"));
                ASSERT_TRUE(service().setMode("normal"));
            }
            const bool list = c.work == Work::Bulk || c.work == Work::Export;
            EXPECT_EQ(windows, list ? QStringList{"frmMaintenance"} : QStringList{});
            EXPECT_TRUE(releasedWhileUp.isEmpty()) << releasedWhileUp.join(' ').toStdString();
            EXPECT_TRUE(m_released.isEmpty()) << "released while the operation ran";
            EXPECT_TRUE(boxes.shown.isEmpty()) << texts(boxes).toStdString();
        }
        closer.stop();
        ASSERT_TRUE(mainWindowGone());
        EXPECT_EQ(m_released.size(), 6);
        EXPECT_TRUE(libraryIsFree());
        if (c.work != Work::Finder) {
            EXPECT_EQ(savedTickers(), saved);
        }
        // The section in work when the close came was undone.
        if (c.closeAt && QLatin1String(c.closeAt) == QLatin1String("Checking Version Information")) {
            EXPECT_EQ(finderCompanies(), 0);
        }
        // The export's file holds what was exported before the close, as after its Cancel.
        if (c.exported) {
            EXPECT_EQ(exportedTickers(), QString::fromLatin1(c.exported).split(' '));
        }
        QFile::remove(path("QN.MDB"));
        QFile::remove(path("export.csv"));
        // The log of an update that did not complete stays up until closed.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The log of a finder update that did not complete stays open beside the
// main window; closing the main window still ends the program.
TEST_F(BlockingTest, ClosingTheMainWindowEndsTheProgramWhileTheLogOfAnAbortedUpdateIsOpen)
{
    ModalDriver driver;
    frmQuarrin *main = start();
    ASSERT_NE(main, nullptr);
    theWebResourceMgr->http().setWatchdogInterval(300);
    ASSERT_TRUE(service().setMode("error", 1, 0, 404, QStringLiteral("company.zip")));
    {
        const LateAnswers user; // cancels the finder that opens after the update
        main->findCompany();
    }
    QPointer<QWidget> log;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && QLatin1String(w->metaObject()->className()) == QLatin1String("frmPatchCompDB"))
            log = w;
    ASSERT_TRUE(log);

    // The user closes the main window from the program's own event loop.
    QTimer::singleShot(0, main, [main] { main->close(); });
    QStringList left;
    QTimer giveUp; // gone with the test, so that it ends no later loop
    giveUp.setSingleShot(true);
    giveUp.callOnTimeout([&left] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                left << w->windowTitle();
        QCoreApplication::exit(1);
    });
    giveUp.start(5000);
    EXPECT_EQ(GuardedApplication::exec(), 0) << "still open: " << left.join(", ").toStdString();
    ASSERT_TRUE(mainWindowGone());
    EXPECT_FALSE(log);
    EXPECT_EQ(m_released.size(), 6);
}

// A close asked while a message box or the wizard is up is carried out once
// they and the retrieval are done, not forgotten.
TEST_F(BlockingTest, CloseWhileTheWizardOrAMessageIsUpIsCarriedOutAfterThem)
{
    const struct {
        const char *what;
        bool wizard;
    } cases[] = {{"message", false}, {"wizard", true}};
    clsViewMgr::setWizardWindow([](clsQNSW &, clsCollector &) {
        QDialog wizard;
        wizard.exec();
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_released.clear();
        ModalDriver driver;
        frmQuarrin *main = start();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(APIDeclares::writeSetting("Startup", "ShowWiz", c.wizard ? "True" : "False"));
        QStringList releasedWhileUp;
        {
            BoxNotifier boxes(&m_notes);
            const LateAnswers user([&](QDialog *w) {
                main->close();
                releasedWhileUp << m_released;
                w->reject();
            });
            ASSERT_TRUE(service().setMode(c.wizard ? "normal" : "error", 1, 0, 500, QStringLiteral("download.aspx")));
            retrieve(main, "BRLW");
            EXPECT_EQ(boxes.shown.size(), c.wizard ? 0 : 1) << texts(boxes).toStdString();
        }
        EXPECT_TRUE(releasedWhileUp.isEmpty()) << releasedWhileUp.join(' ').toStdString();
        EXPECT_TRUE(m_released.isEmpty());
        ASSERT_TRUE(mainWindowGone());
        EXPECT_EQ(m_released.size(), 6);
        EXPECT_TRUE(libraryIsFree());
    }
    clsViewMgr::setWizardWindow({});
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
    ASSERT_EQ(main->gridCompanies()->model()->rowCount(), 1);
    m_loaded.clear();
    ASSERT_TRUE(service().clearRequests());

    ASSERT_TRUE(service().setMode("slow", 1, 0.1));
    QTimer::singleShot(200, main, [main] {
        typeInto(main->txtTicker(), "");
        typeInto(main->txtTicker(), "HSAL");
        QTableView *list = main->gridCompanies();
        doubleClick(list->viewport(), list->visualRect(list->model()->index(0, 1)).center());
        // Straight calls, as a later window might make them, are refused too.
        main->txtTicker()->setText("MCUT");
        main->retrieveCompany();
        theCompanies->loadCompanyFromDBById(main->gridCompanies()->model()->index(0, 0).data().toInt());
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

// A key pressed while the save note shows closes the note and does nothing
// else, whichever window the window system gives it to (the note, or the
// main window when the note has not got the focus yet): Enter does not
// retrieve what stands in the ticker box.
TEST_F(BlockingTest, AKeyWhileTheSaveNoteShowsOnlyClosesIt)
{
    ModalDriver driver;
    frmQuarrin *main = start();
    ASSERT_NE(main, nullptr);
    const struct {
        bool intoTheNote;
        const char *ticker;
    } cases[] = {{true, "BRLW"}, {false, "NVQX"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.intoTheNote ? "into the note" : "into the main window");
        retrieve(main, QLatin1String(c.ticker));
        ASSERT_EQ(m_loaded, QStringList{QLatin1String(c.ticker)});
        typeKeys(main->txtTicker(), QStringLiteral("HSAL"));
        ASSERT_TRUE(service().clearRequests());

        // Time stands still: the note closes at the key or not at all.
        ManualClock clock;
        bool seen = false;
        bool closedAtTheKey = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *note = qobject_cast<frmSaveConfirmation *>(top);
                if (!note || !note->isVisible())
                    continue;
                poll.stop();
                seen = true;
                QTest::keyClick(c.intoTheNote ? note->windowHandle() : main->windowHandle(), Qt::Key_Return);
                closedAtTheKey = !note->isVisible();
                clock.advance(2500);
            }
        });
        poll.start(1);
        main->saveCompany();
        QCoreApplication::processEvents();

        EXPECT_TRUE(seen);
        EXPECT_TRUE(closedAtTheKey);
        EXPECT_EQ(feedRequests(), 0);
        EXPECT_EQ(m_loaded, QStringList{QLatin1String(c.ticker)});
        EXPECT_EQ(main->loadedCompany()->Ticker(), QLatin1String(c.ticker));
        EXPECT_EQ(main->txtTicker()->text(), QStringLiteral("HSAL"));
        EXPECT_TRUE(m_notes.shown.isEmpty()) << m_notes.shown.value(0).text.toStdString();
        m_loaded.clear();
    }
}

} // namespace
