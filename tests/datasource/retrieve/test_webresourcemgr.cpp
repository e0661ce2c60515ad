/*
 * Checks clsWebResourceMgr against the sample service that WebFixture starts: the status file that
 * brings the bond rate and version into the settings, the record feed, the price quote, the
 * message each failure gives, and the checks on tickers, hosts, links and proxy logins that come
 * before any request. setMode makes the service misbehave in a named way, countRequests and
 * requestsTo count what reached each path, and notes records every message shown. ShortReply and
 * ShortFeedAnswers replace the feed's reply with one that ends short of its announced length
 * without an error. Within one user action the status file is asked for only once; beginUserAction
 * starts a new action.
 */
#include "APIDeclares.h"
#include "AppPaths.h"
#include "CvlBuilder.h"
#include "RetrieveSupport.h"
#include "ServiceConfig.h"
#include "VbDate.h"
#include "clsHTTP.h"
#include "clsWebResourceMgr.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstring>

namespace
{

// The paths the service answers on, by which the tests count requests.
const QString kStatusPath = QStringLiteral("/ZAVOquarrin/verify/ZAVOqninitialstatus.asp");
const QString kFeedPath = QStringLiteral("/datafeed/download.aspx");
const QString kQuotePath = QStringLiteral("/d/quotes.csv");

// Reads a setting as text, for comparing with the expected strings.
QString setting(const char *section, const char *key)
{
    return APIDeclares::readSetting(QString::fromLatin1(section), QString::fromLatin1(key));
}

// The status object is a copy, so the edited raw text has to be inserted back into data.
void setStatus(QJsonObject &data, const QString &raw)
{
    QJsonObject status = data.value(QStringLiteral("status")).toObject();
    status.insert(QStringLiteral("raw"), raw);
    data.insert(QStringLiteral("status"), status);
}

// The record's answer, ended by the transport short of the length it
// announced and without an error, as Qt may finish a reply whose connection
// closed amid the body.
class ShortReply : public QNetworkReply
{
  public:
    // The body is 600 bytes of '1' while Content-Length announces 1137, so the reply ends 537
    // bytes early.
    ShortReply(const QNetworkRequest &request, QObject *parent) : QNetworkReply(parent), m_body(600, '1')
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(QNetworkAccessManager::GetOperation);
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, 200);
        setHeader(QNetworkRequest::ContentLengthHeader, 1137);
        // Unbuffered, so each read goes straight to readData.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        // Deferred to the event loop, so the signals come after the reply has been handed back and
        // its receiver has connected; finished follows the single readyRead.
        QTimer::singleShot(0, this, [this] {
            emit metaDataChanged();
            emit readyRead();
            setFinished(true);
            emit finished();
        });
    }
    // Nothing is pending, so there is nothing to abort.
    void abort() override {}
    // The unread rest of the body plus whatever QIODevice itself holds: 600 at first, and 0 once
    // all has been read.
    qint64 bytesAvailable() const override { return m_body.size() - m_at + QIODevice::bytesAvailable(); }

  protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Asked for 1000 bytes at first, it gives 600; every later read gives 0, which ends the
        // body without an error.
        const qint64 n = std::min(maxSize, m_body.size() - m_at);
        std::memcpy(data, m_body.constData() + m_at, static_cast<size_t>(n));
        m_at += n;
        return n;
    }

  private:
    QByteArray m_body;
    qint64 m_at = 0;
};

// The feed's answers come short; every other request goes to the service.
class ShortFeedAnswers : public MadeRequests
{
  protected:
    QNetworkReply *answer(Operation op, const QNetworkRequest &request, QIODevice *data) override
    {
        // Only the feed's path is cut short; the reply is parented to this object.
        if (request.url().path() == kFeedPath)
            return new ShortReply(request, this);
        return MadeRequests::answer(op, request, data);
    }
};

} // namespace

class WebResourceMgrTest : public WebFixture
{
};

TEST_F(WebResourceMgrTest, StatusFileBringsBondRateAndVersion)
{
    // There is no bond rate before the status file has been read.
    EXPECT_FALSE(web->BondRate());
    ASSERT_TRUE(web->isConnected());
    EXPECT_TRUE(web->hasConnected());
    EXPECT_TRUE(web->isInitialDataLoaded());
    EXPECT_EQ(web->BondRate(), 4.75);
    EXPECT_EQ(setting("Global", "CompBondRate"), QStringLiteral("4.75"));
    EXPECT_EQ(setting("Updates", "WebVersion"), QStringLiteral("4.0.10"));
    // The status file is read into the settings, and qninfo.ini is not left behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("qninfo.ini"))));
    // Several calls, one request: the status file is fetched once.
    EXPECT_EQ(requestsTo(kStatusPath).size(), 1);
}

