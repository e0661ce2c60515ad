#pragma once

#include "DownloadBounds.h"
#include "Variant.h"
#include "WebStatus.h"

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class clsHTTP;
class QWidget;

// The program's client of the data service, its data feed and the price-quote
// service. One instance, theWebResourceMgr once bound, lives from start-up to
// shutdown and owns the HTTP client. A successful connection check holds for the whole run;
// the status file (bond rate, announced version) is fetched at most once per
// user action and never by a recalculation.
class clsWebResourceMgr : public QObject, public IWebStatus
{
    Q_OBJECT
  public:
    explicit clsWebResourceMgr(QObject *parent = nullptr);
    ~clsWebResourceMgr() override;

    // Makes this manager the program's (theWebResourceMgr), the data service
    // that the figures ask for the bond rate (Module1::setWebStatus), and the
    // watcher of the user's key presses and clicks (beginUserAction). The
    // start-up wiring binds the one the start made; the data service bound
    // before comes back when this one goes.
    void bind();

    // The data service's and the data feed's hosts are set; without them no
    // connection check runs.
    static bool isConfigured();
    // Says why there is no data service to ask: a host setting whose value
    // cannot be used, named; else that none is set up, and where to set one up.
    static QString notConfiguredMessage();

    bool isConnected();
    // The last request for the status file met a proxy that refused the login.
    bool statusProxyRefused() const { return m_statusProxyRefused; }
    // Says that the proxy refused the login of HTTPCtrl.ini, then `consequence`.
    static QString proxyRefusedMessage(const QString &consequence);
    bool hasConnected() const override;
    bool isInitialDataLoaded();
    QString tessalyDNS();
    // Only what the status file brought; Null while it is not loaded. Never
    // starts a download: the back page asks on every recalculation.
    std::optional<double> BondRate() const override;
    QString getSiteAddress() const;

    QString getCompanyDataStreamFromTicker(const QString &ticker);
    QString getZAVOCVL(const QString &ticker);
    Variant getCurrentPriceOffWebByTicker(const QString &ticker, double &priceDate);
    // Counts the price requests that failed (no connection, an unusable
    // host, no answer, an error, a price that cannot be read): a job compares
    // it before and after a company. A quote that says the service has no
    // price for the ticker is an answer, not a failure.
    quint64 priceFailures() const { return m_priceFailures; }
    // The quote came but its price or date cannot be taken: the user is told,
    // and it counts as a failed request.
    void unreadablePrice();
    QString fileToXML(const QString &path) const;
    void openLinkInBrowser(const QString &URLtoBrowse, QWidget *theForm = nullptr);
    bool requestFileFromURL(const QString &theURL, const QString &destPath, const DownloadBounds &bounds);
    QString requestPageFromURL(const QString &theURL, const DownloadBounds &bounds);

    clsHTTP &http() { return *m_http; }

    // Letters, digits, ".", "^" and "-" only: anything else never reaches a
    // path or a URL.
    static bool isValidTicker(const QString &ticker);
    // Says why a ticker was refused; false for a refused one.
    static bool checkTicker(const QString &ticker);

    // The answer of the quote service to the question for `asked` (the
    // symbol sent), taken apart.
    struct Quote {
        enum class Status { Ok, Error, NotAvailable, OtherTicker };
        Status status = Status::Error;
        QString price;
        std::optional<double> date;
    };
    static Quote parseQuote(const QString &answer, const QString &asked);

    // The feed is asked again this many times while it answers with nothing.
    static constexpr int kFeedAttempts = 3;

    // Starts a new user action: the status file may be fetched once more.
    // Once bound, key presses and mouse clicks anywhere in the program start
    // one too.
    void beginUserAction();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QString getPriceAddress();
    void loadInitialStatus();
    static QString removeFirstDot(const QString &ticker);
    // A quote's symbol as compared: without quotes, dots and letter case.
    static QString symbolKey(const QString &symbol);
    QString localRecordPath(const QString &ticker) const;

    std::unique_ptr<clsHTTP> m_http;
    bool m_bound = false;
    IWebStatus *m_statusBefore = nullptr;
    bool m_connected = false;
    bool m_statusLoaded = false;
    bool m_statusProxyRefused = false; // the last status request met a proxy that refused the login
    double m_bondRate = 0.0;
    QString m_priceAddress;
    QString m_tessalyAddress;
    bool m_feedFailureTold = false; // the last getZAVOCVL ended in a message of its own, or quietly
    quint64 m_priceFailures = 0;
    quint64 m_userAction = 1;
    quint64 m_statusTriedInAction = 0;
};

// The one instance, once bound; none again when it goes.
extern clsWebResourceMgr *theWebResourceMgr;
