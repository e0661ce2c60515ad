#include "StartWiring.h"

#include "CompanyStore.h"
#include "DataSourceDialogs.h"
#include "DataSourceStore.h"
#include "FinderDialogs.h"
#include "FrameUi.h"
#include "LongJobs.h"
#include "SurfaceFonts.h"
#include "WorksheetDrawing.h"
#include "clsViewMgr.h"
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
    installCommands();
}

Layers::Layers()
    : m_store(CompanyStore::installed()), m_dataSource(DataSourceWindows::installed()),
      m_finder(FinderWindows::installed())
{
    installLayers();
}

Layers::~Layers()
{
    // The message box, the fonts and the drawing stay: they hold no state of a run.
    FinderWindows::install(m_finder);
    DataSourceWindows::install(m_dataSource);
    CompanyStore::install(m_store);
}

} // namespace StartWiring
