#include "APIDeclares.h"
#include "ProxyInfo.h"
#include "SampleService.h"
#include "TestSupport.h"
#include "clsHTTP.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace
{

const QString kStatusPath = QStringLiteral("/ZAVOquarrin/verify/ZAVOqninitialstatus.asp");
const QString kStatusText = QStringLiteral("[Data]\r\nBond_Rate=4.75\r\n\r\n[Version]\r\nexe=4.0.10\r\n"
                                           "data_date=03/15/2024\r\n");
constexpr int kWatchdogMs = 400;
// Bounds no request of these tests comes near, unless it is meant to.
constexpr DownloadBounds kBounds{1024 * 1024, 60 * 1000};

class HttpTest : public SampleServiceTest
{
  protected:
    void SetUp() override
    {
        SampleServiceTest::SetUp();
        http.setWatchdogInterval(kWatchdogMs);
    }

    void writeProxyFile(const QByteArray &text)
    {
        QFile f(path("HTTPCtrl.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static QByteArray readFile(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    clsHTTP http;
};

TEST_F(HttpTest, PageAndFileAreFetched)
{
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), kStatusText);

    const QString zip = path("Company.zip");
    ASSERT_TRUE(http.requestFileFromURL(service().url("/updates/ZAVO/companydb/company.zip"), zip, kBounds));
    const QByteArray bytes = readFile(zip);
    EXPECT_TRUE(bytes.startsWith("PK\x03\x04"));
    EXPECT_TRUE(bytes.contains("company.log"));

    // A file that cannot be written is a failed download.
    EXPECT_FALSE(
        http.requestFileFromURL(service().url("/updates/ZAVO/companydb/company.zip"), path("no/such/dir/f"), kBounds));

    // A page request after a file request writes no file.
    QFile::remove(zip);
    EXPECT_FALSE(http.requestPageFromURL(service().url("/updates/ZAVO/companydb/company.ini"), kBounds).isEmpty());
    EXPECT_FALSE(QFile::exists(zip));
}

TEST_F(HttpTest, SilentServerEndsAfterTheWatchdogAndTheNextRequestWorks)
{
    const QString file = path("qninfo.ini");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("before");
    }
    ASSERT_TRUE(service().setMode("silent", 2));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), QString());
    EXPECT_GE(clock.elapsed(), kWatchdogMs - 10);
    EXPECT_TRUE(http.timedOut());
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::NoAnswer);
    EXPECT_FALSE(http.requestFileFromURL(service().url(kStatusPath), file, kBounds));
    EXPECT_EQ(readFile(file), "before");

    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), kStatusText);
    EXPECT_FALSE(http.timedOut());
    EXPECT_TRUE(http.requestFileFromURL(service().url(kStatusPath), file, kBounds));
    EXPECT_EQ(readFile(file), kStatusText.toLatin1());
}

TEST_F(HttpTest, WatchdogCountsFromTheLastSignOfLife)
{
    // Eight pieces, each well inside the watchdog, together well beyond it.
    const double gap = kWatchdogMs / 1000.0 / 3;
    ASSERT_TRUE(service().setMode("slow", 1, gap));
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), kStatusText);
    EXPECT_GT(clock.elapsed(), 2 * kWatchdogMs);

    // Headers and half the body, then silence: the partial body is no answer.
    ASSERT_TRUE(service().setMode("stall", 2));
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), QString());
    EXPECT_TRUE(http.timedOut());
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::BrokenTransfer);
    const QString file = path("part.bin");
    EXPECT_FALSE(http.requestFileFromURL(service().url("/updates/ZAVO/companydb/company.zip"), file, kBounds));
    EXPECT_FALSE(QFile::exists(file));
}