TEST_F(WebResourceMgrTest, StatusFileContents)
{
    // A Bond_Rate that is not a number still counts as loaded and leaves the rate at 3.21, while
    // exe still gives the version; without Bond_Rate nothing is loaded, and readSetting gives the
    // text Empty for a key that was never written.
    struct Case {
        const char *raw;
        bool loaded;
        const char *rate;    // [Global] CompBondRate afterwards
        const char *version; // [Updates] WebVersion afterwards
    } cases[] = {
        {"[Data]\r\nBond_Rate=abc\r\n[Version]\r\nexe=4.1.2\r\n", true, "3.21", "4.1.2"},
        {"[Data]\r\nBond_Rate=5.125\r\n", true, "5.125", "Empty"},
        {"[Version]\r\nexe=4.1.2\r\n", false, "Empty", "Empty"},
        {"<html>Service unavailable</html>", false, "Empty", "Empty"},
        // A line break inside a value ends it there; what follows adds no key to qn.ini.
        {"[Data]\r\nBond_Rate=4.5\r\n[Version]\r\nexe=4.1\rCompBondRate=99\r\n", true, "4.5", "4.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        // Each case starts with no settings file, so nothing carries over from the case before.
        QFile::remove(APIDeclares::settingsFile());
        restartService([&](QJsonObject &data) { setStatus(data, QString::fromLatin1(c.raw)); });
        // Renewed so the changed status text is read.
        renewWeb();
        ASSERT_TRUE(web->isConnected());
        EXPECT_EQ(web->isInitialDataLoaded(), c.loaded);
        EXPECT_EQ(setting("Global", "CompBondRate"), QString::fromLatin1(c.rate));
        EXPECT_EQ(setting("Updates", "WebVersion"), QString::fromLatin1(c.version));
        // A rate is reported only when the file has loaded.
        EXPECT_EQ(web->BondRate(), c.loaded ? std::optional(QString::fromLatin1(c.rate).toDouble()) : std::nullopt);
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("qninfo.ini"))));
        QFile ini(APIDeclares::settingsFile());
        if (ini.open(QIODevice::ReadOnly)) {
            // The text after the lone CR never reaches the settings as CompBondRate=99.
            EXPECT_FALSE(ini.readAll().contains("99"));
        }
    }
}

