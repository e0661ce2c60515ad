#pragma once

#include "DataSourceWindows.h"
#include "FinderWindows.h"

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
// The windows that the main window's commands open: the maintenance list,
// the judgment screen, the judgment wizard and the ticker list's update.
void installCommands();
// Both, in that order.
void install();

// The layers for as long as it lives (a test's start); the store and the
// windows installed before come back when it goes.
class Layers
{
  public:
    Layers();
    ~Layers();
    Layers(const Layers &) = delete;
    Layers &operator=(const Layers &) = delete;

  private:
    CompanyStore *m_store;
    DataSourceWindows *m_dataSource;
    FinderWindows *m_finder;
};

} // namespace StartWiring
