/*
 * Runs the connection check as a chain of single-shot timers and lookup or HTTP callbacks. The
 * first show starts the start delay, whose time-out begins a host lookup under the host timer. A
 * found data-service address leads to an HTTP test connect under the connection timer, and then to
 * the price-quote lookup. Each callback checks m_state and m_cancelled, so an answer from a step
 * already left is dropped. Every path ends in closeCheck, which stops all timers, aborts the
 * lookup and the HTTP, redirects m_parms to m_noBag and closes the window.
 */
#include "frmCheckConnect.h"

#include "HostLookup.h"
#include "HttpComponent.h"
#include "ProxyInfo.h"
#include "ServiceConfig.h"
#include "clsCollector.h"

#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "clsHighLightCtrl.h"
#include "clsPicSplitter.h"

#include <QLabel>
#include <QScreen>

namespace
{

// The Cancel button's place on the face, and the face's design size, in twips.
constexpr int kCancelLeft = 1800;
constexpr int kCancelTop = 1100;
const QSize kCancelTwips(1215, 510);
const QSize kFaceTwips(4800, 1800);

// Copied into each new window's m_timing by the constructor, so setDefaultTiming reaches only
// windows made afterwards.
frmCheckConnect::Timing s_defaultTiming;
// When empty, the constructor falls back to makeSystemHostLookup.
std::function<std::unique_ptr<HostLookup>()> s_defaultLookup;

// The rectangle under the Cancel button, cut from a picture of the whole face.
QPixmap cancelLook(const QImage &face)
{
    // Without a face picture the button gets an empty pixmap, and buildFace gives it a text
    // instead.
    if (face.isNull())
        return QPixmap();
    clsPicSplitter splitter;
    splitter.registerImage(face, 0);
    return QPixmap::fromImage(splitter.getImageFromRect(kCancelLeft, kCancelTop, kCancelLeft + kCancelTwips.width(),
                                                        kCancelTop + kCancelTwips.height()));
}

} // namespace

frmCheckConnect::frmCheckConnect(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_hostInfo(s_defaultLookup ? s_defaultLookup() : makeSystemHostLookup()),
      m_connectionHTTP(new HttpComponent(this)), m_timing(s_defaultTiming)
{
    setWindowTitle(QStringLiteral("Please Wait..."));
    setModal(true);
    buildFace();

    // Each step starts its timer once and stops it when answered; a repeating timer would rerun
    // the step's time-out handling.
    for (ClockTimer *t : {&m_timer1, &m_hostTimer, &m_connectionTimer})
        t->setSingleShot(true);
    connect(&m_timer1, &ClockTimer::timeout, this, &frmCheckConnect::onStartDelay);
    connect(&m_hostTimer, &ClockTimer::timeout, this, &frmCheckConnect::onHostTimer);
    connect(&m_connectionTimer, &ClockTimer::timeout, this, &frmCheckConnect::onConnectionTimer);
    connect(m_connectionHTTP, &HttpComponent::Connected, this, [this](int status) { onConnected(status); });
}

frmCheckConnect::~frmCheckConnect()
{
    if (m_hostInfo)
        m_hostInfo->abort();
    releaseButton();
}

void frmCheckConnect::releaseButton()
{
    if (m_highlight)
        m_highlight->unregister();
    m_highlight.reset();
}

void frmCheckConnect::buildFace()
{
    const QImage face = Module1::loadResourcePicture(QStringLiteral("frmcheckconnect.jpg"));
    const QImage rollOver = Module1::loadResourcePicture(QStringLiteral("frmcheckconnect_on.jpg"));
    PictureWindow::setBackground(this, QPixmap::fromImage(face), kFaceTwips);
    m_picCancel = PictureWindow::pictureBox(this, kCancelLeft, kCancelTop, cancelLook(face), kCancelTwips);
    if (face.isNull()) // still usable without its pictures
        m_picCancel->setText(QStringLiteral("Cancel"));
    m_highlight = std::make_unique<clsHighLightCtrl>();
    m_highlight->Register(QStringLiteral("Ok"), m_picCancel, cancelLook(rollOver));
    PictureWindow::onClick(m_picCancel, [this] { cancel(); });
}

void frmCheckConnect::initForm(clsCollector &newCollector)
{
    m_parms = &newCollector;
}

void frmCheckConnect::setTiming(const Timing &timing)
{
    m_timing = timing;
}

void frmCheckConnect::setHostLookup(std::unique_ptr<HostLookup> lookup)
{
    if (m_hostInfo)
        m_hostInfo->abort();
    m_hostInfo = std::move(lookup);
}

void frmCheckConnect::setDefaultTiming(const Timing &timing)
{
    s_defaultTiming = timing;
}

void frmCheckConnect::setDefaultHostLookup(std::function<std::unique_ptr<HostLookup>()> factory)
{
    s_defaultLookup = std::move(factory);
}

QWidget *frmCheckConnect::cancelButton() const
{
    return m_picCancel;
}

void frmCheckConnect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show starts the check; a show after the start, or after closing, starts
    // nothing.
    if (m_timer1.isActive() || m_started || m_state == State::Closed)
        return;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_timer1.start(m_timing.startDelayMs);
}

