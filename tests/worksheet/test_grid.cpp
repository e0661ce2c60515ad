#include "RecordingSurface.h"
#include "WorksheetDrawing.h"
#include "clsCompany.h"
#include "clsGrid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Line = RecordingSurface::Line;

void pointAtFrontChart(clsGrid &grid, Surface &surface, double W, double H)
{
    grid.SetGraphArea(surface, float(W * 0.069767), float(H * 0.945032), float(W * 0.941176), float(H * 0.200846));
    grid.SetExtends(float(-0.0300958 * W), 0);
}

// A linear grid of two intervals, `interval` twips each, from 0 at the bottom.
std::unique_ptr<clsGrid> linearGrid(Surface &surface, int32_t interval)
{
    auto grid = std::make_unique<clsGrid>();
    grid->SetDataRangeX(0, 2, 0);
    grid->SetMajorTickX(3, 0);
    grid->SetDataRangeY(0, 2, 0);
    grid->SetMajorTickY(3, 0);
    grid->SetGraphArea(surface, 0, float(2 * interval), 1000, 0);
    return grid;
}

} // namespace

TEST(GridTest, WorksheetGetsTheFrontLogAxis)
{
    WorksheetDrawing::install();
    clsQNSW sheet;
    ASSERT_TRUE(sheet.logGrid);
    clsGrid &grid = *sheet.logGrid;
    EXPECT_EQ(grid.Graphtype, 1);
    EXPECT_EQ(grid.MajorNumTicksX, 14);
    EXPECT_EQ(grid.MajorNumTicksY, 20);

    RecordingSurface surface(11000, 14235);
    pointAtFrontChart(grid, surface, 11000, 14235);
    // The worksheet follows the grid's origin and ratio.
    EXPECT_EQ(sheet.logGridY1, grid.Y1);
    EXPECT_EQ(sheet.logGridRatioY, grid.ratioy);
    EXPECT_EQ(grid.Y1, std::lround(float(14235 * 0.945032)));
    EXPECT_EQ(grid.y2, std::lround(float(14235 * 0.200846)));

    grid.draw();
    // 1, 2, ..., 9, 10, ..., 90, 100, 200: the last on the top edge; entry 20 is never written.
    const double values[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 200};
    for (int16_t i = 0; i < 20; ++i) {
        const double expected = double(float(std::log10(values[i]) * grid.ratioy)) + grid.Y1;
        EXPECT_EQ(grid.YCoord(i), std::lround(expected)) << values[i];
    }
    EXPECT_EQ(grid.YCoord(0), grid.Y1);
    EXPECT_EQ(grid.YCoord(19), grid.y2);
    EXPECT_EQ(grid.YCoord(20), 0);
    // 15 vertical lines, 14 equal columns from the left edge.
    const int32_t step = std::lround(grid.Ratiox * grid.MajorTicksX);
    for (int16_t i = 0; i < 15; ++i)
        EXPECT_EQ(grid.XCoord(i), grid.x1 + i * step);
    EXPECT_EQ(grid.XCoord(15), 0);

    // The box, the 20 horizontal lines reaching left of the frame, the 15
    // vertical ones; green, 1 pixel, no fifth lines on a screen.
    ASSERT_EQ(surface.lines.size(), 1u + 20 + 15);
    EXPECT_EQ(surface.lines[0], (Line{double(grid.x1), double(grid.Y1), double(grid.x2), double(grid.y2), 1, 0x8000,
                                      Surface::Shape::Box}));
    EXPECT_EQ(surface.lines[1],
              (Line{double(grid.x1 - 331), double(grid.Y1), double(grid.x2), double(grid.Y1), 1, 0x8000}));
    EXPECT_EQ(surface.lines[21], (Line{double(grid.x1), double(grid.Y1), double(grid.x1), double(grid.y2), 1, 0x8000}));
}

TEST(GridTest, FifthLinesOnlyOnThePrinterAndOnlyPast500Twips)
{
    const struct {
        int32_t interval;
        bool printer;
        std::vector<double> fifths;
    } cases[] = {
        {500, true, {}},
        {501, true, {601, 701, 802, 902}}, // 100.2 apart, rounded to even
        {501, false, {}},
    };
    for (const auto &c : cases) {
        RecordingSurface surface(2000, 2000, c.printer);
        linearGrid(surface, c.interval)->draw();
        std::vector<double> fifths;
        for (const Line &l : surface.lines)
            if (l.shape == Surface::Shape::Line && l.y1 == l.y2 && l.y1 != 0 && l.y1 != c.interval &&
                l.y1 != 2 * c.interval)
                fifths.push_back(l.y1);
        EXPECT_EQ(fifths, c.fifths) << c.interval << (c.printer ? " printer" : " screen");
    }
}

