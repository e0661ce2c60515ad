#pragma once

class QWidget;
class ServiceJob;
class frmMaintenance;

// The three places that start a long job. Each runs its job in a new status
// window shown modally and returns when the window has closed on the job's
// "DONE". Meanwhile the job is the program's blocking work (BlockingWork): the
// other windows take no input, a close request waits for the end, and the
// hourglass shows; only the status window's Cancel is taken.
namespace LongJobs
{

// The maintenance list's Update: only once connected to the data service;
// the list takes no input while the job runs. False when no job ran.
bool updateCompanies(frmMaintenance &form);
// The maintenance list's typed "export$"; the list takes no input meanwhile.
void exportCompanies(frmMaintenance &form);
// The main window's typed "update$": only once connected; then the companies
// facade announces dbChanged, so that the company list reloads. False when
// no job ran.
bool updateTickers(QWidget *owner = nullptr);

// Runs a job in a new status window over `owner` (the active window when none).
void runInStatusWindow(ServiceJob &job, QWidget *owner);

} // namespace LongJobs
