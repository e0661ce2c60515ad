#include "HttpComponent.h"

#include "AtomicFile.h"
#include "DownloadBounds.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace
{

constexpr int kDownload = 1;
// What Qt may hold of a body that has not been read yet: no faster answer
// fills memory beyond it.
constexpr qint64 kReadBuffer = 64 * 1024;

// A description that never carries the URL: the feed's URL holds its password.
QString describe(int code)
{
    const char *name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(code);
    return name ? QString::fromLatin1(name) : QStringLiteral("UnknownNetworkError");
}

} // namespace

HttpComponent::HttpComponent(QObject *parent) : QObject(parent), m_nam(new QNetworkAccessManager(this))
{
    m_proxy = QNetworkProxy(QNetworkProxy::NoProxy);
    m_nam->setProxy(m_proxy);
}

HttpComponent::~HttpComponent()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void HttpComponent::setNetworkAccess(QNetworkAccessManager *access)
{
    if (isRunning())
        abort();
    delete m_nam;
    m_nam = access;
    m_nam->setParent(this);
    m_nam->setProxy(m_proxy);
}

bool HttpComponent::proxyInUse() const
{
    return !proxyServer.isEmpty();
}

void HttpComponent::start()
{
    if (isRunning())
        abort();
    m_file.reset();
    m_connected = m_started = m_fileFailed = m_succeeded = m_tooLarge = m_encoded = false;
    m_fileProblem.clear();
    m_status = 0;
    m_error = 0;
    m_received = 0;
    m_tail.clear();

    const QUrl u(url, QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || u.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        failSoon(QNetworkReply::ProtocolUnknownError);
        return;
    }
    // A proxy the settings name but that cannot be used must not turn into a direct connection.
    if (proxyInUse() && (proxyPort < 1 || proxyPort > 65535)) {
        failSoon(QNetworkReply::ProxyConnectionRefusedError);
        return;
    }
    const QNetworkProxy proxy = proxyInUse() ? QNetworkProxy(QNetworkProxy::HttpProxy, proxyServer,
                                                             static_cast<quint16>(proxyPort), proxyUser, proxyPassword)
                                             : QNetworkProxy(QNetworkProxy::NoProxy);
    if (proxy != m_proxy) {
        // A login the user has changed or removed must not live on in Qt's cache.
        m_nam->clearAccessCache();
        m_nam->setProxy(proxy);
        m_proxy = proxy;
    }

    QNetworkRequest request(u);
    for (const QString &line : requestHeaders.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString name = line.left(colon).trimmed();
        // The proxy's login goes by the proxy's own challenge, never as a line
        // that a server behind the proxy could read.
        if (name.compare(QLatin1String("Proxy-Authorization"), Qt::CaseInsensitive) == 0)
            continue;
        request.setRawHeader(name.toLatin1(), line.mid(colon + 1).trimmed().toLatin1());
    }
    // The plain body only: its bytes are the ones its length counts, and a
    // compressed one cut short would be inflated as far as it goes and pass
    // for whole. This also keeps Qt from inflating anything.
    request.setRawHeader("Accept-Encoding", "identity");

    m_reply = m_nam->get(request);
    m_reply->setReadBufferSize(kReadBuffer);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpComponent::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpComponent::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpComponent::onFinished);
}

void HttpComponent::abort()
{
    if (isRunning())
        m_error = QNetworkReply::OperationCanceledError;
    if (m_failPending) {
        m_failPending = false;
        emit finished();
        return;
    }
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
    m_file.reset();
    m_succeeded = false;
    emit finished();
}

void HttpComponent::failSoon(int code)
{
    m_failPending = true;
    const quint64 ticket = ++m_failTicket;
    QTimer::singleShot(0, this, [this, code, ticket] {
        if (!m_failPending || ticket != m_failTicket)
            return;
        m_failPending = false;
        m_error = code;
        emit Connected(code, describe(code));
        emit Error(code, describe(code));
        emit finished();
    });
}

void HttpComponent::stopTooLarge()
{
    m_tooLarge = true;
    abort();
}

bool HttpComponent::bodyCutShort(QNetworkReply *reply, bool encoded) const
{
    // Qt can finish a reply whose connection closed amid the body without an
    // error: only the count tells that the answer was cut. Without a length
    // (chunks, or the body ended by the close) only the body's own end can,
    // and only a plain body's: a compressed one says nothing of it, and is
    // not kept anyway.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid())
        return m_received < length.toLongLong();
    return !encoded && bodyEnds && !bodyEnds(QByteArrayView(m_tail).last(std::min(m_tail.size(), BodyEnd::kTailBytes)));
}

void HttpComponent::onMetaData()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!m_connected) {
        m_connected = true;
        emit Connected(0, reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        if (m_reply != reply)
            return; // aborted by a listener
    }
    // An announced length past the bound is not waited for.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (maxBytes > 0 && length.isValid() && length.toLongLong() > maxBytes) {
        stopTooLarge();
        return;
    }
    for (const QNetworkReply::RawHeaderPair &h : reply->rawHeaderPairs()) {
        if (m_reply != reply)
            return; // aborted by a listener
        emit Header(QString::fromLatin1(h.first), QString::fromLatin1(h.second));
    }
}

void HttpComponent::onReadyRead()
{
    if (!m_reply)
        return;
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    if (maxBytes > 0 && m_received + chunk.size() > maxBytes) {
        stopTooLarge();
        return;
    }
    if (!localFile.isEmpty() && m_status >= 200 && m_status < 300 && !m_fileFailed) {
        if (!m_file) {
            m_file = std::make_unique<AtomicFile>(localFile);
            m_fileFailed = !m_file->open();
        }
        if (!m_fileFailed && !m_file->write(chunk))
            m_fileFailed = true;
        if (m_fileFailed)
            m_fileProblem = m_file->problem();
    }
    m_received += chunk.size();
    if (bodyEnds) {
        m_tail += chunk;
        // Cut back only now and then: a long body would move the whole tail at every chunk.
        if (m_tail.size() > 2 * BodyEnd::kTailBytes)
            m_tail.remove(0, m_tail.size() - BodyEnd::kTailBytes);
    }
    QNetworkReply *reply = m_reply;
    if (!m_started) {
        m_started = true;
        emit StartTransfer(kDownload);
        if (m_reply != reply)
            return;
    }
    emit Transfer(kDownload, m_received, chunk);
}

void HttpComponent::onFinished()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    onReadyRead();
    if (m_reply != reply)
        return;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();

    int error = reply->error();
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::NoError && m_status >= 200 && m_status < 300) {
        const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        const bool encoded = !encoding.isEmpty() && encoding != "identity";
        if (bodyCutShort(reply, encoded)) {
            error = QNetworkReply::RemoteHostClosedError;
        } else if (encoded) {
            m_encoded = true;
            error = QNetworkReply::UnknownContentError;
        }
    }
    m_error = error;
    m_succeeded = error == QNetworkReply::NoError && m_status >= 200 && m_status < 300 && !m_fileFailed;
    if (m_succeeded && !localFile.isEmpty()) {
        if (!m_file) { // an empty body
            m_file = std::make_unique<AtomicFile>(localFile);
            m_succeeded = m_file->open();
        }
        m_succeeded = m_succeeded && m_file->commit();
        m_fileFailed = !m_succeeded;
        if (m_fileFailed)
            m_fileProblem = m_file->problem();
    }
    m_file.reset();

    if (error != QNetworkReply::NoError) {
        if (!m_connected)
            emit Connected(error, describe(error));
        emit Error(error, describe(error));
    }
    emit finished();
}
