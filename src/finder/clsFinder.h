#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class clsCollector;

// The company finder's entry: brings the finder database up to date from the
// data service, and lets the user pick a company's ticker from it. Keeps no
// state between calls; the main window makes one for each find.
class clsFinder
{
  public:
    // What the Finds of one run keep of the finder's online update.
    struct Run {
        bool updated = false;     // one completed, or nothing newer was announced
        bool toldOffline = false; // the user was told that there is no connection
    };

    // Opens the finder over the finder database, centred on the owner (the
    // active window when none is given); true with the accepted ticker in
    // `ticker`, false with `ticker` unchanged when the user cancelled or the
    // database did not open.
    bool findTicker(QString &ticker, QWidget *owner = nullptr);
    // The online update when a connection exists; without one the user is
    // told, and the finder opens on the database as it is. True when the
    // database is up to date afterwards.
    bool UpdateFinderDB();

    // The main window's Find: the online update until one has completed in
    // the run, then the finder, unless the update found the database beyond
    // use; an accepted ticker goes to `retrieve`. Without a connection the
    // user is told at the first such Find of the run only.
    static void findCompany(Run &run, const std::function<void(const QString &)> &retrieve, QWidget *owner = nullptr);

  private:
    enum class Update { Done, NotDone, Offline, NoDatabase };
    // UpdateFinderDB, telling apart an update that did not complete, no
    // connection (said when `tellOffline`) and a database that could not be
    // opened at all.
    Update runUpdate(bool tellOffline);
    std::shared_ptr<clsCollector> openFinderDatabase();
};
