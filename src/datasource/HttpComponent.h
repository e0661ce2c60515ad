#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class AtomicFile;

// The HTTP client that clsHTTP and the connection check each own: a GET of
// `url` through an optional proxy, the body as events (and into `localFile`
// when one is named), and abort. One transfer at a time; its settings stay
// from one transfer to the next, as a component's properties do.
class HttpComponent : public QObject
{
    Q_OBJECT

  public:
    explicit HttpComponent(QObject *parent = nullptr);
    ~HttpComponent() override;

    int proxyPort = 80;
    QString proxyServer; // empty: no proxy
    // The proxy's login, answered to the proxy's own challenge through Qt's
    // proxy authentication: it reaches the proxy only, never a server behind it.
    QString proxyUser;
    QString proxyPassword;
    QString url;
    QString requestHeaders; // extra lines, each ended by CR LF; never a Proxy-Authorization
    QString localFile;      // empty: the body only arrives in the events
    // The most body bytes a transfer may bring; past it, or at an announced
    // length past it, the transfer stops as too large. 0: no bound.
    qint64 maxBytes = 0;
    // How a whole body ends, for an answer without a length (see
    // DownloadBounds); such a body that does not end so is cut short.
    bool (*bodyEnds)(QByteArrayView tail) = nullptr;

    // Answers come from `access` from now on (the component takes it over).
    void setNetworkAccess(QNetworkAccessManager *access);

    // Starts the transfer and returns; `finished` follows, never from inside start().
    void start();
    // Ends a running transfer; its `finished` comes before abort() returns.
    void abort();
    bool isRunning() const { return m_reply != nullptr || m_failPending; }

    // The last transfer delivered the whole body of a 2xx answer, and the local
    // file, when one was named, holds it.
    bool succeeded() const { return m_succeeded; }
    int statusCode() const { return m_status; }
    // How the last transfer ended: QNetworkReply's error number, 0 for none.
    int errorCode() const { return m_error; }
    // Bytes of the body received in the last transfer.
    qint64 bytesReceived() const { return m_received; }
    // The local file of the last transfer could not be written.
    bool fileFailed() const { return m_fileFailed; }
    // Then why: "<file> could not be written: <cause>".
    QString fileProblem() const { return m_fileProblem; }
    // The last transfer was stopped for bringing more than maxBytes.
    bool tooLarge() const { return m_tooLarge; }
    // The last answer came encoded (compressed), though only the plain body
    // is asked for; it was not used.
    bool encoded() const { return m_encoded; }

  signals:
    // Status 0 when the server (or the proxy) answered, else the failure's code.
    void Connected(int status, const QString &description);
    void Header(const QString &name, const QString &value);
    void StartTransfer(int direction);
    void Transfer(int direction, qint64 bytes, const QByteArray &chunk);
    void Error(int code, const QString &description);
    void finished();

  private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void failSoon(int code);
    void stopTooLarge();
    bool bodyCutShort(QNetworkReply *reply, bool encoded) const;
    bool proxyInUse() const;

    QNetworkAccessManager *m_nam;
    QNetworkReply *m_reply = nullptr;
    QNetworkProxy m_proxy; // the proxy of the last transfer
    std::unique_ptr<AtomicFile> m_file;
    bool m_connected = false;
    bool m_started = false;
    bool m_fileFailed = false;
    QString m_fileProblem;
    bool m_tooLarge = false;
    bool m_encoded = false;
    bool m_failPending = false;
    quint64 m_failTicket = 0;
    bool m_succeeded = false;
    int m_status = 0;
    int m_error = 0;
    qint64 m_received = 0;
    QByteArray m_tail; // the body's last bytes, for bodyEnds
};
