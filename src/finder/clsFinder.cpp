#include "clsFinder.h"

#include "BlockingWork.h"
#include "CollectorKeys.h"
#include "FinderWindows.h"
#include "Notifier.h"
#include "clsCollector.h"
#include "clsCompanyDBMgr.h"
#include "clsUpdateCompDB.h"
#include "clsWebResourceMgr.h"

bool clsFinder::findTicker(QString &ticker, QWidget *owner)
{
    // The update owns the database while it runs.
    if (clsUpdateCompDB::isRunning())
        return false;
    const std::shared_ptr<clsCollector> bag = openFinderDatabase();
    if (!bag->itemIsTrue(CollectorKeys::Result))
        return false;
    FinderWindows *windows = FinderWindows::installed();
    if (!windows)
        return false;
    windows->findCompany(bag, owner);
    if (!bag->itemIsTrue(CollectorKeys::Result))
        return false;
    ticker = bag->item(CollectorKeys::Ticker).toText();
    return true;
}

bool clsFinder::UpdateFinderDB()
{
    return runUpdate(true) == Update::Done;
}

clsFinder::Update clsFinder::runUpdate(bool tellOffline)
{
    if (theWebResourceMgr && theWebResourceMgr->isConnected()) {
        clsUpdateCompDB update;
        if (update.UpdateCompanyDB())
            return Update::Done;
        return update.databaseUnusable() ? Update::NoDatabase : Update::NotDone;
    }
    if (tellOffline && !BlockingWork::programEnding())
        Msg::box(QStringLiteral("Please establish a connection to the Internet"), MsgButtons::Ok, MsgIcon::Exclamation,
                 QStringLiteral("No Internet Connection!"));
    return Update::Offline;
}

std::shared_ptr<clsCollector> clsFinder::openFinderDatabase()
{
    clsCompanyDBMgr mgr;
    return mgr.OpenCompanyDB();
}

void clsFinder::findCompany(Run &run, const std::function<void(const QString &)> &retrieve, QWidget *owner)
{
    clsFinder finder;
    // An update that did not complete (no connection, a failed or stalled
    // download) is tried again at the next Find that has a connection.
    if (!run.updated) {
        const Update update = finder.runUpdate(!run.toldOffline);
        run.updated = update == Update::Done;
        run.toldOffline = run.toldOffline || update == Update::Offline;
        // The update's check has said why the database cannot be had, or the
        // user refused its restore: the finder would only ask again.
        if (update == Update::NoDatabase)
            return;
    }
    // The main window was closed during the update: the program ends.
    if (BlockingWork::programEnding())
        return;
    QString ticker;
    if (finder.findTicker(ticker, owner) && retrieve)
        retrieve(ticker);
}
