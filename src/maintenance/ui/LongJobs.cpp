#include "LongJobs.h"

#include "BlockingWork.h"
#include "ModalWindow.h"
#include "clsCompanies.h"
#include "clsSvsExportCompanies.h"
#include "clsSvsUpdateCompanies.h"
#include "clsTickerUpdate.h"
#include "clsWebResourceMgr.h"
#include "frmMaintenance.h"
#include "frmStatus.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

namespace LongJobs
{

namespace
{

// The window takes no input for as long as it lives, and again afterwards
// however the job ended.
class Disabled
{
  public:
    explicit Disabled(QWidget *window) : m_window(window) { m_window->setEnabled(false); }
    ~Disabled()
    {
        if (m_window)
            m_window->setEnabled(true);
    }
    Disabled(const Disabled &) = delete;
    Disabled &operator=(const Disabled &) = delete;

  private:
    QPointer<QWidget> m_window;
};

bool connected()
{
    return theWebResourceMgr && theWebResourceMgr->isConnected();
}

} // namespace

void runInStatusWindow(ServiceJob &job, QWidget *owner)
{
    // The job is the operation: the windows open now take no input and a
    // close waits until it has ended; the hourglass shows meanwhile. Its own
    // status window, opened below, takes its Cancel click.
    const BlockingWork busy;
    if (!owner)
        owner = QApplication::activeWindow();
    // Not a child of its owner, which may be disabled while the job runs and
    // would disable its Cancel too; it stays above the owner all the same.
    ModalWindow::exec<frmStatus>(nullptr, [&](frmStatus &window) {
        if (owner && owner->window()->windowHandle()) {
            window.winId();
            window.windowHandle()->setTransientParent(owner->window()->windowHandle());
        }
        window.Register(&job);
    });
}

bool updateCompanies(frmMaintenance &form)
{
    Disabled still(&form);
    if (!connected())
        return false;
    clsSvsUpdateCompanies job;
    job.Register(&form);
    runInStatusWindow(job, &form);
    return true;
}

void exportCompanies(frmMaintenance &form)
{
    Disabled still(&form);
    clsSvsExportCompanies job;
    job.Register(&form);
    runInStatusWindow(job, &form);
}

bool updateTickers(QWidget *owner)
{
    if (!connected())
        return false;
    {
        clsTickerUpdate job;
        runInStatusWindow(job, owner);
    }
    if (theCompanies)
        emit theCompanies->dbChanged();
    return true;
}

} // namespace LongJobs