// An answer that trickles in, each byte well inside the watchdog, ends by its
// time bound as one that did not answer in time; nothing of it is kept.
TEST_F(HttpTest, AnAnswerThatTricklesInEndsByItsTimeBound)
{
    // The status text, a byte a tenth of a second: seconds in all.
    ASSERT_TRUE(service().setMode("drip", 0, 0.1));
    http.setTimeBoundCap(800);
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), QString());
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::NoAnswer);
    EXPECT_TRUE(http.timedOut());
    EXPECT_GT(http.lastBytesReceived(), 0);
    const QString file = path("qninfo.ini");
    EXPECT_FALSE(http.requestFileFromURL(service().url(kStatusPath), file, kBounds));
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::NoAnswer);
    EXPECT_FALSE(QFile::exists(file));

    ASSERT_TRUE(service().setMode("normal"));
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), kStatusText);
}

// An answer larger than what was asked for can be is stopped as soon as it
// passes its bound, whether it says its length or not: what it takes stays
// within the bound, and nothing of it is kept.
TEST_F(HttpTest, AnAnswerPastItsSizeBoundIsStoppedEarly)
{
    constexpr DownloadBounds small{64 * 1024, 60 * 1000};
    const QString file = path("Company.zip");
    // The answer, then 24 MB at full speed, without a length.
    ASSERT_TRUE(service().setMode("huge", 0, 0, 0, QString(), 24));
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), small), QString());
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::TooLarge);
    EXPECT_LE(http.lastBytesReceived(), small.maxBytes);
    EXPECT_FALSE(http.requestFileFromURL(service().url(kStatusPath), file, small));
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::TooLarge);
    EXPECT_LE(http.lastBytesReceived(), small.maxBytes);
    EXPECT_FALSE(QFile::exists(file));

    // A length announced past the bound is not waited for.
    ASSERT_TRUE(service().setMode("normal"));
    const QString zip = service().url("/updates/ZAVO/companydb/company.zip");
    EXPECT_FALSE(http.requestFileFromURL(zip, file, {100, 60 * 1000}));
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::TooLarge);
    EXPECT_EQ(http.lastBytesReceived(), 0);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(http.requestFileFromURL(zip, file, kBounds));
}

TEST_F(HttpTest, ErrorAnswersAndConnectionFailuresAreFailures)
{
    using O = clsHTTP::Outcome;
    struct Case {
        const char *name;
        const char *mode;
        int status;
        QString url;
        O outcome;
        int tries = 1;
    };
    const QString refused = QStringLiteral("http://127.0.0.1:%1/").arg(SampleService::unusedPort());
    const QList<Case> cases = {
        {"404", "normal", 0, service().url("/no/such/page"), O::ServerError},
        {"500", "error", 500, service().url(kStatusPath), O::ServerError},
        {"503", "error", 503, service().url(kStatusPath), O::ServerError},
        {"401", "error", 401, service().url(kStatusPath), O::LoginRefused},
        {"403", "error", 403, service().url(kStatusPath), O::LoginRefused},
        {"closed without answer", "close", 0, service().url(kStatusPath), O::BrokenTransfer},
        {"cut off", "cut", 0, service().url(kStatusPath), O::BrokenTransfer},
        {"cut at the close", "to-close-cut", 0, service().url(kStatusPath), O::BrokenTransfer},
        {"gzip cut short with its length", "gzip-cut", 0, service().url(kStatusPath), O::BrokenTransfer},
        // Qt tells such a cut only now and then: no try may pass as whole.
        {"chunked cut inside a chunk", "chunked-cut", 0, service().url(kStatusPath), O::BrokenTransfer, 20},
        {"compressed though not asked for", "gzip", 0, service().url(kStatusPath), O::Encoded},
        // Without a length, a compressed body's end cannot be judged: whole or cut, it is not kept.
        {"compressed, ended by the close", "deflate", 0, service().url(kStatusPath), O::Encoded},
        {"compressed, cut at the close", "deflate-cut", 0, service().url(kStatusPath), O::Encoded},
        {"refused", "normal", 0, refused, O::Unreachable},
        {"not http", "normal", 0, QStringLiteral("file:///etc/passwd"), O::Unreachable},
    };
    const QString file = path("Company.ini");
    for (const Case &c : cases) {
        for (int attempt = 1; attempt <= c.tries; ++attempt) {
            SCOPED_TRACE(std::string(c.name) + ", try " + std::to_string(attempt));
            QFile::remove(file);
            ASSERT_TRUE(service().setMode(c.mode, 0, 0, c.status));
            EXPECT_EQ(http.requestPageFromURL(c.url, DownloadBound::StatusFile), QString());
            EXPECT_EQ(http.lastOutcome(), c.outcome);
            EXPECT_FALSE(http.requestFileFromURL(c.url, file, DownloadBound::StatusFile));
            EXPECT_EQ(http.lastOutcome(), c.outcome);
            EXPECT_FALSE(QFile::exists(file));
            EXPECT_FALSE(http.timedOut());
            ASSERT_TRUE(service().setMode("normal"));
        }
    }
}

