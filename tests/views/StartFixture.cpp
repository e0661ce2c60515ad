/*
 * Supports tests that run the program's whole start against a sample service. StartTest points the
 * host variables at the service, shortens the connection checks and the splash, and installs start
 * hooks that report the twips value and record the globals released. TearDown undoes each of these
 * in reverse order. ModalDriver polls for modal windows so they do not block the start. The probes
 * report the visible main window, whether the library file is still locked, and the notices shown.
 */
#include "StartFixture.h"

#include "ConnectionCheck.h"
#include "Module1Main.h"
#include "frmLargeFont.h"
#include "frmQuarrin.h"
#include "frmYesNo.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlQuery>

ModalDriver::ModalDriver()
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
    m_timer.start();
}

void ModalDriver::step()
{
    QWidget *w = QApplication::activeModalWidget();
    // Each modal is handled only once: m_last skips the one already answered while it stays open.
    if (!w || w == m_last)
        return;
    m_last = w;
    seen << QString::fromLatin1(w->metaObject()->className());
    if (auto *warning = qobject_cast<frmLargeFont *>(w)) {
        warning->accept();
    } else if (auto *prompt = qobject_cast<frmYesNo *>(w)) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(prompt, &enter);
    }
}

void StartTest::SetUp()
{
    SampleServiceTest::SetUp();
    ASSERT_TRUE(service().isRunning());
    for (const char *name : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST"})
        qputenv(name, service().hostPort().toUtf8());
    ConnectionCheck::setDefaultTiming({50, 5000, 5000});
    Module1::StartHooks hooks;
    // The value is read at each call, so a test may change m_twips before starting.
    hooks.twipsPerPixel = [this] { return m_twips; };
    hooks.splashMilliseconds = 30;
    hooks.warmUpPrinting = false;
    hooks.releasing = [this](const char *name) { m_released << QLatin1String(name); };
    Module1::setStartHooks(hooks);
}

void StartTest::TearDown()
{
    Module1::releaseGlobals();
    // Collected first: a main window takes its own top-level children (its
    // menus) with it.
    QList<QPointer<QWidget>> mains;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<frmQuarrin *>(w))
            mains << w;
    for (const QPointer<QWidget> &w : mains)
        delete w.data();
    Module1::setStartHooks({});
    ConnectionCheck::setDefaultTiming({});
    for (const char *name : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST"})
        qunsetenv(name);
    SampleServiceTest::TearDown();
}

frmQuarrin *StartTest::mainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<frmQuarrin *>(w); m && m->isVisible())
            return m;
    return nullptr;
}

bool StartTest::libraryIsFree()
{
    QFile f(path("QN.MDB"));
    if (!f.exists())
        return true;
    auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
    db.setDatabaseName(path("QN.MDB"));
    bool ok = db.open();
    if (ok) {
        QSqlQuery q(db);
        // BEGIN EXCLUSIVE succeeds only when no other connection holds a lock on the file; the
        // rollback releases the lock again.
        ok = q.exec(QStringLiteral("BEGIN EXCLUSIVE")) && q.exec(QStringLiteral("ROLLBACK"));
    }
    db.close();
    // The handle is dropped before removeDatabase, which expects no live copy of the connection to
    // remain.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return ok;
}

void StartTest::dropUpgradeNotice()
{
    m_notes.shown.removeIf([](const auto &s) { return s.text == "Database was successfully updated!"; });
}

QStringList StartTest::shownBesidesUpgrade()
{
    dropUpgradeNotice();
    QStringList texts;
    for (const auto &s : m_notes.shown)
        texts << s.text;
    return texts;
}
