// The recalculation chain: one judgment change of a full company, with and
// without the view-data script, and a reset with all its events.
#include "StudyFixture.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// The normal fixture company with a bound worksheet, in a data folder of its own.
struct Study {
    explicit Study(bool writesViewData)
    {
        qputenv("QUARRIN_HOME", home.path().toUtf8());
        company = loadStudyFixture(studyCaseFolder("normal"));
        sheet.setWritesViewData(writesViewData);
        sheet.setCompany(company.get());
    }
    QTemporaryDir home;
    std::unique_ptr<clsCompany> company;
    clsQNSW sheet;
};

// Each iteration moves the forecast high P/E, so every run changes the
// figures and, with the switch on, rewrites the script and the pictures.
void judgmentChange(benchmark::State &state, bool writesViewData)
{
    Study study(writesViewData);
    float pe = 18;
    for (auto _ : state) {
        pe = pe < 25 ? pe + 0.1f : 18;
        study.company->setForcastHighPe(pe);
        benchmark::DoNotOptimize(study.sheet.buyPrice);
    }
}

void BM_JudgmentChangeWithoutFile(benchmark::State &state)
{
    judgmentChange(state, false);
}

void BM_JudgmentChangeWithFile(benchmark::State &state)
{
    judgmentChange(state, true);
}

// resetJudgment raises 39 JudgmentChanged; a growth outlier mark is set
// again before each, so the first events change the figures.
void BM_ResetWithAllEvents(benchmark::State &state)
{
    Study study(true);
    int recalculations = 0;
    QObject::connect(&study.sheet, &clsQNSW::dataChanged, [&] { ++recalculations; });
    for (auto _ : state) {
        state.PauseTiming();
        study.company->setOutlier(4, 1, -1);
        recalculations = 0;
        state.ResumeTiming();
        study.company->resetJudgment();
    }
    state.counters["recalculations"] = recalculations;
}

} // namespace

BENCHMARK(BM_JudgmentChangeWithoutFile);
BENCHMARK(BM_JudgmentChangeWithFile);
BENCHMARK(BM_ResetWithAllEvents);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