// Only the plain body is asked for; one without a length, sent in chunks or
// ended by the close, is taken once it ends as its kind ends.
TEST_F(HttpTest, AnAnswerWithoutALengthIsTakenWhole)
{
    const struct {
        const char *what;
        QString path;
        DownloadBounds bounds;
    } kinds[] = {
        {"status file", kStatusPath, DownloadBound::StatusFile},
        {"quote", "/d/quotes.csv?s=BRLW&f=sl1d1t1c1ohgv&e=.csv", DownloadBound::Quote},
        {"record", "/datafeed/download.aspx?username=&password=&ticker=BRLW", DownloadBound::Record},
        {"record not found", "/datafeed/download.aspx?username=&password=&ticker=NOPE", DownloadBound::Record},
    };
    const QString file = path("answer.txt");
    for (const auto &k : kinds) {
        const QString url = service().url(k.path);
        const QString whole = http.requestPageFromURL(url, k.bounds);
        ASSERT_FALSE(whole.isEmpty()) << k.what;
        for (const char *mode : {"to-close", "chunked"}) {
            SCOPED_TRACE(std::string(k.what) + ", " + mode);
            ASSERT_TRUE(service().setMode(mode));
            ASSERT_TRUE(service().clearRequests());
            EXPECT_EQ(http.requestPageFromURL(url, k.bounds), whole);
            EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::Ok);
            EXPECT_TRUE(http.requestFileFromURL(url, file, k.bounds));
            EXPECT_EQ(readFile(file), whole.toLatin1());
            ASSERT_TRUE(service().setMode("normal"));
            for (const SampleService::Request &r : service().requests())
                EXPECT_EQ(r.header("Accept-Encoding"), QStringLiteral("identity"));
        }
    }
}

TEST_F(HttpTest, SecondRequestWhileOneRunsIsRefused)
{
    ASSERT_TRUE(service().setMode("slow", 1, 0.05));
    QString nested = QStringLiteral("not run");
    bool nestedFile = true;
    clsHTTP::Outcome nestedOutcome = clsHTTP::Outcome::Ok;
    QTimer::singleShot(100, [&] {
        nested = http.requestPageFromURL(service().url(kStatusPath), kBounds);
        nestedFile = http.requestFileFromURL(service().url(kStatusPath), path("nested.ini"), kBounds);
        nestedOutcome = http.lastOutcome();
    });
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), kStatusText);
    EXPECT_EQ(nested, QString());
    EXPECT_FALSE(nestedFile);
    EXPECT_EQ(nestedOutcome, clsHTTP::Outcome::Busy);
    EXPECT_EQ(service().requests().size(), 1);
}

