/*
 * Sets up retrieval tests against the sample data service, started on loopback with a feed account
 * required. Its host is put into the environment, and a new web manager is bound as the program
 * binds it. restartService can rewrite the sample data through a callback before starting the
 * service again. goOffline and goOnline switch the hosts between an unused port and the service.
 * MadeRequests counts each request by URL path before passing it on to the network. TearDown drops
 * the web manager, then the service, then the variables.
 */
#include "RetrieveSupport.h"

#include "ConnectionCheck.h"
#include "clsHTTP.h"
#include "clsWebResourceMgr.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QUrl>

const QString WebFixture::kFeedUser = QStringLiteral("club member");
const QString WebFixture::kFeedPassword = QStringLiteral("p&ss=w/rd?#1");

namespace
{

// Reads the JSON beside the sample service's executable; an unreadable file gives an empty object,
// and sampleTickers then gives an empty list.
QJsonObject sampleData()
{
    QFile f(QFileInfo(QStringLiteral(QUARRIN_SAMPLE_SERVICE)).absolutePath() + QStringLiteral("/sample-data.json"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

QNetworkReply *MadeRequests::createRequest(Operation op, const QNetworkRequest &request, QIODevice *data)
{
    // Counted before the answer exists, so a request that fails still counts; the key is the path
    // alone, without the query.
    ++m_made[request.url().path()];
    return answer(op, request, data);
}

QNetworkReply *MadeRequests::answer(Operation op, const QNetworkRequest &request, QIODevice *data)
{
    return QNetworkAccessManager::createRequest(op, request, data);
}

MadeRequests *WebFixture::countRequests(MadeRequests *access)
{
    // The access object is handed over to the web manager's HTTP client, which takes it over, as
    // the header says.
    if (!access)
        access = new MadeRequests;
    web->http().setNetworkAccess(access);
    return access;
}

QStringList sampleTickers()
{
    QStringList out;
    for (const auto &c : sampleData().value(QStringLiteral("companies")).toArray())
        out << c.toObject().value(QStringLiteral("ticker")).toString();
    return out;
}

void WebFixture::SetUp()
{
    DataDirTest::SetUp();
    // Called with no edit, so the service runs on its own sample data; the hosts and the account
    // are in the environment before the web manager is made.
    restartService(nullptr);
    qputenv("QUARRIN_FEED_USER", kFeedUser.toUtf8());
    qputenv("QUARRIN_FEED_PASSWORD", kFeedPassword.toUtf8());
    ConnectionCheck::setDefaultTiming({10, 2000, 2000});
    renewWeb();
    web->http().setWatchdogInterval(500);
}

void WebFixture::renewWeb()
{
    // The run's goes first, so that nothing bound stays behind to the last one.
    web.reset();
    web = std::make_unique<clsWebResourceMgr>();
    web->bind();
}

void WebFixture::TearDown()
{
    // The web manager goes before the service it talks to.
    web.reset();
    service.reset();
    for (const char *v : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST", "QUARRIN_FEED_USER",
                          "QUARRIN_FEED_PASSWORD"})
        qunsetenv(v);
    DataDirTest::TearDown();
}

void WebFixture::restartService(const std::function<void(QJsonObject &data)> &edit)
{
    QStringList args{QStringLiteral("--feed-user"), kFeedUser, QStringLiteral("--feed-password"), kFeedPassword};
    if (edit) {
        QJsonObject data = sampleData();
        edit(data);
        // The edited data goes into the test's data folder and reaches the service through --data.
        const QString file = path(QStringLiteral("sample-data.json"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(data).toJson());
        f.close();
        args << QStringLiteral("--data") << file;
    }
    // The running service is stopped before the new one starts.
    service.reset();
    service = std::make_unique<SampleService>(args);
    ASSERT_TRUE(service->isRunning());
    pointAt(service->hostPort());
}

void WebFixture::pointAt(const QString &hostPort)
{
    qputenv("QUARRIN_SERVICE_HOST", hostPort.toUtf8());
    qputenv("QUARRIN_FEED_HOST", hostPort.toUtf8());
    qputenv("QUARRIN_QUOTE_HOST", hostPort.toUtf8());
}

void WebFixture::goOffline()
{
    // Nothing listens on that port, so every request fails to connect.
    pointAt(QStringLiteral("127.0.0.1:%1").arg(SampleService::unusedPort()));
}

void WebFixture::goOnline()
{
    pointAt(service->hostPort());
}

QStringList WebFixture::requestsTo(const QString &path) const
{
    QStringList out;
    // Targets carry the query too; only the start is matched, ignoring case.
    for (const auto &r : service->requests())
        if (r.target.startsWith(path, Qt::CaseInsensitive))
            out << r.target;
    return out;
}

QStringList WebFixture::messages() const
{
    QStringList out;
    for (const auto &m : notes.shown)
        out << m.title + QStringLiteral(": ") + m.text;
    return out;
}
