/*
 * Runs the connection check as a chain of single-shot timers and asynchronous callbacks: start
 * arms the start delay, onStartDelay begins a host look-up, a found data-service host leads to
 * startConnectTest and onConnected, and that starts the price look-up, with close ending the
 * check. m_state names the step in flight, and each callback returns unless the state still
 * matches it, so a late answer or a timer left over from an earlier step is dropped. Answers go
 * into the caller's bag through m_parms, which close points back at the check's own bag before
 * emitting finished.
 */
#include "ConnectionCheck.h"

#include "BlockingWork.h"
#include "CollectorKeys.h"
#include "HostLookup.h"
#include "HttpComponent.h"
#include "ProxyInfo.h"
#include "ServiceConfig.h"

#include <QEventLoop>

namespace
{

// Copied into each check when it is constructed, so setDefaultTiming and setDefaultHostLookup only
// change checks made afterwards.
ConnectionCheck::Timing s_defaultTiming;
std::function<std::unique_ptr<HostLookup>()> s_defaultLookup;

} // namespace

// The default factory, when one is set, supplies the look-up; otherwise the system's is used. The
// HttpComponent is parented to the check and goes with it.
ConnectionCheck::ConnectionCheck(QObject *parent)
    : QObject(parent), m_hostInfo(s_defaultLookup ? s_defaultLookup() : makeSystemHostLookup()),
      m_connectionHTTP(new HttpComponent(this)), m_timing(s_defaultTiming)
{
    // Each timer fires at most once per start, so a step's time-out cannot repeat.
    for (ClockTimer *t : {&m_timer1, &m_hostTimer, &m_connectionTimer})
        t->setSingleShot(true);
    connect(&m_timer1, &ClockTimer::timeout, this, &ConnectionCheck::onStartDelay);
    connect(&m_hostTimer, &ClockTimer::timeout, this, &ConnectionCheck::onHostTimer);
    connect(&m_connectionTimer, &ClockTimer::timeout, this, &ConnectionCheck::onConnectionTimer);
    connect(m_connectionHTTP, &HttpComponent::Connected, this, [this](int status) { onConnected(status); });
}

ConnectionCheck::~ConnectionCheck()
{
    if (m_hostInfo)
        m_hostInfo->abort();
}

void ConnectionCheck::setTiming(const Timing &timing)
{
    m_timing = timing;
}

void ConnectionCheck::setHostLookup(std::unique_ptr<HostLookup> lookup)
{
    if (m_hostInfo)
        m_hostInfo->abort();
    m_hostInfo = std::move(lookup);
}

void ConnectionCheck::setDefaultTiming(const Timing &timing)
{
    s_defaultTiming = timing;
}

void ConnectionCheck::setDefaultHostLookup(std::function<std::unique_ptr<HostLookup>()> factory)
{
    s_defaultLookup = std::move(factory);
}

void ConnectionCheck::start(clsCollector &bag)
{
    // A second start is ignored while the delay runs, after it has fired, or once the check is
    // closed.
    if (m_timer1.isActive() || m_started || m_state == State::Closed)
        return;
    m_parms = &bag;
    // A close of the main window meanwhile cancels it, as its Cancel does;
    // the cancel comes from the event loop, never from inside the close.
    m_stopper = std::make_unique<BlockingWork::Stopper>(
        [this] { QMetaObject::invokeMethod(this, &ConnectionCheck::cancel, Qt::QueuedConnection); });
    m_timer1.start(m_timing.startDelayMs);
}

// Blocks in a local event loop until finished quits it; the check lives on this stack frame, so
// the bag is only written while run is on the stack.
void ConnectionCheck::run(clsCollector &bag)
{
    ConnectionCheck check;
    QEventLoop loop;
    connect(&check, &ConnectionCheck::finished, &loop, &QEventLoop::quit);
    check.start(bag);
    // The loop is entered only if start did not already close the check, since a finished emitted
    // before exec would never quit it.
    if (check.state() != State::Closed)
        loop.exec();
}

