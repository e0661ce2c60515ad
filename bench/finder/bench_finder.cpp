// The finder database's online update: a generated log of 50,000 companies
// applied to the empty database (backup included), and beside it the archive
// downloaded from a loopback server and the log taken out of it.
#include "AppPaths.h"
#include "Notifier.h"
#include "UpdateArchive.h"
#include "clsCompanyDBMgr.h"
#include "clsUpdateCompDB.h"
#include "clsWebResourceMgr.h"

#include <QApplication>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>
#include <zip.h>

namespace
{

constexpr int kCompanies = 50000;

class QuietNotifier : public Notifier
{
  public:
    MsgResult show(const QString &, const QString &, MsgIcon, MsgButtons) override { return MsgResult::Ok; }
};

// One section: a deletion list, then the additions, names of two to five
// words over 160 industries.
QByteArray generatedLog()
{
    static const char *const words[] = {"American", "First",   "National", "Pacific",  "Global",   "Systems",
                                        "Holdings", "Group",   "Bancorp",  "Energy",   "Foods",    "Industries",
                                        "Capital",  "Medical", "Software", "Partners", "Trust",    "Resources",
                                        "United",   "Western", "Northern", "Devices",  "Networks", "Brands"};
    constexpr int nWords = sizeof words / sizeof *words;
    static const char *const exchanges[] = {"NYSE", "NASDAQ", "AMEX"};
    // The log begins with a version line and one D line of 200 quoted tickers GONE0 to GONE199,
    // separated by commas.
    QByteArray log = "V4.3\r\nD";
    for (int i = 0; i < 200; ++i)
        log += (i ? ",'GONE" : "'GONE") + QByteArray::number(i) + "'";
    log += "\r\n";
    for (int i = 0; i < kCompanies; ++i) {
        // Each addition is A plus the ticker, then name, exchange and industry, separated by 0x80
        // bytes; i = 5 gives T5, 2 + 5%4 = 3 words at indices 35%24 = 11, 48%24 = 0 and 61%24 = 13
        // (Industries American Medical), exchange 5%3 = 2 (AMEX) and industry group 5.
        log += 'A' + QByteArray("T") + QByteArray::number(i) + '\x80';
        const int n = 2 + i % 4;
        for (int w = 0; w < n; ++w)
            log += QByteArray(w ? " " : "") + words[(i * 7 + w * 13) % nWords];
        log += QByteArray("\x80") + exchanges[i % 3] + '\x80' + "Industry group number " + QByteArray::number(i % 160) +
               "\r\n";
    }
    return log;
}

// Writes the log as company.log into a zip file at the given path and returns that file's bytes;
// it throws when the archive cannot be opened or closed.
QByteArray zipped(const QByteArray &log, const QString &file)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        throw std::runtime_error("zip_open");
    // With freep set to 0, libzip neither copies nor frees the buffer and reads it at zip_close,
    // so log must stay alive until then.
    zip_source_t *src = zip_source_buffer(z, log.constData(), log.size(), 0);
    zip_file_add(z, "company.log", src, 0);
    if (zip_close(z) != 0)
        throw std::runtime_error("zip_close");
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Throws both when the file cannot be opened and when fewer bytes than given are written.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("write");
}

// Points QUARRIN_HOME at a fresh temporary directory and silences messages; the directory is
// removed when the object is destroyed.
struct DataFolder {
    QTemporaryDir dir;
    QuietNotifier quiet;
    DataFolder()
    {
        qputenv("QUARRIN_HOME", dir.path().toUtf8());
        Msg::setNotifier(&quiet);
    }
    // The destructor body runs before the members are destroyed, so the notifier is removed while
    // quiet still exists.
    ~DataFolder() { Msg::setNotifier(nullptr); }
};

void BM_ApplyFiftyThousandCompanies(benchmark::State &state)
{
    const QByteArray log = generatedLog();
    for (auto _ : state) {
        // Only applyUpdateLog is timed; writing the log, installing the seed database and building
        // the updater happen with timing paused.
        state.PauseTiming();
        auto folder = std::make_unique<DataFolder>();
        writeFile(AppPaths::file("company.log"), log);
        clsCompanyDBMgr::installSeed(clsCompanyDBMgr::databasePath());
        clsUpdateCompDB update;
        state.ResumeTiming();
        if (!update.applyUpdateLog())
            throw std::runtime_error(update.logText().toStdString());
        state.PauseTiming();
        // Deleting the folder is kept out of the timing as well.
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["log_MiB"] = log.size() / (1024.0 * 1024.0);
}
BENCHMARK(BM_ApplyFiftyThousandCompanies)->Unit(benchmark::kMillisecond)->UseRealTime();

// Answers every request with the archive, on the thread that waits for it
// (the client keeps dispatching events while it waits).
class ArchiveServer : public QTcpServer
{
  public:
    // Port 0 lets the system choose a free port, which the client reads back through serverPort.
    explicit ArchiveServer(QByteArray body) : m_body(std::move(body))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // The loop drains every pending connection, since one signal may stand for several.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // Bytes are gathered per socket until the blank line that ends the request
                    // headers arrives, so a request split over reads is answered once.
                    m_request[s] += s->readAll();
                    if (!m_request[s].contains("\r\n\r\n"))
                        return;
                    // The entry is dropped before the reply is written, so the map holds only
                    // sockets still reading a request.
                    m_request.remove(s);
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\nContent-Length: " +
                             QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
                    s->write(m_body);
                    s->disconnectFromHost();
                });
                // Each socket deletes itself after the server closes it.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }

  private:
    QByteArray m_body;
    QHash<QTcpSocket *, QByteArray> m_request;
};

void BM_DownloadArchive(benchmark::State &state)
{
    DataFolder folder;
    const QByteArray archive = zipped(generatedLog(), folder.dir.path() + "/source.zip");
    ArchiveServer server(archive);
    clsWebResourceMgr web;
    // The server answers any path with the same archive, so only the port in this URL matters.
    const QString url =
        QStringLiteral("http://127.0.0.1:%1/updates/ZAVO/companydb/company.zip").arg(server.serverPort());
    for (auto _ : state)
        if (!web.requestFileFromURL(url, AppPaths::file("Company.zip"), clsUpdateCompDB::kArchiveBounds))
            throw std::runtime_error("download");
    state.counters["archive_MiB"] = archive.size() / (1024.0 * 1024.0);
}
BENCHMARK(BM_DownloadArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnpackArchive(benchmark::State &state)
{
    DataFolder folder;
    // The archive is written once; each round extracts the log from it again.
    zipped(generatedLog(), AppPaths::file("Company.zip"));
    for (auto _ : state)
        if (!UpdateArchive::extractLog(AppPaths::file("Company.zip"), AppPaths::file("company.log")).ok)
            throw std::runtime_error("unpack");
}
BENCHMARK(BM_UnpackArchive)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
