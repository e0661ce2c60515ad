// The drawing surfaces under a page's load: the front chart's grid, a page of
// texts in the form's fonts, rules and boxes; on the screen's picture and as
// a one-page PDF.
#include "PrinterSurface.h"
#include "ScreenSurface.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsGrid.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace
{

// About what a worksheet page holds: a grid, 150 texts, 60 rules, 10 boxes.
void drawPage(Surface &s, clsCanvas &canvas, clsGrid &grid)
{
    // Every position below is a fraction of the canvas rectangle, so the same page is laid out on
    // the screen picture and on the PDF page despite their different sizes.
    const clsRectangle r = canvas.getCanvasRect();
    const double L = r.x1, T = r.Y1, W = r.x2 - r.x1, H = r.y2 - r.Y1;
    s.cls();
    grid.SetGraphArea(s, float(L + W * 0.069767), float(T + H * 0.945032), float(L + W * 0.941176),
                      float(T + H * 0.200846));
    grid.SetExtends(float(-0.0300958 * W), 0);
    grid.draw();
    const char *fonts[] = {"Times New Roman", "Arial", "Arial Narrow", "Courier New"};
    // Cycles through four fonts at sizes 6 to 10, laid out in five columns and 30 rows: for
    // example, i = 37 goes to column 2, at 2/5 of the width, and row 7, at 7/30 of the height.
    for (int i = 0; i < 150; ++i) {
        s.setFont({QLatin1String(fonts[i % 4]), 6 + i % 5, i % 3 == 0, false});
        s.setCurrentX(L + W * (i % 5) / 5);
        s.setCurrentY(T + H * (i / 5) / 30.0);
        s.print(QStringLiteral("Figure %1: 12,345.6").arg(i));
    }
    // Sixty rules spaced H/60 apart, with widths cycling from 1 to 3.
    for (int i = 0; i < 60; ++i) {
        s.setDrawWidth(1 + i % 3);
        s.line(L + W * 0.03, T + H * i / 60.0, L + W * 0.97, T + H * i / 60.0, 0x8000);
    }
    s.setFillStyle(Surface::vbDownwardDiagonal);
    for (int i = 0; i < 10; ++i)
        s.line(L + W * i / 10.0, T + H * 0.5, L + W * (i + 0.5) / 10.0, T + H * 0.55, 0, Surface::Shape::Box);
    // Sets the fill style back so that later drawing on the same surface is not filled.
    s.setFillStyle(Surface::vbFSTransparent);
}

// The drawing is installed before the static worksheet is first made; the worksheet, and with it
// logGrid, is created once and shared by both benchmarks.
clsQNSW &sheet()
{
    WorksheetDrawing::install();
    static clsQNSW s;
    return s;
}

void BM_ScreenPage(benchmark::State &state)
{
    ScreenSurface screen(QSize(733, 949));
    clsCanvas canvas;
    canvas.FontScaleFactor = 11000;
    canvas.RegisterCanvasScaleAndMargins(screen, 0, 0, 0, 0);
    for (auto _ : state) {
        drawPage(screen, canvas, *sheet().logGrid);
        benchmark::DoNotOptimize(screen.image().constBits());
    }
}

void BM_PdfPage(benchmark::State &state)
{
    // Each iteration builds a new printer and surface and ends the document, so opening and
    // finishing a one-page PDF is part of the timed work; every iteration writes to the same file.
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("page.pdf")));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        PrinterSurface pdf(printer);
        clsCanvas canvas;
        canvas.FontScaleFactor = 11000;
        canvas.RegisterCanvasScaleAndMargins(pdf, 0, 0.25f, 0, 0.25f);
        drawPage(pdf, canvas, *sheet().logGrid);
        pdf.endDoc();
    }
}

} // namespace

BENCHMARK(BM_ScreenPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfPage)->Unit(benchmark::kMillisecond);
