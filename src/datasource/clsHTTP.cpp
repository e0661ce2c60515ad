/*
 * Runs one HTTP request at a time synchronously: request() gives the HttpComponent the URL, the
 * proxy settings and the bounds, then spins a local QEventLoop until the component's finished
 * signal. A watchdog restarted by every header and chunk aborts after a silence, a single-shot
 * timer caps the whole request, and a stopper aborts it when the program ends. outcome() turns the
 * flags, status and error into one Outcome kept in m_outcome. Page bodies collect in m_pageText
 * and are decoded only on success.
 */
#include "clsHTTP.h"

#include "BlockingWork.h"
#include "CollectorKeys.h"
#include "ConnectionCheck.h"
#include "DataSourceWindows.h"
#include "HttpComponent.h"
#include "ProxyInfo.h"
#include "ServiceConfig.h"
#include "clsCollector.h"
#include "frmTimer.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>

namespace
{

// UTF-8 when the bytes are valid UTF-8, else the single-byte text of older services.
QString decode(const QByteArray &bytes)
{
    // Any invalid sequence makes the whole body Latin-1, never a mix of both.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

} // namespace

clsHTTP::clsHTTP(QObject *parent) : QObject(parent), m_http(new HttpComponent(this))
{
    connect(m_http, &HttpComponent::Connected, this, &clsHTTP::abortIfTimedOut);
    connect(m_http, &HttpComponent::StartTransfer, this, &clsHTTP::abortIfTimedOut);
    connect(m_http, &HttpComponent::Header, this, [this] {
        restartWatchdog();
        abortIfTimedOut();
    });
    // Chunks arriving after a timeout are not kept, so a timed-out page never returns partial
    // text.
    connect(m_http, &HttpComponent::Transfer, this, [this](int, qint64, const QByteArray &chunk) {
        restartWatchdog();
        abortIfTimedOut();
        if (!m_timedOut)
            m_pageText += chunk;
    });
}

clsHTTP::~clsHTTP() = default;

QString clsHTTP::requestPageFromURL(const QString &theURL, const DownloadBounds &bounds)
{
    // The local event loop can deliver a second call while one runs; it is refused with Busy and
    // touches none of the running request's state.
    if (m_busy) {
        m_outcome = Outcome::Busy;
        return QString();
    }
    return request(theURL, QString(), bounds) ? decode(m_pageText) : QString();
}

bool clsHTTP::requestFileFromURL(const QString &theURL, const QString &destPath, const DownloadBounds &bounds)
{
    if (m_busy) {
        m_outcome = Outcome::Busy;
        return false;
    }
    if (destPath.isEmpty()) {
        m_outcome = Outcome::FileNotWritten;
        return false;
    }
    return request(theURL, destPath, bounds);
}

qint64 clsHTTP::lastBytesReceived() const
{
    return m_http->bytesReceived();
}

void clsHTTP::setNetworkAccess(QNetworkAccessManager *access)
{
    m_http->setNetworkAccess(access);
}

bool clsHTTP::request(const QString &theURL, const QString &destPath, const DownloadBounds &bounds)
{
    const BlockingWork busy;
    m_pageText.clear();
    m_timedOut = m_overTime = false;
    m_status = 0;
    // A program on its way out starts nothing more.
    m_ended = BlockingWork::programEnding();
    if (m_ended) {
        m_outcome = Outcome::Ended;
        return false;
    }
    m_busy = true;
    // When the program ends mid-request, the stopper marks it ended and aborts it; Ended then wins
    // over every other outcome.
    const BlockingWork::Stopper stop([this] {
        m_ended = true;
        m_http->abort();
    });

    frmTimer requestTimer;
    requestTimer.Timer1.setTimerType(Qt::PreciseTimer);
    requestTimer.setInterval(m_watchdogMs);
    connect(&requestTimer, &frmTimer::timer, this, [this] {
        m_timedOut = true;
        m_http->abort();
    });
    m_requestTimer = &requestTimer;
    // The watchdog looks at silence only: an answer that trickles in is
    // ended by its time bound.
    QTimer timeBound;
    timeBound.setSingleShot(true);
    // With maxMs 60000 and a cap of 5000 the bound is 5000 ms; a cap of 0 or below leaves maxMs.
    timeBound.setInterval(m_timeBoundCap > 0 ? std::min(bounds.maxMs, m_timeBoundCap) : bounds.maxMs);
    connect(&timeBound, &QTimer::timeout, this, [this] {
        m_timedOut = m_overTime = true;
        m_http->abort();
    });

    // The proxy file is read again for each request, so an edit applies to the next one.
    ProxyInfo::applyProxySettings(*m_http, ProxyInfo::readProxySettings());
    m_http->url = theURL;
    m_http->localFile = destPath;
    m_http->maxBytes = bounds.maxBytes;
    m_http->bodyEnds = bounds.ends;

    QEventLoop loop;
    connect(m_http, &HttpComponent::finished, &loop, &QEventLoop::quit);
    requestTimer.setEnabled(true);
    timeBound.start();
    m_http->start();
    // The loop only quits on finished, so it is entered only while the component still runs; a
    // start that ended at once is not waited for.
    if (m_http->isRunning())
        loop.exec();

    timeBound.stop();
    requestTimer.setEnabled(false);
    m_requestTimer = nullptr;
    m_http->abort();
    // Success needs no timeout, no program end and the component's own success; any failure clears
    // the body.
    const bool ok = !m_timedOut && !m_ended && m_http->succeeded();
    if (!ok)
        m_pageText.clear();
    m_status = m_http->statusCode();
    m_outcome = outcome();
    m_busy = false;
    return ok;
}

// Checks run in a fixed precedence: program end, time bound, watchdog, then status, size, encoding
// and network error. Example: status 404 gives ServerError; a watchdog timeout after a status or
// any bytes gives BrokenTransfer, before them NoAnswer; status 200 with no error and 0 bytes gives
// EmptyAnswer.
clsHTTP::Outcome clsHTTP::outcome() const
{
    if (m_ended)
        return Outcome::Ended;
    if (m_overTime)
        return Outcome::NoAnswer;
    const bool answered = m_http->statusCode() > 0 || m_http->bytesReceived() > 0;
    if (m_timedOut)
        return answered ? Outcome::BrokenTransfer : Outcome::NoAnswer;
    const int status = m_http->statusCode();
    if (status == 401 || status == 403)
        return Outcome::LoginRefused;
    if (status == 407 || m_http->errorCode() == QNetworkReply::ProxyAuthenticationRequiredError)
        return Outcome::ProxyLoginRefused;
    if (status > 0 && (status < 200 || status > 299))
        return Outcome::ServerError;
    if (m_http->tooLarge())
        return Outcome::TooLarge;
    if (m_http->encoded())
        return Outcome::Encoded;
    switch (m_http->errorCode()) {
    case QNetworkReply::NoError:
        if (m_http->fileFailed())
            return Outcome::FileNotWritten;
        return m_http->bytesReceived() > 0 ? Outcome::Ok : Outcome::EmptyAnswer;
    case QNetworkReply::TimeoutError:
    case QNetworkReply::ProxyTimeoutError:
        return Outcome::NoAnswer;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::UnknownContentError:
        return Outcome::BrokenTransfer;
    default:
        return Outcome::Unreachable;
    }
}

QString clsHTTP::fileProblem() const
{
    // Empty for every outcome but FileNotWritten, so a reason left in the component from another
    // failure is not shown.
    return m_outcome == Outcome::FileNotWritten ? m_http->fileProblem() : QString();
}

void clsHTTP::restartWatchdog()
{
    // Once timed out, the watchdog is left as it is; otherwise switching it off and on again
    // counts the silence from this signal.
    if (m_requestTimer && !m_timedOut) {
        m_requestTimer->setEnabled(false);
        m_requestTimer->setEnabled(true);
    }
}

void clsHTTP::abortIfTimedOut()
{
    if (m_timedOut)
        m_http->abort();
}

namespace
{

void showCheck(clsCollector &bag)
{
    if (DataSourceWindows *windows = DataSourceWindows::installed())
        windows->checkConnection(bag);
    else
        ConnectionCheck::run(bag);
}

} // namespace

bool clsHTTP::internetAvailable_ResolveDNS()
{
    // A connection found once is remembered, and later calls return true without checking again.
    if (m_connectionActive)
        return true;
    if (BlockingWork::programEnding())
        return false;
    clsCollector bag;
    bag.setItem(CollectorKeys::SiteName, ServiceConfig::dataServiceHost());
    bag.setItem(CollectorKeys::PriceSiteName, ServiceConfig::priceQuoteHost());
    showCheck(bag);
    m_connectionActive = bag.itemIsTrue(CollectorKeys::Connection);
    if (!m_connectionActive)
        return false;
    m_tessalyDNS = bag.item(CollectorKeys::TYAddress).toText();
    // The price address is replaced only when the check gave one; otherwise an earlier one is
    // kept.
    if (!bag.keyIsMissing(CollectorKeys::PriceAddress))
        m_priceDNS = bag.item(CollectorKeys::PriceAddress).toText();
    return true;
}

bool clsHTTP::ResolvePriceDNS()
{
    if (BlockingWork::programEnding())
        return false;
    clsCollector bag;
    bag.setItem(CollectorKeys::PriceSiteName, ServiceConfig::priceQuoteHost());
    // PriceDNSOnly asks the check for the price host's address alone; without one the call fails
    // and m_priceDNS keeps its value.
    bag.setItem(CollectorKeys::PriceDNSOnly, true);
    showCheck(bag);
    if (bag.keyIsMissing(CollectorKeys::PriceAddress))
        return false;
    m_priceDNS = bag.item(CollectorKeys::PriceAddress).toText();
    return true;
}
