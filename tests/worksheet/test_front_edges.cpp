// The front page with figures it cannot plot: missing, zero and negative
// values, a single year, no data at all, values beyond the chart.
#include "FixtureCompanies.h"
#include "Format.h"
#include "FrontFigures.h"
#include "FrontPage.h"
#include "FrontSheet.h"
#include "VbMath.h"
#include "clsGrid.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using Line = RecordingSurface::Line;
using Shape = Surface::Shape;

constexpr SurfaceColor red = 0x0000FF;
constexpr SurfaceColor grey = 0x808080;

// Builds a company from the steady-growth fixture. The caller may edit the fixture before it is
// loaded, and the company is handed back as an owned pointer. With no edit given, the fixture is
// loaded as it is.
std::unique_ptr<clsCompany> steady(const std::function<void(FixtureCompany &)> &change = {})
{
    FixtureCompany f = Fixtures::steadyGrowth(10, 12);
    if (change)
        change(f);
    auto c = std::make_unique<clsCompany>();
    f.fillAsLoaded(*c);
    return c;
}

int count(const RecordingSurface &s, const std::function<bool(const Line &)> &pred)
{
    return static_cast<int>(std::count_if(s.lines.begin(), s.lines.end(), pred));
}

bool printed(const RecordingSurface &s, const QString &text)
{
    return std::any_of(s.texts.begin(), s.texts.end(), [&](const auto &t) { return t.text == text; });
}

// Counts the single-letter labels s, e and p drawn at plotted points; a single year of data yields
// three of them.
int letters(const RecordingSurface &s)
{
    return static_cast<int>(std::count_if(s.texts.begin(), s.texts.end(), [](const auto &t) {
        return t.text == QLatin1String("s") || t.text == QLatin1String("e") || t.text == QLatin1String("p");
    }));
}

// Vertical black lines: the price bars.
int bars(const RecordingSurface &s)
{
    // Colour 0 and width 2 pick the black price-bar pen. Requiring x1 == x2 keeps the upright
    // strokes and drops the horizontal ticks drawn with the same pen.
    return count(s, [](const Line &l) { return l.color == 0 && l.x1 == l.x2 && l.width == 2; });
}

int seriesLines(const RecordingSurface &s)
{
    // A line counts as series drawing if it is grey, or if it is any colour drawn 6 wide as a
    // plain line.
    return count(s, [](const Line &l) { return l.color == grey || (l.width == 6 && l.shape == Shape::Line); });
}

} // namespace

TEST(FrontPageInput, OneYearGivesItsPointsAndBarButNoLines)
{
    // Clearing years 1 to 9 leaves only year 10 with data.
    FrontSheet f(steady([](FixtureCompany &c) {
        for (int y = 0; y < 9; ++y)
            c.annual[y] = {};
    }));
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    EXPECT_EQ(letters(f.surface), 3);
    EXPECT_EQ(bars(f.surface), 1);
    EXPECT_EQ(seriesLines(f.surface), 0);
    // No red line may start at the chart's left edge.
    EXPECT_EQ(count(f.surface, [&](const Line &l) { return l.color == red && l.x1 == grid.x1; }), 0);
}

TEST(FrontPageInput, NoDataLeavesTheBlankFormWhole)
{
    // A company with nothing set but its ticker.
    auto empty = std::make_unique<clsCompany>();
    empty->setTicker(QStringLiteral("NONE"));
    FrontSheet f(std::move(empty));
    f.draw();
    EXPECT_EQ(letters(f.surface), 0);
    EXPECT_EQ(bars(f.surface), 0);
    EXPECT_EQ(seriesLines(f.surface), 0);
    EXPECT_TRUE(f.surface.circles.empty());
    // No fiscal year: no year labels; the form, the axis and the ticker are there.
    EXPECT_FALSE(std::any_of(f.surface.texts.begin(), f.surface.texts.end(),
                             [&](const auto &t) { return t.y > f.sheet->logGrid->Y1 && t.text.startsWith(' '); }));
    EXPECT_TRUE(printed(f.surface, QStringLiteral("VISUAL ANALYSIS of Sales, Earnings and Price")));
    EXPECT_TRUE(printed(f.surface, QStringLiteral("200")));
    EXPECT_TRUE(printed(f.surface, QStringLiteral("NONE")));
    // The logo is drawn exactly once, even with no data.
    EXPECT_EQ(f.surface.logos.size(), 1u);
}

