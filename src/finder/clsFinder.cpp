#include "clsFinder.h"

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

void clsFinder::UpdateFinderDB()
{
    if (theWebResourceMgr && theWebResourceMgr->isConnected()) {
        clsUpdateCompDB update;
        update.UpdateCompanyDB();
    } else {
        Msg::box(QStringLiteral("Please establish a connection to the Internet"), MsgButtons::Ok, MsgIcon::Exclamation,
                 QStringLiteral("No Internet Connection!"));
    }
}

std::shared_ptr<clsCollector> clsFinder::openFinderDatabase()
{
    clsCompanyDBMgr mgr;
    return mgr.OpenCompanyDB();
}

void clsFinder::findCompany(bool &finderUpdated, const std::function<void(const QString &)> &retrieve, QWidget *owner)
{
    clsFinder finder;
    if (!finderUpdated) {
        finderUpdated = true;
        finder.UpdateFinderDB();
    }
    QString ticker;
    if (finder.findTicker(ticker, owner) && retrieve)
        retrieve(ticker);
}
