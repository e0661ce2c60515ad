/*
 * Draws a fixture company's front or back page onto any surface through a short-lived worksheet,
 * and counts diagonal pairs of dark pixels in a picture. Each draw sets the class-wide
 * advanced-mode source, loads the company, registers a canvas on the surface, draws the form and
 * then the figures, and clears the source again.
 */
#include "PageRenders.h"

#include "StudyFixture.h"
#include "Surface.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <memory>

void drawFrontOn(Surface &surface, const QString &fixture, bool advanced)
{
    WorksheetDrawing::install();
    clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
    auto company = loadStudyFixture(fixturePath(QStringLiteral("study/") + fixture));
    clsQNSW sheet;
    auto canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = 11000;
    const float margin = surface.isPrinter() ? 0.25f : 0;
    canvas->RegisterCanvasScaleAndMargins(surface, 0, margin, 0, margin);
    sheet.setFrontCanvas(canvas);
    sheet.setCompany(company.get());
    sheet.drawFront();
    sheet.printDataOnFront();
    clsQNSW::setAdvancedModeSource(nullptr);
}

void drawBackOn(Surface &surface, const QString &fixture, bool advanced)
{
    WorksheetDrawing::install();
    clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
    auto company = loadStudyFixture(fixturePath(QStringLiteral("study/") + fixture));
    clsQNSW sheet;
    auto canvas = std::make_shared<clsCanvas>();
    // The screen layout takes -0.5 in the first and third margin positions where the printer takes
    // 0, along with a larger font scale.
    if (surface.isPrinter()) {
        canvas->FontScaleFactor = 11800;
        canvas->RegisterCanvasScaleAndMargins(surface, 0, 0.25f, 0, 0.25f);
    } else {
        canvas->FontScaleFactor = 13815;
        canvas->RegisterCanvasScaleAndMargins(surface, -0.5f, 0, -0.5f, 0);
    }
    sheet.setBackCanvas(canvas);
    sheet.setCompany(company.get());
    sheet.drawBack();
    sheet.printDataOnBack();
    clsQNSW::setAdvancedModeSource(nullptr);
}

std::pair<int, int> diagonalNeighbours(const QImage &image, QRect area)
{
    // A pixel is dark when its grey level is below 128.
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int down = 0;
    int up = 0;
    // The area needs one pixel of room to its right, above and below within the image, since
    // neighbours outside it are read. A line of dark pixels at (0,0), (1,1), (2,2) gives down 2
    // and up 0.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(x, y)) {
                down += dark(x + 1, y + 1);
                up += dark(x + 1, y - 1);
            }
    return {down, up};
}
