#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "ClockTimer.h"
#include "clsCollector.h"

class clsHighLightCtrl;
class HostLookup;
class HttpComponent;
class QLabel;

// The modal connection check: after a short start delay it looks up the
// data-service host, test-connects to the address found, then looks up the
// price-quote host; in its price-only form it looks up the price-quote host
// alone. Each step has a time-out and the user can cancel. Questions and
// answers travel in the bag handed to initForm:
//   "SiteName"      data-service host[:port] (absent in the price-only form)
//   "PriceSiteName" price-quote host[:port]
//   "PriceDNSOnly"  True: look up the price-quote host only
//   "Connection"    True / False, absent when there is no verdict
//   "TYAddress"     the data-service address found
//   "PriceAddress"  the price-quote address found, absent when none
class frmCheckConnect : public QDialog
{
    Q_OBJECT

public:
    struct Timing {
        int startDelayMs = 1500;
        int hostTimeoutMs = 15000;
        int connectTimeoutMs = 15000;
    };
    enum class State { Waiting, LookingUpService, Testing, LookingUpPrice, Closed };

    explicit frmCheckConnect(QWidget *parent = nullptr);
    ~frmCheckConnect() override;

    // The bag must outlive the modal show; the answers are in it when exec() returns.
    void initForm(clsCollector &newCollector);

    void setTiming(const Timing &timing);
    void setHostLookup(std::unique_ptr<HostLookup> lookup);
    // What windows made from now on start with (the checks that clsHTTP shows).
    static void setDefaultTiming(const Timing &timing);
    static void setDefaultHostLookup(std::function<std::unique_ptr<HostLookup>()> factory);

    State state() const { return m_state; }
    QWidget *cancelButton() const;

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override; // Esc and the close box count as Cancel

private:
    void onStartDelay();
    void onHostTimer();
    void onConnectionTimer();
    void onLookedUp(State lookingUp, bool ok, const QString &address);
    void onConnected(int status);
    void startLookUp(State next, const QString &siteName);
    void startConnectTest();
    void cancel();
    void closeCheck();
    void buildFace();
    void releaseButton();

    clsCollector m_noBag; // written to when no bag was handed over, or after closing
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
    QLabel *m_picCancel = nullptr;
    std::unique_ptr<clsHighLightCtrl> m_highlight;
};
