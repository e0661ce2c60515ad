/*
 * Installs the program's layers, the object wiring and the window commands through static install
 * hooks. install() runs the three steps in order. Layers does the first two for its own lifetime:
 * it saves what was installed before and puts it back when it is destroyed.
 */
#include "StartWiring.h"

#include "CompanyStore.h"
#include "DataSourceDialogs.h"
#include "DataSourceStore.h"
#include "FinderDialogs.h"
#include "FrameUi.h"
#include "LongJobs.h"
#include "SurfaceFonts.h"
#include "WorksheetDrawing.h"
#include "clsCompanies.h"
#include "clsEventMgr.h"
#include "clsLibMgr.h"
#include "clsMouseTracker.h"
#include "clsViewMgr.h"
#include "clsWebResourceMgr.h"
#include "frmJudgementWiz.h"
#include "frmJudgment.h"
#include "frmMaintenance.h"
#include "frmQuarrin.h"

namespace StartWiring
{

void installLayers()
{
    FrameUi::install();
    DataSourceStore::install();
    DataSourceDialogs::install();
    FinderDialogs::install();
    SurfaceFonts::registerSubstitutes();
    WorksheetDrawing::install();
}

void bindObjects(const Module1::StartObjects &objects)
{
    objects.webResourceMgr.bind();
    // Stores the address only, so the start's objects must outlive every use of theLibMgr.
    theLibMgr = &objects.libMgr;
    objects.companies.bind();
    objects.viewMgr.bind();
    theEventMgr = &objects.eventMgr;
    theMouseTracker = &objects.mouseTracker;
    clsMouseTracker::setShared(&objects.mouseTracker);
}

void installObjectWiring()
{
    // Module1 keeps this function and calls it on the objects it makes at start.
    Module1::setObjectWiring(&bindObjects);
}

void installCommands()
{
    clsViewMgr::setMaintenanceWindow(&frmMaintenance::showModal);
    clsViewMgr::setJudgmentWindow(&frmJudgment::showModal);
    clsViewMgr::setWizardWindow(&frmJudgementWiz::showModal);
    frmQuarrin::setTickerUpdate([](QWidget *owner) { LongJobs::updateTickers(owner); });
}

void install()
{
    installLayers();
    installObjectWiring();
    installCommands();
}

// The initializers run before the body, so the earlier wiring and installs are saved before
// installLayers and installObjectWiring replace them.
Layers::Layers()
    : m_objectWiring(Module1::objectWiring()), m_store(CompanyStore::installed()),
      m_dataSource(DataSourceWindows::installed()), m_finder(FinderWindows::installed())
{
    installLayers();
    // installCommands is left out here, so the window commands stay as they were.
    installObjectWiring();
}

Layers::~Layers()
{
    // The message box, the fonts and the drawing stay: they hold no state of a run.
    FinderWindows::install(m_finder);
    DataSourceWindows::install(m_dataSource);
    CompanyStore::install(m_store);
    Module1::setObjectWiring(m_objectWiring);
}

} // namespace StartWiring
