// The judgment wizard on a worksheet of its own, with its browser: opening at
// page 1 to its first paint; showing the growth page (page render, chart);
// an answer there (two recalculations, each rendering the page again, and the
// projection drawn); and the P/E page's answer (one recalculation, its chart).
#include "FrameUi.h"
#include "StudyFixture.h"
#include "SurfaceFonts.h"
#include "WorksheetDrawing.h"
#include "clsCompany.h"
#include "clsQNSW.h"
#include "clsViewMgr.h"
#include "frmJudgementWiz.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace
{

// A wizard on the golden "normal" company, shown.
struct Opened {
    Opened() : company(loadStudyFixture(studyCaseFolder("normal")))
    {
        sheet.setWritesViewData(true);
        sheet.setCompany(company.get());
        wizard.setQnsw(&sheet);
        wizard.show();
        benchmark::DoNotOptimize(wizard.grab());
    }
    std::unique_ptr<clsCompany> company;
    clsQNSW sheet;
    frmJudgementWiz wizard;
};

void BM_OpenWizard(benchmark::State &state)
{
    for (auto _ : state) {
        Opened opened;
        opened.wizard.close();
    }
}
BENCHMARK(BM_OpenWizard)->Unit(benchmark::kMillisecond);

void BM_ShowGrowthPage(benchmark::State &state)
{
    Opened opened;
    for (auto _ : state) {
        opened.wizard.showPage(4);
        benchmark::DoNotOptimize(opened.wizard.grab());
    }
}
BENCHMARK(BM_ShowGrowthPage)->Unit(benchmark::kMillisecond);

// Two options of a page in turn, so that every click writes.
void answerInTurn(benchmark::State &state, int16_t page, int first, int second)
{
    Opened opened;
    opened.wizard.showPage(page);
    int option = first;
    for (auto _ : state) {
        option = option == first ? second : first;
        opened.wizard.rQuestion(option)->click();
        benchmark::DoNotOptimize(opened.wizard.grab());
    }
}

void BM_AnswerGrowth(benchmark::State &state)
{
    answerInTurn(state, 4, 6, 7);
}
BENCHMARK(BM_AnswerGrowth)->Unit(benchmark::kMillisecond);

void BM_AnswerHighPE(benchmark::State &state)
{
    answerInTurn(state, 6, 13, 14);
}
BENCHMARK(BM_AnswerHighPE)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUARRIN_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    FrameUi::install();
    SurfaceFonts::registerSubstitutes();
    WorksheetDrawing::install();
    clsViewMgr views(nullptr);
    views.bind();
    {
        // The first opening in the process: pictures decoded, fonts loaded.
        QElapsedTimer t;
        t.start();
        Opened opened;
        std::printf("first opening of the wizard: %.1f ms\n", t.nsecsElapsed() / 1e6);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