void frmCheckConnect::reject()
{
    cancel();
}

void frmCheckConnect::onStartDelay()
{
    if (m_cancelled || m_state == State::Closed)
        return;
    m_started = true;
    m_hostTimer.start(m_timing.hostTimeoutMs);
    // The price-only form skips the data-service lookup and the test connect, so it never writes
    // Connection.
    if (m_parms->itemIsTrue(QStringLiteral("PriceDNSOnly")))
        startLookUp(State::LookingUpPrice, QStringLiteral("PriceSiteName"));
    else
        startLookUp(State::LookingUpService, QStringLiteral("SiteName"));
}

void frmCheckConnect::startLookUp(State next, const QString &siteName)
{
    m_state = next;
    const QString site = m_parms->item(siteName).toText();
    // The callback carries the state it was started for, so onLookedUp can drop an answer that
    // arrives after a time-out or cancel has moved the state on.
    m_hostInfo->lookUp(ServiceConfig::hostName(site),
                       [this, next](bool ok, const QString &address) { onLookedUp(next, ok, address); });
}

void frmCheckConnect::onLookedUp(State lookingUp, bool ok, const QString &address)
{
    if (!m_started || m_cancelled || m_state != lookingUp)
        return;
    m_hostTimer.stop();
    if (lookingUp == State::LookingUpService) {
        if (ok) {
            m_parms->setItem(QStringLiteral("TYAddress"), address);
            startConnectTest();
        } else {
            m_parms->setItem(QStringLiteral("Connection"), false);
            closeCheck();
        }
        return;
    }
    // A failed price lookup only leaves PriceAddress unset; the Connection verdict already written
    // stands.
    if (ok)
        m_parms->setItem(QStringLiteral("PriceAddress"), address);
    closeCheck();
}

void frmCheckConnect::onHostTimer()
{
    if (m_cancelled)
        return;
    // A data-service time-out is a False verdict; a price-quote time-out keeps the verdict from
    // the test connect, or none in the price-only form.
    if (m_state == State::LookingUpService) {
        m_parms->setItem(QStringLiteral("Connection"), false);
        closeCheck();
    } else if (m_state == State::LookingUpPrice) {
        closeCheck();
    }
}

void frmCheckConnect::startConnectTest()
{
    m_state = State::Testing;
    ProxyInfo::applyProxySettings(*m_connectionHTTP, ProxyInfo::readProxySettings());
    QString address = m_parms->item(QStringLiteral("TYAddress")).toText();
    if (address.contains(QLatin1Char(':')))
        address = QLatin1Char('[') + address + QLatin1Char(']');
    const int port = ServiceConfig::port(m_parms->item(QStringLiteral("SiteName")).toText());
    m_connectionHTTP->url = QStringLiteral("http://%1:%2/").arg(address).arg(port);
    m_connectionTimer.start(m_timing.connectTimeoutMs);
    m_connectionHTTP->start();
}

void frmCheckConnect::onConnected(int status)
{
    if (m_cancelled || m_state != State::Testing)
        return;
    m_connectionTimer.stop();
    // Status 0 gives True, any other status False; either way the check goes on to the price-quote
    // lookup.
    m_parms->setItem(QStringLiteral("Connection"), status == 0);
    m_connectionHTTP->abort();
    // Restarted because onLookedUp stopped it when the data-service answer came.
    m_hostTimer.start(m_timing.hostTimeoutMs);
    startLookUp(State::LookingUpPrice, QStringLiteral("PriceSiteName"));
}

void frmCheckConnect::onConnectionTimer()
{
    if (m_cancelled || m_state != State::Testing)
        return;
    m_parms->setItem(QStringLiteral("Connection"), false);
    m_connectionHTTP->abort();
    closeCheck();
}

void frmCheckConnect::cancel()
{
    if (m_state == State::Closed)
        return;
    // Set before anything is aborted, so any callback still arriving is dropped.
    m_cancelled = true;
    m_connectionTimer.stop();
    m_hostTimer.stop();
    // Cancelling during the data-service lookup or the test gives False; during the price lookup
    // the verdict stands, and while waiting there is none.
    if (m_state == State::LookingUpService || m_state == State::Testing) {
        m_parms->setItem(QStringLiteral("Connection"), false);
        m_connectionHTTP->abort();
    }
    closeCheck();
}

void frmCheckConnect::closeCheck()
{
    // Closed makes a later cancel, show or start delay do nothing.
    m_state = State::Closed;
    m_timer1.stop();
    m_hostTimer.stop();
    m_connectionTimer.stop();
    m_hostInfo->abort();
    m_connectionHTTP->abort();
    // From here on late writes go to m_noBag, so the caller's bag need only outlive the modal
    // show.
    m_parms = &m_noBag;
    releaseButton();
    // Accepted on every path, cancel included; the outcome is read from the bag, not from the
    // result code.
    done(QDialog::Accepted);
}