void ConnectionCheck::onStartDelay()
{
    if (m_cancelled || m_state == State::Closed)
        return;
    m_started = true;
    m_hostTimer.start(m_timing.hostTimeoutMs);
    // The host timer covers whichever look-up starts here; PriceDNSOnly skips the service look-up
    // and the connection test.
    if (m_parms->itemIsTrue(CollectorKeys::PriceDNSOnly))
        startLookUp(State::LookingUpPrice, CollectorKeys::PriceSiteName);
    else
        startLookUp(State::LookingUpService, CollectorKeys::SiteName);
}

void ConnectionCheck::startLookUp(State next, QLatin1String siteName)
{
    m_state = next;
    const QString site = m_parms->item(siteName).toText();
    // The callback carries the state it was started for, and onLookedUp compares it with m_state,
    // so an answer to an older look-up is ignored.
    m_hostInfo->lookUp(ServiceConfig::hostName(site),
                       [this, next](bool ok, const QString &address) { onLookedUp(next, ok, address); });
}

void ConnectionCheck::onLookedUp(State lookingUp, bool ok, const QString &address)
{
    if (!m_started || m_cancelled || m_state != lookingUp)
        return;
    m_hostTimer.stop();
    if (lookingUp == State::LookingUpService) {
        if (ok) {
            m_parms->setItem(CollectorKeys::TYAddress, address);
            startConnectTest();
        } else {
            m_parms->setItem(CollectorKeys::Connection, false);
            close();
        }
        return;
    }
    // A failed price look-up leaves PriceAddress absent and the Connection verdict as it was.
    if (ok)
        m_parms->setItem(CollectorKeys::PriceAddress, address);
    close();
}

void ConnectionCheck::onHostTimer()
{
    if (m_cancelled)
        return;
    // Only a service look-up that times out sets Connection to false; a price look-up that times
    // out ends the check with the verdict kept.
    if (m_state == State::LookingUpService) {
        m_parms->setItem(CollectorKeys::Connection, false);
        close();
    } else if (m_state == State::LookingUpPrice) {
        close();
    }
}

void ConnectionCheck::startConnectTest()
{
    m_state = State::Testing;
    ProxyInfo::applyProxySettings(*m_connectionHTTP, ProxyInfo::readProxySettings());
    QString address = m_parms->item(CollectorKeys::TYAddress).toText();
    if (address.contains(QLatin1Char(':')))
        address = QLatin1Char('[') + address + QLatin1Char(']');
    const int port = ServiceConfig::port(m_parms->item(CollectorKeys::SiteName).toText());
    m_connectionHTTP->url = QStringLiteral("http://%1:%2/").arg(address).arg(port);
    m_connectionTimer.start(m_timing.connectTimeoutMs);
    m_connectionHTTP->start();
}

// Status 0 counts as connected and any other status as not; either way the check goes on to the
// price look-up with a fresh host time-out.
void ConnectionCheck::onConnected(int status)
{
    if (m_cancelled || m_state != State::Testing)
        return;
    m_connectionTimer.stop();
    m_parms->setItem(CollectorKeys::Connection, status == 0);
    m_connectionHTTP->abort();
    m_hostTimer.start(m_timing.hostTimeoutMs);
    startLookUp(State::LookingUpPrice, CollectorKeys::PriceSiteName);
}

void ConnectionCheck::onConnectionTimer()
{
    if (m_cancelled || m_state != State::Testing)
        return;
    m_parms->setItem(CollectorKeys::Connection, false);
    m_connectionHTTP->abort();
    close();
}

void ConnectionCheck::cancel()
{
    if (m_state == State::Closed)
        return;
    m_cancelled = true;
    m_connectionTimer.stop();
    m_hostTimer.stop();
    // Connection is set to false only while the verdict is still open; a cancel during the price
    // look-up keeps the verdict already written.
    if (m_state == State::LookingUpService || m_state == State::Testing) {
        m_parms->setItem(CollectorKeys::Connection, false);
        m_connectionHTTP->abort();
    }
    close();
}

// m_parms is pointed at m_noBag before finished is emitted, so nothing written after the check
// ends reaches the caller's bag.
void ConnectionCheck::close()
{
    m_state = State::Closed;
    m_timer1.stop();
    m_hostTimer.stop();
    m_connectionTimer.stop();
    m_hostInfo->abort();
    m_connectionHTTP->abort();
    m_parms = &m_noBag;
    m_stopper.reset();
    emit finished();
}
