// The blank back page as the view window redraws it (clear, then the form on
// the window's back canvas) and as one printed PDF sheet.
#include "PrinterSurface.h"
#include "ScreenSurface.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// Draws the blank back form on a 733 by 949 screen picture. The drawing routines and the
// advanced-mode source are installed before the sheet draws.
void BM_BackFormOnScreen(benchmark::State &state)
{
    WorksheetDrawing::install();
    clsQNSW::setAdvancedModeSource([] { return true; });
    ScreenSurface screen(QSize(733, 949));
    auto canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = 13815;
    // Side margins of -0.5 and none at top and bottom. No company is set on this sheet.
    canvas->RegisterCanvasScaleAndMargins(screen, -0.5f, 0, -0.5f, 0);
    clsQNSW sheet;
    sheet.setBackCanvas(canvas);
    // Each pass clears the picture first, so every draw lands on an empty image as a redraw does.
    for (auto _ : state) {
        screen.cls();
        sheet.drawBack();
        benchmark::DoNotOptimize(screen.image().constBits());
    }
}

// Each iteration builds a new printer, surface and canvas and ends the document, so the whole
// one-page PDF is in the figure. Every pass overwrites the same back.pdf.
void BM_BackFormPdf(benchmark::State &state)
{
    WorksheetDrawing::install();
    QTemporaryDir dir;
    clsQNSW sheet;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("back.pdf")));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        PrinterSurface pdf(printer);
        auto canvas = std::make_shared<clsCanvas>();
        canvas->FontScaleFactor = 11800;
        // Side margins 0 and top and bottom 0.25, the order attach uses in the back page
        // benchmark.
        canvas->RegisterCanvasScaleAndMargins(pdf, 0, 0.25f, 0, 0.25f);
        sheet.setBackCanvas(canvas);
        sheet.drawBack();
        pdf.endDoc();
    }
}

} // namespace

BENCHMARK(BM_BackFormOnScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackFormPdf)->Unit(benchmark::kMillisecond);
