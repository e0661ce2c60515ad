#include "RecordingSurface.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsGrid.h"

#include <gtest/gtest.h>

namespace
{

std::shared_ptr<clsCanvas> canvasOn(Surface &surface, int32_t factor)
{
    auto canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = factor;
    canvas->RegisterCanvasScaleAndMargins(surface, 0, 0, 0, 0);
    return canvas;
}

bool noRegionWritten(const clsQNSW &sheet)
{
    const clsRectangle zero;
    for (const clsRectangle &r : sheet.regionRect)
        if (!r.equils(&zero))
            return false;
    for (const clsRectangle &r : sheet.clickRegion)
        if (!r.equils(&zero))
            return false;
    return true;
}

} // namespace

TEST(PainterTest, PagesThatLackTheirCanvasOrCompanyAreNotDrawn)
{
    WorksheetDrawing::install();
    clsQNSW sheet;
    // No canvases at all, and no company.
    sheet.drawFront();
    sheet.drawBack();
    sheet.printDataOnFront();
    sheet.printDataOnBack();

    // Canvases on live surfaces, but no company: only the blank back form may
    // be drawn, and it reads nothing of a company.
    RecordingSurface front;
    RecordingSurface back;
    sheet.setFrontCanvas(canvasOn(front, 11000));
    sheet.setBackCanvas(canvasOn(back, 13815));
    sheet.drawFront();
    sheet.printDataOnFront();
    sheet.printDataOnBack();
    EXPECT_TRUE(front.calls.empty());
    EXPECT_TRUE(back.calls.empty());

    // Canvases whose surfaces have gone (a closed window, a finished print).
    {
        RecordingSurface gone;
        sheet.setFrontCanvas(canvasOn(gone, 11000));
        sheet.setBackCanvas(canvasOn(gone, 13815));
    }
    auto company = std::make_unique<clsCompany>();
    sheet.setCompany(company.get());
    sheet.drawFront();
    sheet.drawBack();
    sheet.printDataOnFront();
    sheet.printDataOnBack();
    EXPECT_TRUE(noRegionWritten(sheet));
    sheet.setCompany(nullptr);
}
