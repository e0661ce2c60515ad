// The worksheet window and the print options with the pages as they are
// drawn: a switch of side up to the drawn page, and both sides printed to a
// PDF file. Each once as the first of the run and then warm.
#include "PageBox.h"
#include "StudyFixture.h"
#include "WorksheetDrawing.h"
#include "clsCompany.h"
#include "clsQNSW.h"
#include "frmPrint.h"
#include "frmView.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

struct Study {
    Study()
    {
        qputenv("QUARRIN_HOME", home.path().toUtf8());
        clsQNSW::setAdvancedModeSource([] { return true; });
        // As the program's start does while its splash shows.
        frmPrint::warmUp();
        company = loadStudyFixture(studyCaseFolder("normal"));
        sheet.setCompany(company.get());
        QPrinter &printer = frmPrint::printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(home.filePath(QStringLiteral("worksheet.pdf")));
    }
    QTemporaryDir home;
    std::unique_ptr<clsCompany> company;
    clsQNSW sheet;
};

Study &study()
{
    // Before the worksheet is made, which takes its chart grid from the drawing.
    WorksheetDrawing::install();
    static Study s;
    return s;
}

// The window at its designed size, showing the front.
struct View {
    View()
    {
        window.initialize(QStringLiteral("FRONT"), &study().sheet);
        window.show();
    }
    ~View() { window.reject(); }
    void switchSide()
    {
        window.setSide(window.side() == 0 ? 1 : 0);
        benchmark::DoNotOptimize(window.picCanvas()->surface().image().constBits());
    }
    frmView window;
};

void sideSwitches(benchmark::State &state)
{
    View view;
    for (auto _ : state)
        view.switchSide();
}

void bothSidesToPdf(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        frmPrint options;
        options.qnsw = &study().sheet;
        state.ResumeTiming();
        options.printWorksheet();
    }
}

void BM_SideSwitchFirst(benchmark::State &state)
{
    sideSwitches(state);
}

void BM_SideSwitch(benchmark::State &state)
{
    sideSwitches(state);
}

void BM_BothSidesToPdfFirst(benchmark::State &state)
{
    bothSidesToPdf(state);
}

void BM_BothSidesToPdf(benchmark::State &state)
{
    bothSidesToPdf(state);
}

} // namespace

// The first of each runs before anything else has drawn or printed in the run.
BENCHMARK(BM_SideSwitchFirst)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_BothSidesToPdfFirst)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
BENCHMARK(BM_SideSwitch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothSidesToPdf)->Unit(benchmark::kMillisecond);
