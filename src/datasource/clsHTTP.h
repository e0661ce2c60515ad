#pragma once

#include "DownloadBounds.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class HttpComponent;
class QNetworkAccessManager;
class frmTimer;

// The program's one HTTP client. A request is a GET whose answer becomes the
// returned page text or a local file; the call blocks its caller while events
// keep being dispatched (timers, network, a status window's Cancel), and a
// watchdog ends a transfer that has been silent for 20 seconds. Each request
// is bounded in size and in time by what it carries (DownloadBounds), and it
// ends at once when the program starts ending (a close of the main window).
// Every request goes through the proxy settings of HTTPCtrl.ini, read again
// each time.
//
// A failure is never data: a connection error, a time-out or a status other
// than 2xx gives the empty text or false, and a file is put in place only when
// its download completed (its length reached or, without one, its kind's end:
// DownloadBounds); lastOutcome() tells what happened. A request made
// while another one runs is refused.
class clsHTTP : public QObject
{
    Q_OBJECT

  public:
    static constexpr int kWatchdogMs = 20000;

    // How a request ended.
    enum class Outcome {
        Ok,                // a 2xx answer with a body, received whole
        EmptyAnswer,       // a 2xx answer without a body
        Busy,              // another request was running; nothing was sent
        NoAnswer,          // silent until the watchdog ended it, or not done within its time
        Unreachable,       // connection refused, host not found, no usable address or proxy
        LoginRefused,      // 401 or 403
        ProxyLoginRefused, // 407
        ServerError,       // any other status outside 2xx
        BrokenTransfer,    // the connection broke off or stalled before the answer was whole, in any framing
        FileNotWritten,    // the answer came, its local file could not be written
        TooLarge,          // the answer was larger than what was asked for can be; it was stopped
        Encoded,           // the answer came compressed, though only its plain form is asked for
        Ended,             // the program is ending: the request was stopped or not made
    };

    explicit clsHTTP(QObject *parent = nullptr);
    ~clsHTTP() override;

    // The body of the answer; empty on any failure.
    QString requestPageFromURL(const QString &theURL, const DownloadBounds &bounds);
    // True when the whole body of a 2xx answer is in `destPath`; on failure the
    // file that was there before is left as it was.
    bool requestFileFromURL(const QString &theURL, const QString &destPath, const DownloadBounds &bounds);

    // The connection check (shows frmCheckConnect until a check has succeeded):
    // true once the data-service host answered; its addresses are kept.
    bool internetAvailable_ResolveDNS();
    // The price-only check: true when the price-quote host was found.
    bool ResolvePriceDNS();
    bool connectionActive() const { return m_connectionActive; }
    QString tessalyDNS() const { return m_tessalyDNS; }
    QString priceDNS() const { return m_priceDNS; }

    bool isBusy() const { return m_busy; }
    Outcome lastOutcome() const { return m_outcome; }
    // The HTTP status of the last answer; 0 when none came.
    int lastStatus() const { return m_status; }
    // After FileNotWritten: "<file> could not be written: <cause>".
    QString fileProblem() const;
    // The last request was ended by the watchdog.
    bool timedOut() const { return m_timedOut; }
    void setWatchdogInterval(int ms) { m_watchdogMs = ms; }
    // Every request ends within `ms` whatever its bound (0: its bound); for tests.
    void setTimeBoundCap(int ms) { m_timeBoundCap = ms; }
    // Bytes of the last answer's body that arrived.
    qint64 lastBytesReceived() const;
    // Answers come from `access` from now on (it is taken over); for tests.
    void setNetworkAccess(QNetworkAccessManager *access);

  private:
    bool request(const QString &theURL, const QString &destPath, const DownloadBounds &bounds);
    Outcome outcome() const;
    void restartWatchdog();
    void abortIfTimedOut();

    bool m_timedOut = false;
    bool m_overTime = false; // ended by its time bound
    bool m_ended = false;    // ended because the program is ending
    QByteArray m_pageText;
    QString m_tessalyDNS;
    QString m_priceDNS;
    bool m_connectionActive = false;
    HttpComponent *m_http;
    frmTimer *m_requestTimer = nullptr;
    bool m_busy = false;
    Outcome m_outcome = Outcome::Ok;
    int m_status = 0;
    int m_watchdogMs = kWatchdogMs;
    int m_timeBoundCap = 0;
};
