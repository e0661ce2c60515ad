// The judgment screen: opening it on the growth page to its first paint, and
// an estimate typed into a growth box and committed with Enter, through the
// study's recalculation and the view data written to the chart redrawn on the
// screen (the main window's page, which also follows, is left out).
#include "FixtureCompanies.h"
#include "WorksheetDrawing.h"
#include "clsQNSW.h"
#include "frmJudgment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace
{

struct Study {
    Study()
    {
        Fixtures::sample().fillAsLoaded(company);
        worksheet.setWritesViewData(true);
        worksheet.setCompany(&company);
    }
    clsCompany company;
    clsQNSW worksheet;
};

Study &study()
{
    static Study s;
    return s;
}

void openOnce()
{
    frmJudgment screen;
    screen.Register(&study().worksheet);
    screen.show();
    benchmark::DoNotOptimize(screen.grab());
    screen.close();
}

void BM_OpenAtGrowth(benchmark::State &state)
{
    for (auto _ : state)
        openOnce();
}
BENCHMARK(BM_OpenAtGrowth)->Unit(benchmark::kMillisecond);

void BM_EnterInGrowthBox(benchmark::State &state)
{
    frmJudgment screen;
    screen.Register(&study().worksheet);
    screen.show();
    auto *box = screen.findChild<QLineEdit *>(QStringLiteral("txtEst(1)"));
    auto *chart = screen.findChild<QWidget *>(QStringLiteral("picLogGraph"));
    int views = 0;
    const QMetaObject::Connection counting =
        QObject::connect(&study().worksheet, &clsQNSW::dataChanged, [&views] { ++views; });
    bool odd = false;
    for (auto _ : state) {
        box->setText(odd ? QStringLiteral("11.5") : QStringLiteral("8.5"));
        odd = !odd;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &enter);
        chart->repaint();
    }
    screen.close();
    QObject::disconnect(counting);
    if (views != state.iterations())
        state.SkipWithError("an Enter did not recalculate the study once");
}
BENCHMARK(BM_EnterInGrowthBox)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUARRIN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    WorksheetDrawing::install();
    study();
    // The first opening in the process: pictures decoded, fonts loaded.
    QElapsedTimer t;
    t.start();
    openOnce();
    std::printf("first opening of the judgment screen: %.1f ms\n", t.nsecsElapsed() / 1e6);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
