// Start-up to the main window and shutdown, splash time left out. Offline: the
// data-service host refuses at once, so the figure is the program's own work.
#include "ConnectionCheck.h"
#include "Module1Main.h"
#include "StartWiring.h"
#include "WindowBenchMain.h"
#include "frmQuarrin.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

void startOnce()
{
    if (!Module1::Main())
        throw std::runtime_error("start ended early");
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = qobject_cast<frmQuarrin *>(w); main && main->isVisible())
            main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void setUp()
{
    StartWiring::installLayers();
    StartWiring::installObjectWiring();
    Module1::StartHooks hooks;
    hooks.twipsPerPixel = [] { return 15; };
    hooks.splashMilliseconds = 0;
    Module1::setStartHooks(hooks);
    ConnectionCheck::setDefaultTiming({0, 2000, 2000});
    for (const char *name : {"QUARRIN_SERVICE_HOST", "QUARRIN_FEED_HOST", "QUARRIN_QUOTE_HOST"})
        qputenv(name, "127.0.0.1:1");
}

// A new user's first start: the library is installed from its seed and upgraded.
void BM_FirstStart(benchmark::State &state)
{
    setUp();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        qputenv("QUARRIN_HOME", dir.path().toUtf8());
        state.ResumeTiming();
        startOnce();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

// Every later start: the library is there and up to date.
void BM_LaterStart(benchmark::State &state)
{
    setUp();
    QTemporaryDir dir;
    qputenv("QUARRIN_HOME", dir.path().toUtf8());
    startOnce();
    for (auto _ : state)
        startOnce();
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv);
}
