/*
 * Runs the Python sample service as a child process for tests. The constructor starts it on port 0
 * and reads its output until a "READY <port>" line gives the chosen port. Tests then steer it with
 * GET requests to /_control paths, sent over a raw socket: setting a mode, reading the log of
 * requests it received as JSON, and clearing that log. SampleServiceTest shares one service across
 * a suite and resets its mode and log before each test.
 */
#include "SampleService.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

namespace
{

constexpr int kWaitMs = 60000; // generous: a loaded machine starts python slowly

} // namespace

// The name is matched without regard to letter case and the first match wins. An empty string is
// returned when no header matches.
QString SampleService::Request::header(const QString &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return QString();
}

SampleService::SampleService(const QStringList &arguments) : m_process(std::make_unique<QProcess>())
{
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 leaves the choice of a free port to the service; the caller's arguments are appended
    // after it.
    m_process->start(
        QStringLiteral(QUARRIN_PYTHON3),
        QStringList{QStringLiteral(QUARRIN_SAMPLE_SERVICE), QStringLiteral("--port"), QStringLiteral("0")} + arguments);
    // A process that does not start leaves the constructor before any port is read.
    if (!m_process->waitForStarted(kWaitMs))
        return;
    QElapsedTimer clock;
    clock.start();
    // The wait shrinks by the time already spent, so the whole search is bounded by kWaitMs. Lines
    // other than READY are skipped; for "READY 43121", mid(6) gives 43121.
    while (clock.elapsed() < kWaitMs) {
        if (!m_process->canReadLine() && !m_process->waitForReadyRead(kWaitMs - clock.elapsed()))
            break;
        while (m_process->canReadLine()) {
            const QByteArray line = m_process->readLine().trimmed();
            if (line.startsWith("READY ")) {
                m_port = static_cast<quint16>(line.mid(6).toUInt());
                return;
            }
        }
    }
}

SampleService::~SampleService()
{
    // Waiting after the kill lets the child finish before the QProcess is destroyed.
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(kWaitMs);
    }
}

QString SampleService::hostPort() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

QString SampleService::url(const QString &path) const
{
    return QStringLiteral("http://") + hostPort() + path;
}

bool SampleService::setMode(const QString &mode, int count, double delaySeconds, int status, const QString &pathEnd,
                            double sizeMB)
{
    // `pathEnd` is percent-encoded so that characters such as "/" or "&" cannot split the query;
    // "a/b" is sent as "a%2Fb".
    QString query = QStringLiteral("/_control?mode=%1&count=%2&delay=%3&status=%4&path=%5")
                        .arg(mode)
                        .arg(count)
                        .arg(delaySeconds)
                        .arg(status)
                        .arg(QString::fromLatin1(QUrl::toPercentEncoding(pathEnd)));
    // The size is sent only when it is positive.
    if (sizeMB > 0)
        query += QStringLiteral("&size=%1").arg(sizeMB);
    return control(query) == "OK";
}

QList<SampleService::Request> SampleService::requests() const
{
    QList<Request> out;
    // A reply that is not a JSON array gives an empty array, and so an empty list.
    const QJsonArray all = QJsonDocument::fromJson(control(QStringLiteral("/_control/requests"))).array();
    for (const QJsonValue &v : all) {
        const QJsonObject o = v.toObject();
        Request r{o.value("method").toString(), o.value("target").toString(), {}};
        for (const QJsonValue &h : o.value("headers").toArray())
            r.headers.append({h.toArray().at(0).toString(), h.toArray().at(1).toString()});
        out.append(r);
    }
    return out;
}

bool SampleService::clearRequests()
{
    return control(QStringLiteral("/_control/clear")) == "OK";
}

quint16 SampleService::unusedPort()
{
    QTcpServer probe;
    // Returns 0 when listening fails. The port is known to be free only at the moment the probe
    // closes.
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The body of a control request, sent over a plain socket so that no state of
// the code under test is touched.
QByteArray SampleService::control(const QString &pathAndQuery) const
{
    if (!isRunning())
        return QByteArray();
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, m_port);
    if (!socket.waitForConnected(kWaitMs))
        return QByteArray();
    // HTTP/1.0 makes the server close the connection after its reply. The loop reads until that
    // close, and the last readAll collects bytes that arrived with it.
    socket.write("GET " + pathAndQuery.toLatin1() + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n");
    QByteArray answer;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(kWaitMs))
        answer += socket.readAll();
    answer += socket.readAll();
    // The body starts after the first blank line. An answer without one, including an empty
    // answer, gives an empty body.
    const qsizetype body = answer.indexOf("\r\n\r\n");
    return body < 0 ? QByteArray() : answer.mid(body + 4);
}

void SampleServiceTest::SetUpTestSuite()
{
    // One service is started for the whole suite and is shared by all of its tests.
    s_service = new SampleService;
}

void SampleServiceTest::TearDownTestSuite()
{
    delete s_service;
    s_service = nullptr;
}

void SampleServiceTest::SetUp()
{
    DataDirTest::SetUp();
    // The mode is reset and the request log is cleared so that nothing set or sent by an earlier
    // test carries over.
    ASSERT_TRUE(s_service->isRunning());
    ASSERT_TRUE(s_service->setMode("normal"));
    ASSERT_TRUE(s_service->clearRequests());
}
