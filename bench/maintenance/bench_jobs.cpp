// The maintenance list over 50 saved companies: its opening; its update of
// every company from the sample data service, run through the status window as
// the user starts it; and the same update cancelled at the 25th company, timed
// from the click to the closed window against the time one company takes.
#include "ConnectionCheck.h"
#include "DataSourceStore.h"
#include "FrameUi.h"
#include "LongJobs.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsEvent.h"
#include "clsEventMgr.h"
#include "clsLibMgr.h"
#include "clsQNSW.h"
#include "clsWebResourceMgr.h"
#include "frmMaintenance.h"
#include "frmStatus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

constexpr int kCompanies = 50;
constexpr int kCancelAt = 25;

// The sample companies, copied under new tickers until there are kCompanies.
QString writeCompanies(const QString &folder)
{
    QFile in(QFileInfo(QStringLiteral(QUARRIN_SAMPLE_SERVICE)).absolutePath() + QStringLiteral("/sample-data.json"));
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    QJsonObject data = QJsonDocument::fromJson(in.readAll()).object();
    const QJsonArray samples = data.value(QStringLiteral("companies")).toArray();
    QJsonArray companies;
    for (int i = 0; i < kCompanies; ++i) {
        QJsonObject c = samples.at(i % samples.size()).toObject();
        c[QStringLiteral("ticker")] = QStringLiteral("BN%1").arg(i, 2, 10, QLatin1Char('0'));
        c[QStringLiteral("name")] = QStringLiteral("Bench Company %1").arg(i, 2, 10, QLatin1Char('0'));
        companies.append(c);
    }
    data[QStringLiteral("companies")] = companies;
    const QString file = folder + QStringLiteral("/bench-data.json");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QString();
    out.write(QJsonDocument(data).toJson());
    return file;
}

// The sample service on a free loopback port; its port, or 0.
quint16 startService(QProcess &service, const QString &dataFile)
{
    service.setProgram(QStringLiteral(QUARRIN_PYTHON3));
    service.setArguments({QStringLiteral(QUARRIN_SAMPLE_SERVICE), QStringLiteral("--port"), QStringLiteral("0"),
                          QStringLiteral("--data"), dataFile});
    service.start();
    if (!service.waitForStarted(10000))
        return 0;
    QByteArray line;
    while (!line.startsWith("READY") && service.waitForReadyRead(10000))
        line = service.readLine().trimmed();
    return line.startsWith("READY ") ? line.mid(6).toUShort() : 0;
}

struct Run {
    double seconds = 0;
    double cancelToClose = -1; // seconds from the Cancel click to the closed window
    int companies = 0;         // companies begun
};

// One update of every saved company through the status window; Cancel
// clicked once the status window shows the company `cancelAt` (0: never).
Run updateAll(int cancelAt)
{
    frmMaintenance form;
    form.show();
    form.selectAllRows(-1);
    Run run;
    QElapsedTimer clock;
    QElapsedTimer sinceCancel;
    // The job's own status event, from the registry by its name.
    const QString name = QStringLiteral("UpdateCompanies");
    std::shared_ptr<clsEvent> status = theEventMgr->GetEventHandleFromId(name);
    QObject::connect(status.get(), &clsEvent::notification, [&](const QString &tag) {
        if (tag != QLatin1String("UpdateText"))
            return;
        ++run.companies;
        auto *window = qobject_cast<frmStatus *>(QApplication::activeModalWidget());
        if (window && run.companies == 1)
            QObject::connect(window, &QDialog::finished, [&] {
                if (sinceCancel.isValid())
                    run.cancelToClose = sinceCancel.nsecsElapsed() / 1e9;
            });
        if (cancelAt > 0 && run.companies == cancelAt && window && window->cancelEnabled()) {
            QLabel *cancel = window->picCancel();
            const QPointF at(cancel->width() / 2.0, cancel->height() / 2.0);
            QMouseEvent press(QEvent::MouseButtonPress, at, cancel->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, cancel->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            sinceCancel.start();
            QApplication::sendEvent(cancel, &press);
            QApplication::sendEvent(cancel, &release);
        }
    });
    clock.start();
    LongJobs::updateCompanies(form);
    run.seconds = clock.nsecsElapsed() / 1e9;
    status->disconnect();
    status.reset();
    theEventMgr->Release(name);
    return run;
}

// The list opened over the library, painted and closed.
void openList()
{
    frmMaintenance form;
    form.show();
    benchmark::DoNotOptimize(form.grab());
    form.close();
}

void BM_OpenMaintenanceList(benchmark::State &state)
{
    for (auto _ : state)
        openList();
}
BENCHMARK(BM_OpenMaintenanceList)->Unit(benchmark::kMillisecond);

void BM_UpdateFiftyCompanies(benchmark::State &state)
{
    Run run;
    for (auto _ : state) {
        run = updateAll(0);
        state.SetIterationTime(run.seconds);
    }
    state.counters["companies"] = run.companies;
    state.counters["ms_per_company"] = run.seconds * 1000 / kCompanies;
}
BENCHMARK(BM_UpdateFiftyCompanies)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_CancelAtTheTwentyFifth(benchmark::State &state)
{
    Run run;
    for (auto _ : state) {
        run = updateAll(kCancelAt);
        state.SetIterationTime(run.cancelToClose);
    }
    state.counters["companies"] = run.companies;
    state.counters["ms_per_company"] = run.seconds * 1000 / std::max(run.companies, 1);
}
BENCHMARK(BM_CancelAtTheTwentyFifth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUARRIN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    // Blocking work holds the windows, and companies come and go through the
    // data source, as in the program.
    FrameUi::install();
    DataSourceStore::install();

    QProcess service;
    const quint16 port = startService(service, writeCompanies(home.path()));
    if (port == 0) {
        std::fprintf(stderr, "the sample service did not start\n");
        return 1;
    }
    const QByteArray host = "127.0.0.1:" + QByteArray::number(port);
    for (const char *v : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST"})
        qputenv(v, host);

    ConnectionCheck::setDefaultTiming({10, 2000, 2000});
    clsEventMgr events;
    theEventMgr = &events;
    clsWebResourceMgr web;
    web.bind();
    clsLibMgr lib;
    if (!lib.LibOpenInitialDBFromAppPath())
        return 1;
    theLibMgr = &lib;
    clsCompanies companies;
    companies.bind();
    if (!web.isConnected())
        return 1;
    for (int i = 0; i < kCompanies; ++i) {
        auto company = companies.getCompanyFromWebByTicker(QStringLiteral("BN%1").arg(i, 2, 10, QLatin1Char('0')));
        if (!company)
            return 1;
        clsQNSW sheet;
        sheet.setCompany(company.get());
        company->Save();
    }

    QElapsedTimer first;
    first.start();
    openList();
    std::printf("first opening of the maintenance list (%d companies): %.1f ms\n", kCompanies,
                first.nsecsElapsed() / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    theLibMgr = nullptr;
    lib.close();
    theEventMgr = nullptr;
    service.kill();
    service.waitForFinished();
    return 0;
}
