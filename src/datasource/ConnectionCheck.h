#pragma once

#include "BlockingWork.h"
#include "ClockTimer.h"
#include "clsCollector.h"

#include <QObject>
#include <functional>
#include <memory>

class HostLookup;
class HttpComponent;

// The connection check: after a short start delay it looks up the
// data-service host, test-connects to the address found, then looks up the
// price-quote host; in its price-only form it looks up the price-quote host
// alone. Each step has a time-out, and the check can be cancelled. Questions
// and answers travel in a bag (keys in CollectorKeys):
//   "SiteName"      data-service host[:port] (absent in the price-only form)
//   "PriceSiteName" price-quote host[:port]
//   "PriceDNSOnly"  True: look up the price-quote host only
//   "Connection"    True / False, absent when there is no verdict
//   "TYAddress"     the data-service address found
//   "PriceAddress"  the price-quote address found, absent when none
// The window frmCheckConnect shows it; without windows it runs unseen.
class ConnectionCheck : public QObject
{
    Q_OBJECT

  public:
    struct Timing {
        int startDelayMs = 1500;
        int hostTimeoutMs = 15000;
        int connectTimeoutMs = 15000;
    };
    enum class State { Waiting, LookingUpService, Testing, LookingUpPrice, Closed };

    explicit ConnectionCheck(QObject *parent = nullptr);
    ~ConnectionCheck() override;

    void setTiming(const Timing &timing);
    void setHostLookup(std::unique_ptr<HostLookup> lookup);
    // What checks made from now on start with.
    static void setDefaultTiming(const Timing &timing);
    static void setDefaultHostLookup(std::function<std::unique_ptr<HostLookup>()> factory);

    // Starts the start delay, once; the bag must outlive the check or its end.
    void start(clsCollector &bag);
    void cancel();
    State state() const { return m_state; }

    // A check without a window: returns with the answers in the bag.
    static void run(clsCollector &bag);

  signals:
    // The check is over (answered, timed out or cancelled); raised once.
    void finished();

  private:
    void onStartDelay();
    void onHostTimer();
    void onConnectionTimer();
    void onLookedUp(State lookingUp, bool ok, const QString &address);
    void onConnected(int status);
    void startLookUp(State next, QLatin1String siteName);
    void startConnectTest();
    void close();

    clsCollector m_noBag; // written to before a bag was handed over, or after closing
    clsCollector *m_parms = &m_noBag;
    bool m_started = false;
    bool m_cancelled = false;
    State m_state = State::Waiting;
    std::unique_ptr<HostLookup> m_hostInfo;
    HttpComponent *m_connectionHTTP;
    ClockTimer m_timer1;
    ClockTimer m_hostTimer;
    ClockTimer m_connectionTimer;
    Timing m_timing;
    std::unique_ptr<BlockingWork::Stopper> m_stopper;
};
