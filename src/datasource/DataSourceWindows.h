#pragma once

#include <QString>

class clsCollector;

// The windows that the data source shows, reached through an interface that
// the window layer installs (DataSourceDialogs::install), as the worksheet
// reaches its painter. Without one the data source does without windows: the
// connection check runs unseen, a save is not confirmed, and a company just
// retrieved never replaces a saved one.
class DataSourceWindows
{
  public:
    virtual ~DataSourceWindows() = default;

    // The connection check with its window, modally; the answers are in the
    // bag (see ConnectionCheck).
    virtual void checkConnection(clsCollector &bag) = 0;
    // Tells that the company was saved; returns when the note has closed.
    virtual void confirmSave(const QString &companyName) = 0;
    // "Ok to overwrite?" before a company just retrieved from the data
    // service replaces the saved one with its ticker; true to go on.
    virtual bool askOverwrite(const QString &companyName) = 0;

    // The installed windows (not owned), or none.
    static DataSourceWindows *installed();
    static void install(DataSourceWindows *windows);
};
