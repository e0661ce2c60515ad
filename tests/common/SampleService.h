#pragma once

#include "TestSupport.h"

#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

// The sample data service of tools/sample-service, started on a free loopback
// port for one test and stopped with it (it also ends by itself when the test
// program goes away).
class SampleService
{
  public:
    struct Request {
        QString method;
        QString target;
        QList<QPair<QString, QString>> headers;
        // The value of the named header (any letter case); a null string when absent.
        QString header(const QString &name) const;
    };

    // `arguments` are passed on to the service (for example --feed-user).
    explicit SampleService(const QStringList &arguments = {});
    ~SampleService();
    SampleService(const SampleService &) = delete;
    SampleService &operator=(const SampleService &) = delete;

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "127.0.0.1:<port>"
    QString hostPort() const;
    // "http://127.0.0.1:<port>" followed by `path`.
    QString url(const QString &path) const;

    // A fault for the next `count` requests (0: until changed): "slow", "stall",
    // "cut", "drip", "huge", "silent", "error", "empty", "garbage", "close",
    // "to-close", "to-close-cut", "chunked", "chunked-cut", "gzip", "gzip-cut",
    // "deflate", "deflate-cut" (the service's --help tells each), or "normal"
    // to end it. With `pathEnd`, only requests whose path ends so meet it;
    // `sizeMB` is what "huge" sends after the answer (0: its default).
    bool setMode(const QString &mode, int count = 0, double delaySeconds = 0, int status = 0,
                 const QString &pathEnd = QString(), double sizeMB = 0);
    // Every request the service received, oldest first (control requests aside).
    QList<Request> requests() const;
    bool clearRequests();

    // A loopback port on which nothing listens.
    static quint16 unusedPort();

  private:
    QByteArray control(const QString &pathAndQuery) const;

    std::unique_ptr<QProcess> m_process;
    quint16 m_port = 0;
};

// A fresh data folder for each test and one sample service for the whole
// suite, answering normally and with no requests recorded when a test begins.
class SampleServiceTest : public DataDirTest
{
  protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    static SampleService &service() { return *s_service; }

  private:
    static inline SampleService *s_service = nullptr;
};