TEST_F(HttpTest, ProxySettingsReachTheRequest)
{
    // A proxy that asks for its login, as a real one does.
    SampleService proxy({QStringLiteral("--proxy-login"), QStringLiteral("ann:s3cret")});
    ASSERT_TRUE(proxy.isRunning());
    // Names under .invalid never resolve: the request can only arrive through the proxy.
    const QString url = QStringLiteral("http://quarrin-sample.invalid") + kStatusPath;
    const QByteArray port = QByteArray::number(proxy.port());
    // The logins the proxy was given since the last look.
    auto given = [&proxy] {
        QStringList out;
        for (const auto &r : proxy.requests())
            out << r.header("Proxy-Authorization");
        proxy.clearRequests();
        return out;
    };
    auto basic = [](const QString &user, const QString &password) {
        return QStringLiteral("Basic ") + QString::fromLatin1((user + ":" + password).toUtf8().toBase64());
    };
    auto last = [] { return service().requests().value(service().requests().size() - 1); };

    // No settings file: a direct request without a proxy header.
    EXPECT_EQ(http.requestPageFromURL(service().url(kStatusPath), kBounds), kStatusText);
    EXPECT_EQ(last().target, kStatusPath);
    EXPECT_TRUE(last().header("Proxy-Authorization").isNull());

    writeProxyFile("[Proxy Info]\r\nServer=127.0.0.1\r\nPort=" + port + "\r\nLogin=ann\r\nPassword=s3cret\r\n");
    EXPECT_EQ(http.requestPageFromURL(url, kBounds), kStatusText);
    // The login goes only in answer to the proxy's challenge, not as a line of every request.
    EXPECT_EQ(given(), QStringList({QString(), basic("ann", "s3cret")}));

    // A port that is no number leaves the port as it was; a login without a
    // password is given with the password "Empty", which this proxy refuses.
    writeProxyFile("[Proxy Info]\r\nServer=127.0.0.1\r\nPort=abc\r\nLogin=ann\r\n");
    EXPECT_EQ(http.requestPageFromURL(url, kBounds), QString());
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::ProxyLoginRefused);
    EXPECT_TRUE(given().contains(basic("ann", "Empty")));

    // Values are cut to 126 characters.
    const QString longLogin(200, QLatin1Char('L'));
    writeProxyFile("[Proxy Info]\r\nServer=127.0.0.1\r\nLogin=" + longLogin.toLatin1() + "\r\nPassword=p\r\n");
    EXPECT_EQ(http.requestPageFromURL(url, kBounds), QString());
    EXPECT_TRUE(given().contains(basic(longLogin.left(126), "p")));

    // A login the user has removed is not given any more, not even from a cache.
    writeProxyFile("[Proxy Info]\r\nServer=127.0.0.1\r\nPort=" + port + "\r\nLogin=ann\r\nPassword=s3cret\r\n");
    EXPECT_EQ(http.requestPageFromURL(url, kBounds), kStatusText);
    given();
    writeProxyFile("[Proxy Info]\r\nServer=127.0.0.1\r\n");
    EXPECT_EQ(http.requestPageFromURL(url, kBounds), QString());
    EXPECT_EQ(http.lastOutcome(), clsHTTP::Outcome::ProxyLoginRefused);
    const QStringList removed = given();
    ASSERT_FALSE(removed.isEmpty());
    for (const QString &h : removed)
        EXPECT_TRUE(h.isNull()) << h.toStdString();

    // Without a proxy server the proxy's login never reaches the server itself.
    clsHTTP direct;
    writeProxyFile("[Proxy Info]\r\nLogin=ann\r\nPassword=s3cret\r\n");
    EXPECT_EQ(direct.requestPageFromURL(service().url(kStatusPath), kBounds), kStatusText);
    EXPECT_EQ(last().target, kStatusPath);
    EXPECT_TRUE(last().header("Proxy-Authorization").isNull());

    // A proxy port out of range fails the request instead of going direct.
    writeProxyFile("[Proxy Info]\r\nServer=127.0.0.1\r\nPort=70000\r\n");
    const int before = service().requests().size();
    EXPECT_EQ(direct.requestPageFromURL(service().url(kStatusPath), kBounds), QString());
    EXPECT_EQ(service().requests().size(), before);
}

TEST_F(HttpTest, ProxyValuesAreReadExactly)
{
    const QByteArray longValue(200, 'v');
    writeProxyFile("[proxy info]\r\nport=7\r\nLOGIN=x\r\nServer=" + longValue + "\r\n");
    const ProxyInfo::Settings s = ProxyInfo::readProxySettings();
    EXPECT_EQ(s.port, "7");
    EXPECT_EQ(s.login, "x");
    EXPECT_EQ(s.server, QString(longValue.left(126)));
    EXPECT_EQ(s.password, "Empty");
}

} // namespace
