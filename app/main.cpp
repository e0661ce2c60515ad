#include "GuardedApplication.h"
#include "LongJobs.h"
#include "Module1Main.h"
#include "clsViewMgr.h"
#include "frmJudgementWiz.h"
#include "frmJudgment.h"
#include "frmMaintenance.h"
#include "frmQuarrin.h"

int main(int argc, char **argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quarrin"));
    clsViewMgr::setMaintenanceWindow(&frmMaintenance::showModal);
    clsViewMgr::setJudgmentWindow(&frmJudgment::showModal);
    clsViewMgr::setWizardWindow(&frmJudgementWiz::showModal);
    frmQuarrin::setTickerUpdate([](QWidget *owner) { LongJobs::updateTickers(owner); });
    int rc = 0;
    // The start runs before the event loop: what escapes it is shown, and the
    // globals (the open library first) are released in order as at any end.
    try {
        rc = Module1::Main() ? app.exec() : Module1::exitCode();
    } catch (...) {
        GuardedApplication::report(std::current_exception());
        rc = 1;
    }
    // The global objects go before the application object does.
    Module1::releaseGlobals();
    return rc;
}