TEST(GridTest, PlottedLinesArePulledOntoTheBand)
{
    const struct {
        const char *what;
        double fromX, fromY;
        int32_t toX, toY;
        Line drawn;
        double penX, penY;
    } cases[] = {
        // Leaves through the top at the crossing x; the pen stands at the true point.
        {"up and out", 0, 500, 1000, -500, {0, 500, 500, 0, 1, 0xFF}, 1000, -500},
        {"in from below", 0, 1500, 1000, 500, {500, 1000, 1000, 500, 1, 0xFF}, 1000, 500},
        {"both beyond the top", 0, -100, 100, -300, {-50, 0, -50, 0, 1, 0xFF}, 100, -300},
        // Level beyond an edge: drawn along it.
        {"level above", 0, -100, 100, -100, {0, 0, 100, 0, 1, 0xFF}, 100, 0},
        // Vertical: no slope to follow, the ends are held to the band.
        {"vertical", 50, 500, 50, -300, {50, 500, 50, 0, 1, 0xFF}, 50, -300},
    };
    for (const auto &c : cases) {
        RecordingSurface surface(2000, 2000);
        auto grid = linearGrid(surface, 500);
        surface.setCurrentX(c.fromX);
        surface.setCurrentY(c.fromY);
        grid->PlotLineTo(c.toX, c.toY, 0xFF);
        ASSERT_EQ(surface.lines.size(), 1u) << c.what;
        EXPECT_EQ(surface.lines[0], c.drawn) << c.what;
        EXPECT_EQ(surface.currentX(), c.penX) << c.what;
        EXPECT_EQ(surface.currentY(), c.penY) << c.what;
    }

    // The same pull for a single point, the pen left where it was.
    RecordingSurface surface(2000, 2000);
    auto grid = linearGrid(surface, 500);
    surface.setCurrentX(0);
    surface.setCurrentY(1500);
    int32_t x = 1000;
    int32_t y = -500;
    grid->getEdgeCoordsForOutofBoundCoords(x, y);
    EXPECT_EQ(x, 750);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(surface.currentY(), 1500);
    EXPECT_TRUE(surface.lines.empty());
}

TEST(GridTest, TicksStayAsDrawnUntilTheNextDraw)
{
    RecordingSurface first(2000, 2000);
    auto grid = linearGrid(first, 500);
    grid->draw();
    const int32_t before = grid->XCoord(1);
    EXPECT_EQ(before, 500);

    RecordingSurface second(4000, 4000);
    grid->SetGraphArea(second, 0, 2000, 3000, 0);
    EXPECT_EQ(grid->XCoord(1), before);
    grid->draw();
    EXPECT_EQ(grid->XCoord(1), 1500);
    EXPECT_EQ(grid->YCoord(1), 1000);
}

TEST(GridTest, GivenBlackDrawsBlackWhateverItsValue)
{
    for (const std::optional<bool> withBlack : {std::optional<bool>(false), std::optional<bool>(true)}) {
        RecordingSurface surface(2000, 2000);
        auto grid = linearGrid(surface, 500);
        surface.setFillStyle(Surface::vbFSSolid);
        grid->draw(withBlack);
        for (const Line &l : surface.lines)
            EXPECT_EQ(l.color, 0u);
        // The box is an outline even on a surface left filling solid.
        EXPECT_EQ(surface.lines[0].fillStyle, Surface::vbFSTransparent);
        EXPECT_EQ(surface.fillStyle(), Surface::vbFSSolid);
    }
}

TEST(GridTest, PlotPointsStayFiniteAndFarOutsideTheChart)
{
    RecordingSurface surface(11000, 14235);
    WorksheetDrawing::install();
    clsQNSW sheet;
    clsGrid &grid = *sheet.logGrid;
    grid.SetGraphArea(surface, 0, 10000, 10000, 0); // 200 at the top, 1 at the bottom
    // Places past the 16-bit range are kept.
    EXPECT_EQ(grid.GetPlotPointY(40000.0 / grid.ratioy, QStringLiteral("AlreadyLog")), 10000 + 40000);
    EXPECT_EQ(grid.GetPlotPointY(-40000.0 / grid.ratioy, QStringLiteral("AlreadyLog")), 10000 - 40000);
    // Zero and negative values land below the chart, beyond any page nothing wraps.
    EXPECT_GT(grid.GetPlotPointY(0), grid.Y1);
    EXPECT_EQ(grid.GetPlotPointY(-5), grid.GetPlotPointY(0));
    EXPECT_EQ(grid.GetPlotPointY(1e300, QStringLiteral("AlreadyLog")), -clsGrid::PlotLimit);
    EXPECT_EQ(grid.GetPlotPointY(std::nan(""), QStringLiteral("AlreadyLog")), clsGrid::PlotLimit);
    EXPECT_EQ(grid.GetPlotPointY(200), 0);
}

TEST(GridTest, DrawsNothingOnASurfaceThatHasGone)
{
    std::unique_ptr<clsGrid> grid;
    {
        RecordingSurface surface(2000, 2000);
        grid = linearGrid(surface, 500);
    }
    EXPECT_FALSE(grid->Canvas);
    grid->draw();
    grid->PlotLine(0, 0, 100, 100, 0);
    EXPECT_EQ(grid->XCoord(1), 500); // still computed
}
