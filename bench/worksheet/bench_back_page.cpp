// The back page as the view window redraws it: clear, the blank form, then
// both passes of the figures, on the screen's picture; and the same printed
// to a PDF sheet.
#include "PrinterSurface.h"
#include "ScreenSurface.h"
#include "StudyFixture.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

struct Back {
    Back()
    {
        qputenv("QUARRIN_HOME", home.path().toUtf8());
        WorksheetDrawing::install();
        clsQNSW::setAdvancedModeSource([] { return true; });
        company = loadStudyFixture(studyCaseFolder("losses"));
        sheet.setCompany(company.get());
    }
    void attach(Surface &surface, int32_t factor, float side, float topAndBottom)
    {
        canvas = std::make_shared<clsCanvas>();
        canvas->FontScaleFactor = factor;
        canvas->RegisterCanvasScaleAndMargins(surface, side, topAndBottom, side, topAndBottom);
        sheet.setBackCanvas(canvas);
    }
    void draw()
    {
        sheet.drawBack();
        sheet.printDataOnBack();
    }
    QTemporaryDir home;
    std::unique_ptr<clsCompany> company;
    std::shared_ptr<clsCanvas> canvas;
    clsQNSW sheet;
};

// The window's back canvas runs half an inch past each side of its picture;
// the argument is the screen's pixel ratio in hundredths.
void BM_BackPageOnScreen(benchmark::State &state)
{
    Back back;
    ScreenSurface screen(QSize(733, 949), 15, static_cast<double>(state.range(0)) / 100);
    back.attach(screen, 13815, -0.5f, 0);
    for (auto _ : state) {
        screen.cls();
        back.draw();
        benchmark::DoNotOptimize(screen.image().constBits());
    }
}

void BM_BackPagePdf(benchmark::State &state)
{
    Back back;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(back.home.filePath(QStringLiteral("back.pdf")));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        PrinterSurface pdf(printer);
        back.attach(pdf, 11800, 0, 0.25f);
        back.draw();
        pdf.endDoc();
    }
}

} // namespace

BENCHMARK(BM_BackPageOnScreen)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackPagePdf)->Unit(benchmark::kMillisecond);