TEST_F(WebResourceMgrTest, StatusTimeOutIsRetriedAtTheNextRetrievalOnly)
{
    // The connection test waits out the delay; the status download does not.
    service->setMode(QStringLiteral("slow"), 2, 1.0);
    ASSERT_TRUE(web->isConnected());
    EXPECT_TRUE(web->http().timedOut());
    EXPECT_FALSE(web->isInitialDataLoaded());
    EXPECT_FALSE(web->BondRate());
    // Within the same action the status server is not asked again.
    EXPECT_TRUE(web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW")).isEmpty());
    EXPECT_EQ(requestsTo(kStatusPath).size(), 1);
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text, QStringLiteral("There is a problem accessing the initial settings file from the "
                                                  "internet.\r\nPlease try your request again later."));

    // After beginUserAction the status file is asked for again, the retrieval succeeds, and the
    // rate arrives.
    web->beginUserAction();
    EXPECT_FALSE(web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW")).isEmpty());
    EXPECT_EQ(requestsTo(kStatusPath).size(), 2);
    EXPECT_EQ(web->BondRate(), 4.75);
}

TEST_F(WebResourceMgrTest, RecordRequestCarriesTheAccountEncoded)
{
    // The ticker is sent in capitals; the record holds at least 255 CRs, so at least 256 lines.
    const QString record = web->getCompanyDataStreamFromTicker(QStringLiteral("brlw"));
    EXPECT_GE(record.count(QLatin1Char('\r')), 255);
    const QStringList feed = requestsTo(kFeedPath);
    ASSERT_EQ(feed.size(), 1);
    // The password's reserved characters are percent-encoded, so none of them can end the
    // parameter or start another; the blank in the user name becomes %20.
    EXPECT_TRUE(feed[0].contains(QStringLiteral("password=p%26ss%3Dw%2Frd%3F%231"))) << feed[0].toStdString();
    EXPECT_TRUE(feed[0].contains(QStringLiteral("username=club%20member")));
    EXPECT_TRUE(feed[0].endsWith(QStringLiteral("&ticker=BRLW")));
    EXPECT_TRUE(notes.shown.isEmpty());
}

TEST_F(WebResourceMgrTest, UnknownTickerGivesBothMessages)
{
    // The feed's own not-found message comes first, then the longer explanation titled ZAVO
    // Quarrin, with no icon.
    EXPECT_TRUE(web->getCompanyDataStreamFromTicker(QStringLiteral("ZZZZ")).isEmpty());
    ASSERT_EQ(notes.shown.size(), 2);
    EXPECT_EQ(notes.shown[0].text, QStringLiteral("This ticker was not found in the online Datafiles"));
    EXPECT_EQ(notes.shown[1].text,
              QStringLiteral("Sorry, that company wasn't located at our Web Site.  The causes for the problem include: "
                             "\r\n\r\n\t1 - We don't follow the company you selected.\r\n\t2 - the ticker your "
                             "entered was invalid - ( the company may have changed tickers ) \r\n\t3 - the company "
                             "may have merged or been acquired by another.\r\n\r\n\tCheck the ticker or try another "
                             "company. (Try using the 'find' to verify your ticker symbol)"));
    EXPECT_EQ(notes.shown[1].title, QStringLiteral("ZAVO Quarrin"));
    EXPECT_EQ(notes.shown[1].icon, MsgIcon::None);
}

// Each way the feed can fail: what the user is told, and how often the feed
// was asked. Only an empty answer is asked again; one that comes after an
// empty one is taken.
TEST_F(WebResourceMgrTest, FeedFailuresSayWhatHappened)
{
    ASSERT_TRUE(web->isInitialDataLoaded());
    // Every feed failure message ends with this, saying that nothing was changed.
    const QString unchanged = QStringLiteral("\r\n\r\nThe company could not be retrieved. The company on your "
                                             "screen and your saved companies are unchanged.");
    const QString broken =
        QStringLiteral("The connection to the data service broke off before its answer was complete.") + unchanged;
    const QString unreachable = QStringLiteral("The data service could not be reached: the connection was refused, "
                                               "or its host was not found.") +
                                unchanged;
    const QString login = QStringLiteral("The data service refused the login (HTTP status %1). Please check the "
                                         "data feed's user name and password in service.ini.") +
                          unchanged;
    // A local address on a port nothing listens on, so the connection is refused.
    const QString unknownHost = QStringLiteral("127.0.0.1:%1").arg(SampleService::unusedPort());
    const QString notKept = QStringLiteral("The data service sent an answer that could not be kept.") + unchanged;
    const QString tooLarge =
        QStringLiteral("The data service sent an answer that is not what was asked for: it is far too large.") +
        unchanged;
    // A record that trickles in for minutes, a byte well inside the watchdog,
    // ends within two seconds.
    web->http().setWatchdogInterval(1000);
    web->http().setTimeBoundCap(2000);
    struct Case {
        const char *mode;
        int status;
        QString feedHost; // empty: the service
        QString password; // empty: the right one
        QString message;  // empty: a record arrives
        int requests;     // made by the program
        double delay = 0;
        bool shortBody = false; // the transport ends the answer short of its length, without an error
        const char *ticker = "BRLW";
    };
    // The empty mode alone is asked kFeedAttempts times and ends in the not-located message; every
    // other failure is asked for once and gives its own message.
    const QList<Case> cases = {
        {"silent", 0, {}, {}, QStringLiteral("The data service did not answer.") + unchanged, 1},
        {"stall", 0, {}, {}, broken, 1},
        {"cut", 0, {}, {}, broken, 1},
        // Ended by the close, which Qt takes for the answer's end: only the
        // record's own end tells.
        {"to-close-cut", 0, {}, {}, broken, 1},
        {"to-close-cut", 0, {}, {}, broken, 1, 0, false, "ZZZZ"}, // the feed's "not found", cut
        {"gzip-cut", 0, {}, {}, broken, 1},
        {"chunked-cut", 0, {}, {}, broken, 1},
        // Compressed, though only the plain body is asked for: not kept, with
        // its length or without, whole or not.
        {"gzip", 0, {}, {}, notKept, 1},
        {"deflate", 0, {}, {}, notKept, 1},
        {"deflate-cut", 0, {}, {}, notKept, 1},
        {"error",
         500,
         {},
         {},
         QStringLiteral("The data service answered with an error (HTTP status 500).") + unchanged,
         1},
        {"error",
         503,
         {},
         {},
         QStringLiteral("The data service answered with an error (HTTP status 503).") + unchanged,
         1},
        {"error", 401, {}, {}, login.arg(401), 1},
        {"normal", 0, {}, QStringLiteral("wrong"), login.arg(403), 1},
        {"normal", 0, unknownHost, {}, unreachable, 1},
        {"normal", 0, QStringLiteral("quarrin-sample.invalid"), {}, unreachable, 1},
        {"empty", 0, {}, {}, {}, clsWebResourceMgr::kFeedAttempts},
        {"drip", 0, {}, {}, QStringLiteral("The data service did not answer.") + unchanged, 1, 0.2},
        {"huge", 0, {}, {}, tooLarge, 1},
        {"normal", 0, {}, {}, broken, 1, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.status) + " " + c.feedHost.toStdString() + " " +
                     c.ticker);
        notes.shown.clear();
        ASSERT_TRUE(service->setMode(QString::fromLatin1(c.mode), 0, c.delay, c.status, QString(), 24));
        // With shortBody the feed's replies come from ShortFeedAnswers; the counter returned
        // counts only this case's requests.
        const MadeRequests *made = countRequests(c.shortBody ? new ShortFeedAnswers : nullptr);
        // The environment variables are set before the request, so this one retrieval reads them.
        if (!c.feedHost.isEmpty())
            qputenv("QUARRIN_FEED_HOST", c.feedHost.toUtf8());
        if (!c.password.isEmpty())
            qputenv("QUARRIN_FEED_PASSWORD", c.password.toUtf8());
        const QString record = web->getCompanyDataStreamFromTicker(QString::fromLatin1(c.ticker));
        // The normal mode and the right password are put back right after the request, so the next
        // case starts from a working service.
        ASSERT_TRUE(service->setMode(QStringLiteral("normal")));
        goOnline();
        qputenv("QUARRIN_FEED_PASSWORD", kFeedPassword.toUtf8());
        EXPECT_EQ(made->to(kFeedPath), c.requests);
        // Whatever the failure, no record is returned and exactly one message is shown.
        EXPECT_TRUE(record.isEmpty());
        ASSERT_EQ(notes.shown.size(), 1) << messages().join(QLatin1Char('\n')).toStdString();
        if (c.message.isEmpty())
            EXPECT_TRUE(notes.shown[0].text.startsWith(QStringLiteral("Sorry, that company wasn't located")));
        else
            EXPECT_EQ(notes.shown[0].text, c.message);
    }

    // The feed answers empty once, then normally: two requests, and the record is taken.
    const MadeRequests *made = countRequests();
    ASSERT_TRUE(service->setMode(QStringLiteral("empty"), 1));
    EXPECT_FALSE(web->getZAVOCVL(QStringLiteral("BRLW")).isEmpty());
    EXPECT_EQ(made->to(kFeedPath), 2);
}

