// The front page as the view window redraws it: clear, the page with its
// chart and figures, then the data block, on the screen's picture.
#include "FrontPage.h"
#include "ScreenSurface.h"
#include "StudyFixture.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

struct Front {
    explicit Front(QSize pixels) : screen(pixels)
    {
        qputenv("QUARRIN_HOME", home.path().toUtf8());
        WorksheetDrawing::install();
        clsQNSW::setAdvancedModeSource([] { return true; });
        company = loadStudyFixture(studyCaseFolder("normal"));
        canvas = std::make_shared<clsCanvas>();
        canvas->FontScaleFactor = 11000;
        canvas->RegisterCanvasScaleAndMargins(screen, 0, 0, 0, 0);
        sheet.setFrontCanvas(canvas);
        sheet.setCompany(company.get());
    }
    void redraw()
    {
        screen.cls();
        sheet.drawFront();
        sheet.printDataOnFront();
        benchmark::DoNotOptimize(screen.image().constBits());
    }
    QTemporaryDir home;
    ScreenSurface screen;
    std::unique_ptr<clsCompany> company;
    std::shared_ptr<clsCanvas> canvas;
    clsQNSW sheet;
};

// The page at the view window's usual size, 734 pixels wide.
void BM_FrontRedraw(benchmark::State &state)
{
    Front front(QSize(734, 950));
    for (auto _ : state)
        front.redraw();
}

// A worksheet and picture made anew each time, as when the window opens.
void BM_FrontFirstDrawing(benchmark::State &state)
{
    for (auto _ : state) {
        Front front(QSize(734, 950));
        front.redraw();
    }
}

} // namespace

BENCHMARK(BM_FrontRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontFirstDrawing)->Unit(benchmark::kMillisecond);
