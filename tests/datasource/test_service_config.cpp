/*
 * Checks the service settings file and its environment overrides, the accepted host[:port] forms,
 * and that feed and proxy passwords never reach printed output, Qt messages or notifications. The
 * fixture clears every override variable before and after each test, so a value set by one test
 * cannot change another's reads. The first test expects a read to create the file owner-only, then
 * rewrites it and reads it again under overrides. The last test redirects descriptors 1 and 2 and
 * Qt's message handler into a temporary file while failing requests run.
 */
#include "SampleService.h"
#include "ServiceConfig.h"
#include "TestSupport.h"
#include "clsHTTP.h"

#include <QFile>
#include <QTemporaryFile>
#include <QUrlQuery>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Extends the data-directory fixture with the overrides reset, so the settings file under path()
// is the only source unless a test sets a variable itself.
class ServiceConfigTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        // The base setup runs first. Clearing here stops a value left in the process environment,
        // from the shell or an earlier test, from masking what the file holds.
        for (auto key : kKeys)
            qunsetenv(ServiceConfig::environmentVariable(key));
    }
    void TearDown() override
    {
        // This mirrors SetUp and runs before the base tear-down, so the next test starts with no
        // overrides.
        for (auto key : kKeys)
            qunsetenv(ServiceConfig::environmentVariable(key));
        DataDirTest::TearDown();
    }

    // These are the five keys whose variables the fixture clears. A key added to ServiceConfig
    // with its own variable must be listed here, or its value can leak between tests.
    static constexpr ServiceConfig::Key kKeys[] = {ServiceConfig::Key::DataServiceHost,
                                                   ServiceConfig::Key::DataFeedHost, ServiceConfig::Key::PriceQuoteHost,
                                                   ServiceConfig::Key::FeedUser, ServiceConfig::Key::FeedPassword};
};

TEST_F(ServiceConfigTest, FileIsCreatedOwnerOnlyAndReadWithEnvironmentOverrides)
{
    const QString file = path("service.ini");
    // No file exists yet, so this read yields an empty host. The test also expects it to create
    // the file, which the next lines check.
    EXPECT_EQ(ServiceConfig::dataServiceHost(), QString());
    ASSERT_TRUE(QFile::exists(file));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // Only the permission bits are compared. 0600 gives read and write to the owner and nothing to
    // group or others, since the file can hold the feed password.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // PriceQuote contains a slash, so it fails the host[:port] check. The password contains a
        // space to show that a value is not cut at whitespace.
        f.write("[Hosts]\nDataService=data.example:8080\nDataFeed=feed.example\nPriceQuote=bad/host\n"
                "[Feed]\nUser=club\nPassword=pa ss\n");
    }
    // ensureFile must report success without rewriting the file just written, or the reads below
    // would see defaults.
    EXPECT_TRUE(ServiceConfig::ensureFile()); // an existing file is kept
    EXPECT_EQ(ServiceConfig::dataServiceHost(), "data.example:8080");
    EXPECT_EQ(ServiceConfig::dataFeedHost(), "feed.example");
    EXPECT_EQ(ServiceConfig::priceQuoteHost(), QString()); // not of the form host[:port]
    EXPECT_EQ(ServiceConfig::feedUser(), "club");
    EXPECT_EQ(ServiceConfig::feedPassword(), "pa ss");

    qputenv("QUARRIN_SERVICE_HOST", "127.0.0.1:9");
    qputenv("QUARRIN_QUOTE_HOST", "quotes.example");
    // An empty variable still counts as set: the test expects it to override the file's password
    // with an empty string rather than fall back to the file.
    qputenv("QUARRIN_FEED_PASSWORD", "");
    EXPECT_EQ(ServiceConfig::dataServiceHost(), "127.0.0.1:9");
    EXPECT_EQ(ServiceConfig::priceQuoteHost(), "quotes.example");
    EXPECT_EQ(ServiceConfig::feedPassword(), QString());
    // FeedUser has no variable set, so it still comes from the file. Overrides apply per key, not
    // to the whole file.
    EXPECT_EQ(ServiceConfig::feedUser(), "club");
}

TEST(ServiceConfigHost, HostAndPortForms)
{
    struct Case {
        const char *text;
        bool valid;
        const char *host;
        int port;
    };
    // Absent ports default to 80 and the range is 1 to 65535. For example, "[::1]" yields host
    // "::1" without brackets and port 80. Host and port are checked only for valid rows, so the
    // values in invalid rows are never compared.
    const Case cases[] = {
        {"data.example", true, "data.example", 80},
        {"data.example:8080", true, "data.example", 8080},
        {"127.0.0.1:1", true, "127.0.0.1", 1},
        {"localhost:65535", true, "localhost", 65535},
        {"[::1]:8000", true, "::1", 8000},
        {"[::1]", true, "::1", 80},
        {"[::ffff:127.0.0.1]:8765", true, "::ffff:127.0.0.1", 8765},
        {"[::0000:0000:0000:0000:0000:0000:0000:0001]:99", false, "", 0},
        {"[:]", false, "", 0},
        {"[1.2.3]", false, "", 0},
        {"[127.0.0.1]:80", false, "", 0},
        {"[::1::2]", false, "", 0},
        {"", false, "", 80},
        {"x:0", false, "x", 0},
        {"x:65536", false, "x", 65536},
        {"x:", false, "x", 80},
        {"x:abc", false, "x", 80},
        {"http://x", false, "", 0},
        {"x/y", false, "", 0},
        {"user@x", false, "", 0},
        {"x?y=1", false, "", 0},
        {"x y", false, "", 0},
        {"-x", false, "", 0},
        {"x..y", false, "", 0},
    };
    for (const Case &c : cases) {
        // This labels each failure with its input text, so a failing row can be found in the
        // table.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ServiceConfig::isValidHostPort(c.text), c.valid);
        if (c.valid) {
            EXPECT_EQ(ServiceConfig::hostName(c.text), c.host);
            EXPECT_EQ(ServiceConfig::port(c.text), c.port);
        }
    }
}

