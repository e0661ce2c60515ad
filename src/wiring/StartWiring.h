#pragma once

#include "DataSourceWindows.h"
#include "FinderWindows.h"
#include "Module1Main.h"

class CompanyStore;

// What the program installs at start, in order, so that each library reaches
// the windows and hooks above it without knowing them. main() calls install()
// once, before Module1::Main; no constructor installs anything.
namespace StartWiring
{

// The layers under the libraries, lowest first: the message box and the hold
// on the windows during blocking work, the data source as the companies'
// store, the data source's and the finder's windows, the fonts the pages
// name, the worksheet's drawing.
void installLayers();
// Makes the six objects the start makes the program's, once it has made them
// (theWebResourceMgr, theLibMgr, theCompanies, theViewMgr, theEventMgr,
// theMouseTracker): the web manager becomes besides the data service the
// figures ask for the bond rate and the watcher of the user's presses, the
// view manager the door of the companies facade and of the worksheet, the
// cursor tracker the one the windows share. The start lets go of them at the
// end.
void bindObjects(const Module1::StartObjects &objects);
// Has the start call bindObjects on the objects it makes.
void installObjectWiring();
// The windows that the main window's commands open: the maintenance list,
// the judgment screen, the judgment wizard and the ticker list's update.
void installCommands();
// installLayers, installObjectWiring and installCommands, in that order.
void install();

// The layers and the objects' wiring for as long as it lives (a test's
// start); what was installed before comes back when it goes.
class Layers
{
  public:
    Layers();
    ~Layers();
    Layers(const Layers &) = delete;
    Layers &operator=(const Layers &) = delete;

  private:
    Module1::ObjectWiring m_objectWiring;
    CompanyStore *m_store;
    DataSourceWindows *m_dataSource;
    FinderWindows *m_finder;
};

} // namespace StartWiring
