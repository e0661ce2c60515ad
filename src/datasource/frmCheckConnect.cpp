#include "frmCheckConnect.h"

#include "HostLookup.h"
#include "HttpComponent.h"
#include "ProxyInfo.h"
#include "ServiceConfig.h"
#include "clsCollector.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace
{

constexpr int kTwipsPerPixel = 15;
// The Cancel button's place on the face, from its design in twips.
const QRect kCancelRect(1800 / kTwipsPerPixel, 1100 / kTwipsPerPixel, 1215 / kTwipsPerPixel, 510 / kTwipsPerPixel);
const QSize kFaceSize(4815 / kTwipsPerPixel, 1800 / kTwipsPerPixel);

frmCheckConnect::Timing s_defaultTiming;
std::function<std::unique_ptr<HostLookup>()> s_defaultLookup;

// The face and its highlighted form, until the artwork carries pictures of them.
QPixmap drawnFace(bool highlighted)
{
    QPixmap face(kFaceSize);
    face.fill(QColor(0xE6, 0xDE, 0xD0));
    QPainter p(&face);
    p.setPen(QColor(0x5A, 0x1E, 0x1E));
    p.drawRect(face.rect().adjusted(0, 0, -1, -1));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    p.setFont(font);
    p.drawText(QRect(10, 12, kFaceSize.width() - 20, 50), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Checking the connection to the data service..."));
    p.fillRect(kCancelRect, highlighted ? QColor(0xB0, 0x30, 0x30) : QColor(0x7A, 0x1A, 0x1A));
    p.setPen(Qt::white);
    font.setBold(true);
    p.setFont(font);
    p.drawText(kCancelRect, Qt::AlignCenter, QStringLiteral("Cancel"));
    return face;
}

// A picture that answers a click, with a second look while the pointer is over it.
class PictureButton : public QLabel
{
public:
    PictureButton(QWidget *parent, const QPixmap &normal, const QPixmap &hover, std::function<void()> clicked)
        : QLabel(parent), m_normal(normal), m_hover(hover), m_clicked(std::move(clicked))
    {
        setPixmap(m_normal);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void enterEvent(QEnterEvent *) override { setPixmap(m_hover); }
    void leaveEvent(QEvent *) override { setPixmap(m_normal); }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            m_clicked();
    }

private:
    QPixmap m_normal;
    QPixmap m_hover;
    std::function<void()> m_clicked;
};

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

    for (QTimer *t : {&m_timer1, &m_hostTimer, &m_connectionTimer})
        t->setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, &frmCheckConnect::onStartDelay);
    connect(&m_hostTimer, &QTimer::timeout, this, &frmCheckConnect::onHostTimer);
    connect(&m_connectionTimer, &QTimer::timeout, this, &frmCheckConnect::onConnectionTimer);
    connect(m_connectionHTTP, &HttpComponent::Connected, this, [this](int status) { onConnected(status); });
}

frmCheckConnect::~frmCheckConnect()
{
    if (m_hostInfo)
        m_hostInfo->abort();
}

void frmCheckConnect::buildFace()
{
    m_face = drawnFace(false);
    m_rollOver = drawnFace(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::Window, m_face);
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(m_face.size());
    m_picCancel = new PictureButton(this, m_face.copy(kCancelRect), m_rollOver.copy(kCancelRect), [this] { cancel(); });
    m_picCancel->setGeometry(kCancelRect);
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
    if (m_parms->itemIsTrue(QStringLiteral("PriceDNSOnly")))
        startLookUp(State::LookingUpPrice, QStringLiteral("PriceSiteName"));
    else
        startLookUp(State::LookingUpService, QStringLiteral("SiteName"));
}

void frmCheckConnect::startLookUp(State next, const QString &siteName)
{
    m_state = next;
    const QString site = m_parms->item(siteName).toText();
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
    if (ok)
        m_parms->setItem(QStringLiteral("PriceAddress"), address);
    closeCheck();
}

void frmCheckConnect::onHostTimer()
{
    if (m_cancelled)
        return;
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
    m_parms->setItem(QStringLiteral("Connection"), status == 0);
    m_connectionHTTP->abort();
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
    m_cancelled = true;
    m_connectionTimer.stop();
    m_hostTimer.stop();
    if (m_state == State::LookingUpService || m_state == State::Testing) {
        m_parms->setItem(QStringLiteral("Connection"), false);
        m_connectionHTTP->abort();
    }
    closeCheck();
}

void frmCheckConnect::closeCheck()
{
    m_state = State::Closed;
    m_timer1.stop();
    m_hostTimer.stop();
    m_connectionTimer.stop();
    m_hostInfo->abort();
    m_connectionHTTP->abort();
    m_parms = &m_noBag;
    done(QDialog::Accepted);
}