TEST(FrontPageInput, ZeroHasNoDotAndItsLinesEndOnTheBottomEdge)
{
    FrontSheet f(steady([](FixtureCompany &c) { c.annual[4][1] = 0.0; })); // sales of year 5
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    // XCoord takes a zero-based year index, so 4 is year 5's column.
    const int32_t x5 = grid.XCoord(4);
    // No s label may lie within 100 units of year 5's column.
    EXPECT_FALSE(std::any_of(f.surface.texts.begin(), f.surface.texts.end(),
                             [&](const auto &t) { return t.text == QLatin1String("s") && std::abs(t.x - x5) < 100; }));
    // The grey and the green line reach down to the bottom edge and come back up.
    for (const SurfaceColor color : {grey, SurfaceColor{0x008000}}) {
        EXPECT_TRUE(std::any_of(f.surface.lines.begin(), f.surface.lines.end(), [&](const Line &l) {
            // One segment of each colour ends on the bottom edge Y1 between years 4 and 5, and
            // another starts there between years 5 and 6. The line dips to the edge instead of
            // skipping the zero.
            return l.color == color && l.y2 == grid.Y1 && l.x2 < x5 && l.x2 > grid.XCoord(3);
        }));
        EXPECT_TRUE(std::any_of(f.surface.lines.begin(), f.surface.lines.end(), [&](const Line &l) {
            return l.color == color && l.y1 == grid.Y1 && l.x1 > x5 && l.x1 < grid.XCoord(5);
        }));
    }
}

TEST(FrontPageInput, WithoutTheLatestYearASeriesIsNotProjected)
{
    FrontSheet f(steady([](FixtureCompany &c) { c.annual[9][2] = std::nullopt; })); // EPS of year 10
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    // A red line starting at year 10's column is a projection; with year 10's EPS missing, only
    // one is left.
    const auto projections = [&](SurfaceColor) {
        return count(f.surface, [&](const Line &l) { return l.color == red && l.x1 == grid.XCoord(9); });
    };
    EXPECT_EQ(projections(red), 1); // sales only
    // The sales' year-10 value is printed, no EPS value beside the chart.
    EXPECT_TRUE(printed(f.surface, QStringLiteral("235.8")));
    // Exactly one 10-point text may lie between the columns of years 10 and 12.
    EXPECT_EQ(std::count_if(
                  f.surface.texts.begin(), f.surface.texts.end(),
                  [&](const auto &t) { return t.x > grid.XCoord(9) && t.x < grid.XCoord(11) && t.font.size == 10; }),
              1);
}

