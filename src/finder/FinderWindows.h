#pragma once

#include <QString>
#include <memory>

class QObject;
class QWidget;
class clsCollector;

// The log of a finder update while it runs.
class UpdateLogWindow
{
  public:
    virtual ~UpdateLogWindow() = default;

    virtual void appendLogText(const QString &text) = 0;
    // Shown modeless, busy, and not to be closed while the run goes on.
    virtual void showRunning() = 0;
    // The run completed: the log can be closed, and is shown modally until it is.
    virtual void showCompleted() = 0;
    // The run was aborted: the log can be closed and stays open, modeless,
    // until the user closes it; it then deletes itself.
    virtual void leaveOpen() = 0;
    // The object that goes with the window, for a QPointer to follow: a log
    // left open may be closed, and so deleted, at any time.
    virtual QObject *lifetime() = 0;
};

// A question that stays the same window from one asking to the next.
class FinderQuestion
{
  public:
    virtual ~FinderQuestion() = default;

    // Asks modally with `text`: 1 for OK, 2 for Cancel, 0 when it closed without an answer.
    virtual int ask(const QString &text) = 0;
};

// The windows of the finder, reached through an interface that the window
// layer installs (FinderDialogs::install), as the data source reaches its
// own. Without one the finder does without windows: no company is found, an
// update runs unseen, and every question is answered Cancel.
class FinderWindows
{
  public:
    virtual ~FinderWindows() = default;

    // The company finder over `owner` (the active window when none),
    // modally; the answer is in the bag (see frmCompanyFinder).
    virtual void findCompany(const std::shared_ptr<clsCollector> &bag, QWidget *owner) = 0;
    // A new, empty update log, not shown yet.
    virtual std::unique_ptr<UpdateLogWindow> newUpdateLog() = 0;
    // "Invalid Database", and the request for the installation media.
    virtual std::unique_ptr<FinderQuestion> invalidDatabaseQuestion() = 0;
    virtual std::unique_ptr<FinderQuestion> mediaQuestion() = 0;

    // The installed windows (not owned), or none.
    static FinderWindows *installed();
    static void install(FinderWindows *windows);
};
