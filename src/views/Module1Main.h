#pragma once

#include <QString>
#include <functional>

class QMainWindow;
class clsCompanies;
class clsEventMgr;
class clsLibMgr;
class clsMouseTracker;
class clsViewMgr;
class clsWebResourceMgr;

// Start-up and shutdown of the program.
namespace Module1
{

// What tests and the benchmark change about the start.
struct StartHooks {
    // Twips per pixel of the display; 15 is the only one the program accepts.
    std::function<int()> twipsPerPixel;
    int splashMilliseconds = 2500; // 0 leaves the splash out
    // While the splash shows, what the first print waits for is loaded.
    bool warmUpPrinting = true;
    // Told the name of each global object just before it is released.
    std::function<void(const char *name)> releasing;
};
void setStartHooks(StartHooks hooks);

// The six objects the start makes, in that order, which the start-up wiring
// makes the program's.
struct StartObjects {
    clsWebResourceMgr &webResourceMgr;
    clsLibMgr &libMgr;
    clsCompanies &companies;
    clsViewMgr &viewMgr;
    clsEventMgr &eventMgr;
    clsMouseTracker &mouseTracker;
};
// Called once the start has made its objects, before it uses them; what it
// binds is let go of with them.
using ObjectWiring = std::function<void(const StartObjects &objects)>;
void setObjectWiring(ObjectWiring wire);
ObjectWiring objectWiring();

// The start, in its order. True when the main window is shown and the program
// runs on; false when it ended at one of its exits (globals released).
bool Main();
// The process's exit status after Main() gave false: 0 for the exits that are
// no failure (another instance runs, the updater was started, the display),
// 1 when the data folder or the library could not be used.
int exitCode();
// Ends this start when another instance runs (that one is asked to come
// forward); true then. Else this instance holds the data folder, and the
// temporary files an earlier run left there are removed.
bool activatePreviousInstance();
// Lets go of the six global objects in creation order. Safe to call twice.
void releaseGlobals();

} // namespace Module1