TEST(FrontPageInput, AProjectionBeyondTheTopEndsOnTheEdgeWithItsValueAbove)
{
    FrontSheet f(steady([](FixtureCompany &) {}));
    // A 150 % growth estimate multiplies by 2.5 a year, so five years out the projection is year
    // 10's sales times 2.5^5 and ends far above the chart.
    f.company->setEstimateSalesGrowthRate(Variant(150.0));
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    // The marker on the top edge, where the line crosses it.
    const auto marker = std::find_if(f.surface.circles.begin(), f.surface.circles.end(),
                                     [&](const auto &c) { return c.cy == grid.y2 && c.fillColor == 0; });
    ASSERT_NE(marker, f.surface.circles.end());
    // The crossing lies between the columns of years 10 and 15.
    EXPECT_LT(marker->cx, grid.XCoord(14));
    EXPECT_GT(marker->cx, grid.XCoord(9));
    // Its value ends at the marker, 1.5 lines above it.
    const QString value = Vb::format(Vb::round(f.company->annualData(10, 1).toDouble() * std::pow(2.5, 5), 2),
                                     QStringLiteral("#,###.00"));
    const auto text =
        std::find_if(f.surface.texts.begin(), f.surface.texts.end(), [&](const auto &t) { return t.text == value; });
    ASSERT_NE(text, f.surface.texts.end());
    // textWidth and textHeight measure in the current font, so the text's own font is set first.
    f.surface.setFont(text->font);
    // The value is right-aligned on the marker's centre: its x plus its measured width equals cx.
    EXPECT_DOUBLE_EQ(text->x + f.surface.textWidth(value), marker->cx);
    EXPECT_DOUBLE_EQ(text->y, marker->cy - 1.5 * f.surface.textHeight());

    // A chart at the very top of its box puts the value at the top, with the
    // year-10 sales' one decimal; its marker lies wholly inside the chart.
    RecordingSurface box(6000, 4000);
    // The same grid is re-aimed at a box whose chart starts at the box's top, which leaves no room
    // above the edge for the value.
    f.sheet->logGrid->SetGraphArea(box, 0, 4000, 6000, 0);
    f.sheet->logGrid->draw();
    // Clearing the record drops the grid's own lines, so only the plot's output is checked.
    box.clearRecord();
    FrontPage(*f.sheet).PlotAllAnnualData();
    // Inside the box the value is formatted with one decimal instead of two.
    const QString inBox =
        Vb::format(Vb::round(f.company->annualData(10, 1).toDouble() * std::pow(2.5, 5), 2), QStringLiteral("#,###.0"));
    const auto atTop = std::find_if(box.texts.begin(), box.texts.end(), [&](const auto &t) { return t.text == inBox; });
    ASSERT_NE(atTop, box.texts.end());
    EXPECT_EQ(atTop->y, 0);
    const auto boxMarker = std::find_if(box.circles.begin(), box.circles.end(),
                                        [&](const auto &c) { return c.fillColor == 0 && c.cx > grid.XCoord(9); });
    ASSERT_NE(boxMarker, box.circles.end());
    // The marker's circle stays within the top and right edges, give or take one unit.
    EXPECT_GE(boxMarker->cy - boxMarker->radius, grid.y2 - 1);
    EXPECT_LE(boxMarker->cx + boxMarker->radius, grid.x2 + 1);
}

TEST(FrontPageInput, PriceBarsArePulledIntoTheChart)
{
    FrontSheet f(steady([](FixtureCompany &c) {
        c.annual[2][6] = 1e7;                   // year 3: high far above the top
        c.annual[3][7] = std::nullopt;          // year 4: no low
        c.annual[4][6] = c.annual[4][7] = 1e-7; // year 5: both far below
    }));
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    // Collects year 3's upright bar and its ticks; a horizontal stroke counts as one of year 3's
    // ticks when its midpoint sits on that column.
    std::vector<Line> bar3, ticks3;
    for (const Line &l : f.surface.lines) {
        if (l.color != 0 || l.width != 2)
            continue;
        // Year 4, with no low, and year 5, with both ends far below the chart, get no bar at all.
        if (l.x1 == grid.XCoord(3) || l.x1 == grid.XCoord(4))
            ADD_FAILURE() << "a bar at year 4 or 5";
        if (l.x1 == l.x2 && l.x1 == grid.XCoord(2))
            bar3.push_back(l);
        if (l.y1 == l.y2 && (l.x1 + l.x2) / 2 == grid.XCoord(2))
            ticks3.push_back(l);
    }
    ASSERT_EQ(bar3.size(), 1u);
    // The high far above the chart is pulled down to the top edge y2.
    EXPECT_EQ(bar3[0].y1, grid.y2);
    ASSERT_EQ(ticks3.size(), 2u);
    // The first tick sits on the top edge as well.
    EXPECT_EQ(ticks3[0].y1, grid.y2);
    // Eight of the ten years keep a bar.
    EXPECT_EQ(bars(f.surface), 8);
}

TEST(FrontPageInput, DotsOfTheGreyLineAreBlackOnARedrawnPage)
{
    FrontSheet f(steady());
    f.draw();
    f.surface.clearRecord();
    f.draw(); // the lettered points left the fill colour white
    // The dot radius is a thirteenth of one year's column width. Circles within one unit of it
    // that are black-outlined, solid-filled and no further right than year 10 are counted as dots.
    const double r = (f.sheet->logGrid->XCoord(2) - f.sheet->logGrid->XCoord(1)) / 13.0;
    int dots = 0;
    for (const auto &c : f.surface.circles) {
        // The projections' end markers aside.
        if (std::abs(c.radius - r) < 1 && c.color == 0 && c.fillStyle == Surface::vbFSSolid &&
            c.cx <= f.sheet->logGrid->XCoord(9)) {
            ++dots;
            EXPECT_EQ(c.fillColor, 0u);
        }
    }
    // All 30 dots must be filled black on the second draw too.
    EXPECT_EQ(dots, 30);
}