// A record without a length is judged by its 256 lines, however far they
// run within the record's size bound: here past 64 KB, in one long line.
TEST_F(WebResourceMgrTest, ALongRecordWithoutALengthIsTakenWhole)
{
    // 100 000 characters run past 64 KB, 65 536 bytes, in a single line.
    const QString reference(100 * 1000, QLatin1Char('R'));
    restartService([&](QJsonObject &data) {
        QJsonArray companies = data.value(QStringLiteral("companies")).toArray();
        QJsonObject company = companies[0].toObject();
        company[QStringLiteral("reference")] = reference;
        companies[0] = company;
        data[QStringLiteral("companies")] = companies;
    });
    renewWeb();
    ASSERT_TRUE(web->isInitialDataLoaded());
    const QString whole = web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW"));
    ASSERT_TRUE(whole.contains(reference));
    // In these modes the record comes without a length, and it must still equal the record read in
    // the normal mode.
    for (const char *mode : {"to-close", "chunked"}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(service->setMode(QString::fromLatin1(mode), 0, 0, 0, kFeedPath));
        EXPECT_EQ(web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW")), whole);
        ASSERT_TRUE(service->setMode(QStringLiteral("normal")));
    }
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(WebResourceMgrTest, QuoteFailuresSayWhatHappened)
{
    ASSERT_TRUE(web->isConnected());
    // A quote that trickles in for seconds, a byte well inside the watchdog,
    // ends within two.
    web->http().setWatchdogInterval(1000);
    web->http().setTimeBoundCap(2000);
    const struct {
        const char *mode;
        int status;
        const char *message;
        double delay;
    } cases[] = {
        {"silent", 0, "The price-quote service did not answer.", 0},
        {"error", 500, "The price-quote service answered with an error (HTTP status 500).", 0},
        {"drip", 0, "The price-quote service did not answer.", 0.2},
        {"huge", 0, "The price-quote service sent an answer that is not what was asked for: it is far too large.", 0},
        {"gzip-cut", 0, "The connection to the price-quote service broke off before its answer was complete.", 0},
        {"deflate", 0, "The price-quote service sent an answer that could not be kept.", 0},
        {"deflate-cut", 0, "The price-quote service sent an answer that could not be kept.", 0},
        {"chunked-cut", 0, "The connection to the price-quote service broke off before its answer was complete.", 0},
        {"to-close-cut", 0, "The connection to the price-quote service broke off before its answer was complete.", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        notes.shown.clear();
        // Until changed: a request Qt sends again by itself meets the fault too.
        ASSERT_TRUE(service->setMode(QString::fromLatin1(c.mode), 0, c.delay, c.status, kQuotePath, 24));
        const MadeRequests *made = countRequests();
        // 1.0 shows the date untouched: a failed quote must leave it as it was given.
        double date = 1.0;
        EXPECT_TRUE(web->getCurrentPriceOffWebByTicker(QStringLiteral("BRLW"), date).isNull());
        ASSERT_TRUE(service->setMode(QStringLiteral("normal")));
        // Exactly one quote request per failure: none is retried.
        EXPECT_EQ(made->to(kQuotePath), 1);
        EXPECT_EQ(date, 1.0);
        ASSERT_EQ(notes.shown.size(), 1);
        EXPECT_EQ(notes.shown[0].text,
                  QString::fromLatin1(c.message) + QStringLiteral("\r\n\r\nThe current price could not be retrieved."));
    }
}

TEST_F(WebResourceMgrTest, RecordTextSayingNotFoundIsRefused)
{
    ASSERT_TRUE(web->isInitialDataLoaded());
    // With uselocal set, the record is read from xml/<first letter>/<ticker>.xml instead of from
    // the feed.
    APIDeclares::writeSetting(QStringLiteral("Data"), QStringLiteral("uselocal"), QStringLiteral("true"));
    QDir().mkpath(path(QStringLiteral("xml/N")));
    QFile f(path(QStringLiteral("xml/N/NF.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file exists but holds the not-found text, which gives the not-located message instead of
    // a record.
    f.write("Company Not Found\r\n");
    f.close();
    EXPECT_TRUE(web->getCompanyDataStreamFromTicker(QStringLiteral("NF")).isEmpty());
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_TRUE(notes.shown[0].text.startsWith(QStringLiteral("Sorry, that company wasn't located")));
}

TEST_F(WebResourceMgrTest, LocalRecordsNeedNoNetwork)
{
    goOffline();
    APIDeclares::writeSetting(QStringLiteral("Data"), QStringLiteral("uselocal"), QStringLiteral("TRUE"));
    QDir().mkpath(path(QStringLiteral("xml/O")));
    // The dot of ORVK.B becomes an underscore in the file name.
    QFile f(path(QStringLiteral("xml/O/ORVK_B.xml")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CvlBuilder().set(236, QStringLiteral("ORVK.B")).text().toUtf8());
    f.close();
    const QString record = web->getCompanyDataStreamFromTicker(QStringLiteral("ORVK.B"));
    EXPECT_TRUE(record.contains(QStringLiteral("ORVK.B")));
    // Letter case of the file name does not matter, as on the system the records came from.
    EXPECT_EQ(web->getCompanyDataStreamFromTicker(QStringLiteral("orvk.b")), record);
    // Read from disk, so no connection is made.
    EXPECT_FALSE(web->hasConnected());
    EXPECT_TRUE(notes.shown.isEmpty());
    // A missing record reads as "ERROR", which no parser takes for a record.
    EXPECT_EQ(web->getCompanyDataStreamFromTicker(QStringLiteral("NONE")), QStringLiteral("ERROR"));
}

TEST_F(WebResourceMgrTest, QuoteAsksWithoutTheFirstDot)
{
    double date = 1.0;
    const Variant price = web->getCurrentPriceOffWebByTicker(QStringLiteral("ORVK.B"), date);
    // The quote service is asked for ORVKB, and its answer line naming ORVK.B is still taken.
    EXPECT_EQ(price.toText(), QStringLiteral("60.47"));
    EXPECT_EQ(Vb::dateToText(date), QStringLiteral("03/14/2024"));
    const QStringList quotes = requestsTo(kQuotePath);
    ASSERT_EQ(quotes.size(), 1);
    EXPECT_TRUE(quotes[0].startsWith(QStringLiteral("/d/quotes.csv?s=ORVKB&f=sl1d1t1c1ohgv&e=.csv")));

    date = 1.0;
    // An unknown ticker gives Null, leaves the date as it was given, and shows a critical message.
    EXPECT_TRUE(web->getCurrentPriceOffWebByTicker(QStringLiteral("ZZZZ"), date).isNull());
    EXPECT_EQ(date, 1.0);
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].title, QStringLiteral("N/A on price file"));
    EXPECT_EQ(notes.shown[0].icon, MsgIcon::Critical);
    EXPECT_EQ(notes.shown[0].text,
              QStringLiteral("Sorry, that company wasn't located at our price updated Web Site.  The causes for the "
                             "problem include: \r\n\t1 - the Web site doesn't follow the company you selected.\r\n"
                             "\t2 - the ticker you entered was invalid - ( the company may have changed tickers ) "
                             "\r\n\t3 - the company may have merged or been acquired\r\n\r\n\tTry again later, or "
                             "verify that the ticker for this company hasn't changed"));
}

// Without a connection, a retrieval and a price each say so in their own words.
TEST_F(WebResourceMgrTest, OfflineRequestsSaySo)
{
    goOffline();
    EXPECT_TRUE(web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW")).isEmpty());
    double date = 1.0;
    EXPECT_TRUE(web->getCurrentPriceOffWebByTicker(QStringLiteral("BRLW"), date).isNull());
    EXPECT_EQ(date, 1.0);
    ASSERT_EQ(notes.shown.size(), 2);
    EXPECT_EQ(notes.shown[0].text, QStringLiteral("You must be connected to the internet to retrieve a company.\r\n"
                                                  "Please Establish an internet connection and try your\r\n"
                                                  "request again."));
    EXPECT_EQ(notes.shown[1].text, QStringLiteral("You must be connected to the internet to update a company's "
                                                  "price.\r\nPlease Establish an internet connection and try your"
                                                  "\r\nrequest again."));
    for (const auto &shown : notes.shown) {
        EXPECT_EQ(shown.buttons, MsgButtons::Ok);
        EXPECT_EQ(shown.icon, MsgIcon::None);
    }
}

// The service's address in the data folder's settings, and the folder
// removed while the program runs: the retrieval names the folder.
TEST_F(WebResourceMgrTest, ARetrievalAfterTheDataFolderWentSaysSo)
{
    qunsetenv("QUARRIN_FEED_HOST");
    // The service's address is written to service.ini in the data folder, so removing the folder
    // takes the address with it.
    ASSERT_TRUE(ServiceConfig::ensureFile());
    QFile ini(AppPaths::file(ServiceConfig::fileName()));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write("[Hosts]\nDataFeed=" + service->hostPort().toUtf8() + "\n");
    ini.close();
    // The first retrieval works, which shows that the feed's address came from the file.
    ASSERT_EQ(ServiceConfig::dataFeedHost(), service->hostPort());
    EXPECT_FALSE(web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW")).isEmpty());

    ASSERT_TRUE(QDir(AppPaths::dataDir()).removeRecursively());
    EXPECT_TRUE(web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW")).isEmpty());
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_TRUE(notes.shown[0].text.startsWith(QStringLiteral("The data folder ") +
                                               QDir::toNativeSeparators(AppPaths::dataDir()) +
                                               QStringLiteral(" is no longer there: it was removed while Quarrin "
                                                              "was running, and the data service's settings with it.")))
        << notes.shown[0].text.toStdString();
}

// parseQuote takes the answer and the symbol asked for, and gives a status, the price as text and
// an optional date.
TEST(QuoteLine, Parse)
{
    using S = clsWebResourceMgr::Quote::Status;
    // Five fields with a price are enough for Ok, while three are too few; a price of 0.00 is
    // NotAvailable; an empty or HTML answer is Error; a date given as N/A, or not as
    // month/day/year, leaves the price but no date.
    struct Case {
        const char *answer;
        S status;
        const char *price;
        const char *date;          // empty: none
        const char *asked = "IBM"; // the symbol sent
    } cases[] = {
        {"\"IBM\",84.50,\"6/15/2005\",\"4:00pm\",+0.25,84.00,85.10,83.90,5000000\r\n", S::Ok, "84.50", "06/15/2005"},
        {"\"IBM\",84.50,\"N/A\",\"N/A\",+0.25", S::Ok, "84.50", ""},
        {"\"IBM\",0.00,\"N/A\",\"N/A\",N/A,N/A,N/A,N/A,N/A", S::NotAvailable, "", ""},
        {"\"IBM\",84.50,\"6/15/2005\"", S::NotAvailable, "", ""},
        {"", S::Error, "", ""},
        {"<html>Internal Server ERROR</html>", S::Error, "", ""},
        {"\"IBM\",84.50,\"15/6/2005\",\"4:00pm\",+0.25,1,2,3,4", S::Ok, "84.50", ""},
        // The line must name the ticker asked for, in any letter case, with
        // or without its quotes and its dot.
        {"\"BWIC\",96.40,\"6/15/2005\",\"4:00pm\",+0.25,1,2,3,4", S::OtherTicker, "", ""},
        {"\"\",96.40,\"6/15/2005\",\"4:00pm\",+0.25,1,2,3,4", S::OtherTicker, "", ""},
        {"\"IBMX\",96.40,\"6/15/2005\",\"4:00pm\",+0.25,1,2,3,4", S::OtherTicker, "", ""},
        {"ibm,84.50,\"6/15/2005\",\"4:00pm\",+0.25,1,2,3,4", S::Ok, "84.50", "06/15/2005"},
        {"\"ORVK.B\",60.47,\"3/14/2024\",\"4:00pm\",+0.25,1,2,3,4", S::Ok, "60.47", "03/14/2024", "ORVKB"},
    };
    for (const Case &c : cases) {
        // The symbol check ignores letter case, quotes and the dot, but not extra letters: IBMX is
        // OtherTicker for IBM.
        const auto q = clsWebResourceMgr::parseQuote(QString::fromLatin1(c.answer), QString::fromLatin1(c.asked));
        EXPECT_EQ(q.status, c.status) << c.answer;
        EXPECT_EQ(q.price, QString::fromLatin1(c.price)) << c.answer;
        EXPECT_EQ(q.date ? Vb::dateToText(*q.date) : QString(), QString::fromLatin1(c.date)) << c.answer;
    }
}

TEST_F(WebResourceMgrTest, TickersOutsideThePatternReachNoPathOrUrl)
{
    APIDeclares::writeSetting(QStringLiteral("Data"), QStringLiteral("uselocal"), QStringLiteral("TRUE"));
    // xml/. is the folder a ticker starting with a dot would use, so ../secret would lead to
    // xml/./../secret.xml, which is the secret.xml planted beside xml.
    QDir().mkpath(path(QStringLiteral("xml/.")));
    QFile secret(path(QStringLiteral("secret.xml")));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write(CvlBuilder().text().toUtf8());
    secret.close();

    // Path parts, blanks, quotes, URL syntax, a percent escape, a line break and the empty string.
    const char *bad[] = {"../secret", "../../etc/passwd", "A B", "IBM ", "\"IBM\"", "O'NEIL",
                         "A/B",       "A&password=x",     "",    "A%2F", "A\r\nB"};
    for (const char *t : bad) {
        const QString ticker = QString::fromLatin1(t);
        notes.shown.clear();
        EXPECT_TRUE(web->getCompanyDataStreamFromTicker(ticker).isEmpty()) << t;
        double date = 0;
        EXPECT_TRUE(web->getCurrentPriceOffWebByTicker(ticker, date).isNull()) << t;
        EXPECT_TRUE(web->getZAVOCVL(ticker).isEmpty()) << t;
        // The three refused calls give two messages, the first saying the text is not a ticker.
        ASSERT_EQ(notes.shown.size(), 2) << t;
        EXPECT_TRUE(notes.shown[0].text.startsWith(QStringLiteral("That is not a ticker symbol."))) << t;
    }
    // Dots, carets, dashes, lower case and digits are all taken.
    for (const char *t : {"BRK.B", "^DJI", "BF-B", "abc9"})
        EXPECT_TRUE(clsWebResourceMgr::isValidTicker(QString::fromLatin1(t))) << t;
    // No refused ticker reached the service.
    EXPECT_TRUE(service->requests().isEmpty());
}

TEST_F(WebResourceMgrTest, TheFeedAccountAppearsInNoMessageOrLog)
{
    QStringList logged;
    // qInstallMessageHandler takes a plain function, so the lambda cannot capture and reaches the
    // list through this static pointer.
    static QStringList *sink = nullptr;
    sink = &logged;
    const auto old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { sink->append(m); });
    // Three failures: a server error, a garbled answer in a new action, and a retrieval while
    // offline; each may write messages or log lines.
    service->setMode(QStringLiteral("error"), 0, 0, 500);
    web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW"));
    service->setMode(QStringLiteral("garbage"));
    web->beginUserAction();
    web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW"));
    goOffline();
    web->getCompanyDataStreamFromTicker(QStringLiteral("HSAL"));
    qInstallMessageHandler(old);
    const QString all = messages().join(QLatin1Char('\n')) + logged.join(QLatin1Char('\n'));
    // Neither the password, nor its percent-encoded form, nor the user name appears in any message
    // or log line.
    EXPECT_FALSE(all.contains(kFeedPassword));
    EXPECT_FALSE(all.contains(QString::fromLatin1(QUrl::toPercentEncoding(kFeedPassword))));
    EXPECT_FALSE(all.contains(QStringLiteral("club")));
}

TEST_F(WebResourceMgrTest, OnlyWebLinksOpen)
{
    // A script, a local file, a mail link and plain text are each refused with one message.
    for (const char *link : {"javascript:alert(1)", "file:///etc/passwd", "mailto:x@example.org", "not a link"}) {
        notes.shown.clear();
        web->openLinkInBrowser(QString::fromLatin1(link));
        ASSERT_EQ(notes.shown.size(), 1) << link;
        EXPECT_EQ(notes.shown[0].text, QStringLiteral("Error launching Internet browser"));
    }
}

// A host setting whose value is no host[:port] sends no request, and the
// message names the setting (never its value) and says it cannot be used.
TEST_F(WebResourceMgrTest, AnUnusableHostSettingIsNamed)
{
    using Key = ServiceConfig::Key;
    // Every message is the setting's name, then this description, then what cannot be done until
    // it is corrected.
    const QString form = QStringLiteral(" cannot be used. A host is written host[:port]: a host name or an address, "
                                        "without blanks, \"http://\" or a path, and a port from 1 to 65535.\r\n");
    const QString retrieval = QStringLiteral("Companies cannot be retrieved until it is corrected.\r\n\r\nWhile "
                                             "offline you will only be able to view previously saved information.");
    const QString price = QStringLiteral("Prices cannot be retrieved until it is corrected.");
    const QString ini = path(QStringLiteral("service.ini"));
    const QString host = service->hostPort();
    struct Case {
        Key key;
        QString value;
        bool inFile; // else in the environment variable
        QString named;
    };
    // Values with a blank, a port over 65535, a scheme, a path, an absolute path or a second port
    // are refused, and so are brackets around anything that is not an IPv6 address.
    const QList<Case> cases = {
        {Key::DataServiceHost, QStringLiteral("sample service.example"), true,
         QStringLiteral("DataService in the section [Hosts] of ") + ini},
        {Key::DataServiceHost, QStringLiteral("127.0.0.1:99999"), true,
         QStringLiteral("DataService in the section [Hosts] of ") + ini},
        {Key::DataFeedHost, QStringLiteral("http://") + host, true,
         QStringLiteral("DataFeed in the section [Hosts] of ") + ini},
        {Key::DataFeedHost, host + QStringLiteral("/datafeed"), false,
         QStringLiteral("the environment variable QUARRIN_FEED_HOST")},
        {Key::DataServiceHost, QStringLiteral("/var/quarrin"), false,
         QStringLiteral("the environment variable QUARRIN_SERVICE_HOST")},
        {Key::PriceQuoteHost, host + QStringLiteral(":80"), true,
         QStringLiteral("PriceQuote in the section [Hosts] of ") + ini},
        // Brackets hold only what the address parser takes for an IPv6 address.
        {Key::DataServiceHost, QStringLiteral("[::0000:0000:0000:0000:0000:0000:0000:0001]:99"), true,
         QStringLiteral("DataService in the section [Hosts] of ") + ini},
        {Key::DataFeedHost, QStringLiteral("[:]"), false, QStringLiteral("the environment variable QUARRIN_FEED_HOST")},
        {Key::PriceQuoteHost, QStringLiteral("[1.2.3]"), false,
         QStringLiteral("the environment variable QUARRIN_QUOTE_HOST")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const char *variable = ServiceConfig::environmentVariable(c.key);
        if (c.inFile) {
            // Unset so the value comes from the file alone.
            qunsetenv(variable);
            QFile f(ini);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // The key's name in [Hosts] follows the key being tested.
            f.write("[Hosts]\r\n" +
                    QByteArray(c.key == Key::DataServiceHost ? "DataService"
                               : c.key == Key::DataFeedHost  ? "DataFeed"
                                                             : "PriceQuote") +
                    "=" + c.value.toUtf8() + "\r\n");
        } else {
            qputenv(variable, c.value.toUtf8());
        }
        // Renewed so the new setting is read.
        renewWeb();
        notes.shown.clear();
        // The service's request list is emptied, so the check below sees only this case.
        ASSERT_TRUE(service->clearRequests());
        const bool asksPrice = c.key == Key::PriceQuoteHost;
        double date = 1.0;
        // A bad quote host is tested with a price, and the other two hosts with a retrieval.
        if (asksPrice)
            EXPECT_TRUE(web->getCurrentPriceOffWebByTicker(QStringLiteral("BRLW"), date).isNull());
        else
            EXPECT_TRUE(web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW")).isEmpty());
        // Back online and with service.ini gone, the next case starts afresh.
        goOnline();
        QFile::remove(ini);

        ASSERT_EQ(notes.shown.size(), 1) << messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(notes.shown[0].text,
                  QStringLiteral("The value of ") + c.named + form + (asksPrice ? price : retrieval));
        // The message names the setting but never repeats its value.
        EXPECT_FALSE(notes.shown[0].text.contains(c.value));
        // Nothing is asked of the service that the bad value names; a price
        // needs the connection check only.
        EXPECT_EQ(requestsTo(QStringLiteral("/datafeed")).size() + requestsTo(QStringLiteral("/d/")).size(), 0);
    }
}

// A proxy that refuses the login of HTTPCtrl.ini: whatever request meets it,
// the status file first of all, the user is told so.
TEST_F(WebResourceMgrTest, AProxyThatRefusesTheLoginIsNamed)
{
    // This service acts as a proxy that accepts a single login; HTTPCtrl.ini gives the right login
    // name with a wrong password.
    SampleService proxy({QStringLiteral("--proxy-login"), QStringLiteral("ann:s3cret")});
    ASSERT_TRUE(proxy.isRunning());
    QFile f(path(QStringLiteral("HTTPCtrl.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Proxy Info]\r\nServer=127.0.0.1\r\nPort=" + QByteArray::number(proxy.port()) +
            "\r\nLogin=ann\r\nPassword=wrong\r\n");
    f.close();
    const QString refused = QStringLiteral("The proxy refused the login given in HTTPCtrl.ini.\r\n\r\n");

    // Each of the three requests comes in its own user action, and each message adds what could
    // not be done.
    EXPECT_TRUE(web->getCompanyDataStreamFromTicker(QStringLiteral("BRLW")).isEmpty());
    web->beginUserAction();
    double date = 1.0;
    EXPECT_TRUE(web->getCurrentPriceOffWebByTicker(QStringLiteral("BRLW"), date).isNull());
    web->beginUserAction();
    // A file download bounded as a status file meets the same proxy and fails the same way.
    EXPECT_FALSE(web->requestFileFromURL(service->url(QStringLiteral("/updates/ZAVO/companydb/company.ini")),
                                         path(QStringLiteral("Company.ini")), DownloadBound::StatusFile));
    EXPECT_EQ(messages(), QStringList({QStringLiteral("ZAVO Quarrin: ") + refused +
                                           QStringLiteral("The company could not be retrieved. The company on your "
                                                          "screen and your saved companies are unchanged."),
                                       QStringLiteral("ZAVO Quarrin: ") + refused +
                                           QStringLiteral("The current price could not be retrieved."),
                                       QStringLiteral("ZAVO Quarrin: ") + refused +
                                           QStringLiteral("The file could not be downloaded.")}));
    // The proxy was reached, but nothing got through to the feed and no file was written.
    EXPECT_FALSE(proxy.requests().isEmpty());
    EXPECT_TRUE(requestsTo(kFeedPath).isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Company.ini"))));
}
