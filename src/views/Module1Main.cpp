/*
 * Runs the program's start-up and shutdown. Main checks the data folder and the single-instance
 * guard, builds six global managers in a fixed order, opens the library, checks the display, shows
 * an optional splash, reports the connection state, offers an update and last shows the main
 * window. Every exit after the globals exist goes through one lambda that releases them and
 * restores the quit setting; hooks set beforehand change the display check, the splash and release
 * notices.
 */
#include "Module1Main.h"

#include "AppPaths.h"
#include "Notifier.h"
#include "Screen.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "clsCompanies.h"
#include "clsEventMgr.h"
#include "clsLibMgr.h"
#include "clsMouseTracker.h"
#include "clsViewMgr.h"
#include "clsWebResourceMgr.h"
#include "frmLargeFont.h"
#include "frmPrint.h"
#include "frmQuarrin.h"
#include "frmSplash.h"
#include "modHelp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <memory>

namespace Module1
{

namespace
{

StartHooks g_hooks;
ObjectWiring g_objectWiring;
int g_exitCode = 0;
QString g_helpFile;

// The one owner of the global objects, in creation order.
struct GlobalObjects {
    std::unique_ptr<clsWebResourceMgr> webResourceMgr;
    std::unique_ptr<clsLibMgr> libMgr;
    std::unique_ptr<clsCompanies> companies;
    std::unique_ptr<clsViewMgr> viewMgr;
    std::unique_ptr<clsEventMgr> eventMgr;
    std::unique_ptr<clsMouseTracker> mouseTracker;
};

// Built on first call; releaseGlobals resets its pointers, leaving them empty rather than
// destroying the struct.
GlobalObjects &globals()
{
    static GlobalObjects g;
    return g;
}

std::unique_ptr<SingleInstance> &instanceGuard()
{
    static std::unique_ptr<SingleInstance> guard;
    return guard;
}

QPointer<frmQuarrin> g_mainWindow;

// An empty pointer is skipped, hook included, so releasing twice does nothing the second time.
template <typename T> void release(std::unique_ptr<T> &object, const char *name)
{
    if (!object)
        return;
    if (g_hooks.releasing)
        g_hooks.releasing(name);
    object.reset();
}

// The companies object must exist before the view manager, which takes a pointer to it; the wiring
// callback gets all six only once each is made.
void createGlobals()
{
    GlobalObjects &g = globals();
    g.webResourceMgr = std::make_unique<clsWebResourceMgr>();
    g.libMgr = std::make_unique<clsLibMgr>();
    g.companies = std::make_unique<clsCompanies>();
    g.viewMgr = std::make_unique<clsViewMgr>(g.companies.get());
    g.eventMgr = std::make_unique<clsEventMgr>();
    g.mouseTracker = std::make_unique<clsMouseTracker>();
    if (g_objectWiring)
        g_objectWiring({*g.webResourceMgr, *g.libMgr, *g.companies, *g.viewMgr, *g.eventMgr, *g.mouseTracker});
}

// The QPointer is null once the window is destroyed. Only the minimized bit is cleared, so a
// maximized window stays maximized.
void bringForward()
{
    if (!g_mainWindow)
        return;
    g_mainWindow->setWindowState(g_mainWindow->windowState() & ~Qt::WindowMinimized);
    g_mainWindow->show();
    g_mainWindow->raise();
    g_mainWindow->activateWindow();
}

} // namespace

void setStartHooks(StartHooks hooks)
{
    g_hooks = std::move(hooks);
}

void setObjectWiring(ObjectWiring wire)
{
    g_objectWiring = std::move(wire);
}

ObjectWiring objectWiring()
{
    return g_objectWiring;
}

bool activatePreviousInstance()
{
    auto guard = std::make_unique<SingleInstance>();
    if (!guard->acquire()) {
        // The other instance has been asked to come forward.
        Msg::setAppTitle(QStringLiteral("#$#"));
        return true;
    }
    // The guard is also the connection's context, so the connection goes when the guard is reset.
    QObject::connect(guard.get(), &SingleInstance::activationRequested, guard.get(), &bringForward);
    instanceGuard() = std::move(guard);
    // No other instance can be writing them now.
    AppPaths::removeLeftTemporaries();
    return false;
}

void releaseGlobals()
{
    GlobalObjects &g = globals();
    release(g.webResourceMgr, "theWebResourceMgr");
    // The library manager is released by hand, closed and its global pointer cleared before
    // deletion, so the hook is called here instead of through release.
    if (g.libMgr && g_hooks.releasing)
        g_hooks.releasing("theLibMgr");
    if (g.libMgr) {
        g.libMgr->close();
        theLibMgr = nullptr;
        g.libMgr.reset();
    }
    release(g.companies, "theCompanies");
    release(g.viewMgr, "theViewMgr");
    if (g.eventMgr) {
        theEventMgr = nullptr;
        release(g.eventMgr, "theEventMgr");
    }
    if (g.mouseTracker) {
        clsMouseTracker::setShared(nullptr);
        theMouseTracker = nullptr;
        release(g.mouseTracker, "theMouseTracker");
    }
    instanceGuard().reset();
}

int exitCode()
{
    return g_exitCode;
}

bool Main()
{
    // The window layers under the libraries are in place (StartWiring).
    g_exitCode = 0;
    if (const QString problem = AppPaths::prepareDataDir(); !problem.isEmpty()) {
        Msg::box(problem, MsgButtons::Ok, MsgIcon::Critical);
        g_exitCode = 1;
        return false;
    }
    // No globals exist yet at these two exits, so nothing is released; another running instance
    // leaves the exit code 0.
    if (activatePreviousInstance())
        return false;
    // The start's own windows must not end the program when they close.
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // Every exit after createGlobals returns through this, releasing the globals and restoring the
    // saved quit setting.
    auto ended = [quitOnLast] {
        releaseGlobals();
        QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
        return false;
    };

    createGlobals();
    const GlobalObjects &g = globals();
    if (!g.libMgr->LibOpenInitialDBFromAppPath()) {
        g_exitCode = 1;
        return ended();
    }

    // A hook value replaces the screen's measure; anything other than 15 shows the warning and
    // ends with code 0.
    const int twips = g_hooks.twipsPerPixel ? g_hooks.twipsPerPixel() : Screen::twipsPerPixelX();
    if (twips != 15) {
        frmLargeFont warning;
        warning.exec();
        return ended();
    }

    // The splash stays until the main window shows: the connection check and
    // the status file may take a while, and the screen is never empty meanwhile.
    std::unique_ptr<frmSplash> splash;
    if (g_hooks.splashMilliseconds > 0) {
        QCoreApplication::processEvents();
        // Owned here so it stays up through the checks and prompts below until the main window
        // shows.
        splash = std::make_unique<frmSplash>(nullptr, g_hooks.splashMilliseconds);
        // Done inside the splash's wait, once it shows; the wait is not longer for it.
        if (g_hooks.warmUpPrinting)
            QTimer::singleShot(0, splash.get(), [] { frmPrint::warmUp(); });
        splash->waitItsTime();
    }

    g_helpFile = modHelp::getHelpFilePath();

    // At most one message: not configured while unconnected, else never connected, else a refused
    // proxy; the start goes on after any of them.
    if (!g.webResourceMgr->isConnected() && !clsWebResourceMgr::isConfigured()) {
        Msg::box(clsWebResourceMgr::notConfiguredMessage(), MsgButtons::Ok, MsgIcon::Information);
    } else if (!g.webResourceMgr->hasConnected()) {
        Msg::box(QStringLiteral("Quarrin requires an active connection to the Internet however the Internet is "
                                "unavailable.\r\nPlease check your computer Internet settings and re-try!\r\n\r\n"
                                "While offline you will only be able to view previously saved information."),
                 MsgButtons::Ok, MsgIcon::Information, QStringLiteral("Check Internet Connection"));
    } else if (g.webResourceMgr->statusProxyRefused()) {
        Msg::box(clsWebResourceMgr::proxyRefusedMessage(
                     QStringLiteral("Companies cannot be retrieved until the proxy takes the login.")),
                 MsgButtons::Ok, MsgIcon::Exclamation);
    }

    // A started updater (0 returned) ends this start with code 0; otherwise the error is shown and
    // the start goes on.
    if (isNewerVersionAvailable() && askToUpdate()) {
        if (launchUpdater() == 0)
            return ended();
        Msg::box(QStringLiteral("An error occurred.  Autoupdater was not found!"), MsgButtons::Ok);
    }

    // Only a QPointer refers to the window, so it does not own it. The splash goes after show, and
    // on this path the quit setting comes back only now that the main window exists.
    g_mainWindow = new frmQuarrin;
    g_mainWindow->show();
    splash.reset();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
    return true;
}

} // namespace Module1