TEST(FrontPageInput, GrowthFiguresWaitForTheRegressions)
{
    clsQNSW sheet; // no company bound, no regressions yet
    for (const auto &figure : FrontFigures::growthFigures(sheet))
        EXPECT_TRUE(figure.text.isEmpty());
}

// ---------------------------------------------------------------------------

TEST(FrontChartParts, DataRangeHoldsThePositiveValues)
{
    FrontSheet losses(QStringLiteral("losses"));
    FrontSheet young(QStringLiteral("young"));
    const FrontPage l(*losses.sheet), y(*young.sheet);
    // Only positive values enter the range, so the losses company's EPS spans 0.35 to 0.88.
    const auto eps = l.getDataRange(2);
    ASSERT_TRUE(eps);
    EXPECT_DOUBLE_EQ(eps->min, 0.35);
    EXPECT_DOUBLE_EQ(eps->Max, 0.88);
    const auto sales = y.getDataRange(1);
    ASSERT_TRUE(sales);
    EXPECT_DOUBLE_EQ(sales->min, 12.5);
    EXPECT_DOUBLE_EQ(sales->Max, 44.0);
    // A series with nothing to range over gives an empty result instead of a range.
    EXPECT_FALSE(y.getDataRange(8)); // no dividends
}

TEST(FrontChartParts, WizardGuideLinesAreBlackAndFixedSize)
{
    FrontSheet f(steady());
    RecordingSurface box(6000, 4000);
    clsGrid &grid = *f.sheet->logGrid;
    // The grid is aimed at a fresh box and drawn, then the record is cleared. Only FixQNSWGraph's
    // lines and labels are left to check.
    grid.SetGraphArea(box, 0, 4000, 5400, 0);
    grid.draw();
    box.clearRecord();
    FrontPage(*f.sheet).FixQNSWGraph();
    ASSERT_EQ(box.lines.size(), 6u);
    for (const Line &l : box.lines) {
        // Each guide line runs from the grid's x1, Y1 corner to its right edge; only the end
        // height differs from line to line.
        EXPECT_EQ(l.color, 0u);
        EXPECT_EQ(l.x1, grid.x1);
        EXPECT_EQ(l.y1, grid.Y1);
        EXPECT_EQ(l.x2, grid.x2);
    }
    // The 30 % line ends at 1.3^14 on the grid's scale.
    EXPECT_EQ(box.lines[5].y2, grid.GetPlotPointY(std::pow(1.3f, 14)));
    ASSERT_EQ(box.texts.size(), 6u);
    EXPECT_EQ(box.texts[5].text, QStringLiteral("30%"));
    EXPECT_EQ(box.texts[5].font, (SurfaceFont{QStringLiteral("Arial"), 7, false, false}));
    EXPECT_EQ(box.texts[5].color, 0u);
}

TEST(FrontChartParts, OutlierMarkGoesToTheBackPageUnlessASurfaceIsGiven)
{
    FrontSheet f(steady());
    FrontPage page(*f.sheet);
    page.markOutlierLabel(1000, 2000, 400, 100); // no back canvas yet: nothing
    RecordingSurface back(11000, 14235);
    auto canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = 13815;
    // This is the same back-page layout as the canvas test's view back case.
    canvas->RegisterCanvasScaleAndMargins(back, -0.5f, 0, -0.5f, 0);
    f.sheet->setBackCanvas(canvas);
    page.markOutlierLabel(1000, 2000, 400, 100);
    ASSERT_EQ(back.lines.size(), 1u);
    // The mark is a red stroke, 1 wide, from x 1000 - 200 to 1000 + 200 and from y 2000 down to
    // 2000 + 50. That is half of the given 400 and of the given 100.
    EXPECT_EQ(back.lines[0], (Line{800, 2000, 1200, 2050, 1, red}));
}