// Everything the program prints or logs while the block runs: standard
// output and error at the descriptor level, and Qt's messages.
class OutputCapture
{
  public:
    OutputCapture()
    {
        m_file.open();
        // Flushing stdio before redirecting sends text buffered earlier to the real terminal
        // instead of into the capture.
        std::fflush(stdout);
        std::fflush(stderr);
        // The original descriptors are kept so finish can put them back.
        m_out = ::dup(1);
        m_err = ::dup(2);
        ::dup2(m_file.handle(), 1);
        ::dup2(m_file.handle(), 2);
        // The handler is a captureless lambda, because it must convert to a function pointer, so
        // it can reach only static state. Clearing here drops messages from an earlier capture.
        s_messages.clear();
        m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &msg) {
            s_messages += msg + QLatin1Char('\n');
            // The message is also written to the redirected stderr. The duplicate is harmless
            // because the result is only searched.
            std::fprintf(stderr, "%s\n", qPrintable(msg));
        });
    }
    // finish must run before the object is destroyed. It reinstalls the previous handler, flushes,
    // restores both descriptors and closes the duplicates, then returns the file contents followed
    // by the messages.
    QString finish()
    {
        qInstallMessageHandler(m_previous);
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_out, 1);
        ::dup2(m_err, 2);
        ::close(m_out);
        ::close(m_err);
        // The temporary file is reread from the start through a fresh handle, because writes went
        // through descriptors 1 and 2 rather than through m_file.
        QFile f(m_file.fileName());
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll()) + s_messages;
    }

  private:
    QTemporaryFile m_file;
    int m_out = -1;
    int m_err = -1;
    QtMessageHandler m_previous = nullptr;
    static inline QString s_messages;
};

TEST_F(ServiceConfigTest, FeedPasswordAppearsInNoMessageAndNoOutput)
{
    const QString password = QStringLiteral("Zq7-fence-41x");
    const QString proxyPassword = QStringLiteral("Pq9-gate-02y");
    qputenv("QUARRIN_FEED_USER", "club");
    qputenv("QUARRIN_FEED_PASSWORD", password.toUtf8());
    {
        QFile f(path("HTTPCtrl.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Proxy Info]\r\nServer=127.0.0.1\r\nPort=" + QByteArray::number(SampleService::unusedPort()) +
                "\r\nLogin=ann\r\nPassword=" + proxyPassword.toUtf8() + "\r\n");
    }
    // The service expects a different password, so requests carrying the overridden one are
    // refused. That produces the 403 case below.
    SampleService service({"--feed-user", "club", "--feed-password", "other"});
    ASSERT_TRUE(service.isRunning());
    RecordingNotifier notifier;
    clsHTTP http;
    // A short watchdog keeps the silent-server cases from stalling the test.
    http.setWatchdogInterval(300);

    // Credentials go in the query string, so any logged or reported URL would expose the password.
    // That is exactly what the test looks for.
    auto feedUrl = [&](const QString &host) {
        QUrlQuery q;
        q.addQueryItem("username", ServiceConfig::feedUser());
        q.addQueryItem("password", ServiceConfig::feedPassword());
        q.addQueryItem("ticker", "BRLW");
        return QStringLiteral("http://") + host + "/datafeed/download.aspx?" + q.toString(QUrl::FullyEncoded);
    };

    // Capture starts only after setup, so only output from the requests is searched.
    OutputCapture capture;
    // Through a proxy that refuses, then directly: refused, denied, error, silent, closed.
    EXPECT_EQ(http.requestPageFromURL(feedUrl(service.hostPort()), DownloadBound::Record), QString());
    {
        QFile f(path("HTTPCtrl.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Proxy Info]\r\nServer=\r\n");
    }
    // Nothing listens on this port, so the direct connection is refused.
    EXPECT_EQ(http.requestPageFromURL(feedUrl(QStringLiteral("127.0.0.1:%1").arg(SampleService::unusedPort())),
                                      DownloadBound::Record),
              QString());
    EXPECT_EQ(http.requestPageFromURL(feedUrl(service.hostPort()), DownloadBound::Record), QString()); // 403
    for (const char *mode : {"error", "silent", "close"}) {
        service.setMode(mode);
        EXPECT_EQ(http.requestPageFromURL(feedUrl(service.hostPort()), DownloadBound::Record), QString());
        EXPECT_FALSE(http.requestFileFromURL(feedUrl(service.hostPort()), path("record.txt"), DownloadBound::Record));
    }
    // Output is restored before the expectations run, so failure reports reach the real terminal
    // rather than the capture.
    const QString output = capture.finish();

    EXPECT_FALSE(output.contains(password)) << "printed";
    EXPECT_FALSE(output.contains(proxyPassword)) << "printed";
    for (const auto &shown : notifier.shown) {
        EXPECT_FALSE(shown.text.contains(password) || shown.title.contains(password));
        EXPECT_FALSE(shown.text.contains(proxyPassword) || shown.title.contains(proxyPassword));
    }
    // The requests did carry it: the test would prove nothing otherwise.
    bool sent = false;
    // This proves the password really travelled in a request. Otherwise its absence from output
    // would show nothing.
    for (const auto &r : service.requests())
        sent = sent || r.target.contains(password);
    EXPECT_TRUE(sent);
}

} // namespace
