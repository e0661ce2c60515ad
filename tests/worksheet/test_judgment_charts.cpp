/*
 * Tests the judgment charts by drawing them onto a RecordingSurface and checking the recorded
 * lines and circles against places worked out here. ChartCompany builds a ten-year company from
 * chosen margins and P/E highs and lows, and attaches it to a clsQNSW sheet; each test then hands
 * that sheet to JudgmentCharts. The margin, equity and P/E charts each get a grid-only call (year
 * verticals, level rules and a closing box) and a data call (average line, dots and joins).
 * YearPlaces gives the expected x of each year's line, and the small helpers filter and flatten
 * the recording for comparison.
 */
#include "JudgmentCharts.h"
#include "RecordingSurface.h"
#include "StudyItems.h"
#include "WorksheetDrawing.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace
{

using Line = RecordingSurface::Line;
using Shape = Surface::Shape;
using Opt = std::optional<double>;
using Years = std::array<Opt, 10>;

// Named colours the assertions compare for equality with what the charts set on the surface.
constexpr SurfaceColor Red = 0xFF, DarkRed = 0xC0, Magenta = 0xFF00FF, Teal = 0xC0C000, Green = 0x8000,
                       Brown = 0x404080, Black = 0, White = 0xFFFFFF;

// The rectangle the judgment screens pass for a box of 5820 x 3480 twips.
constexpr float X1 = 660, Y1 = 160, X2 = 5660, Y2 = 3160;
// Twips per screen pixel: frames keep dots this far inside, and the three dotted forecast lines
// stand this far apart.
constexpr double Pixel = 15;

// The ten years between two sides, the first and the last a dot (a share of a
// column) and a pixel inside them.
struct YearPlaces {
    // d is the spacing between year lines, r the dot radius, and first the x of year 1.
    double d, r, first;
    // The inner width holds nine spacings plus a dot radius at each end, so width = 9d + 2r with r
    // = d * dotShare. For 660..5660 and a share of 1/10: d = 4970 / 9.2 ≈ 540.22, r ≈ 54.02, first
    // ≈ 729.02, and year 10's dot ends at 5645, one pixel inside 5660.
    YearPlaces(double left, double right, double dotShare)
        : d((right - left - 2 * Pixel) / (9 + 2 * dotShare)), r(d * dotShare), first(left + Pixel + r)
    {
    }
    // Years count from 1, so year 1 maps to first.
    double operator()(int year) const { return first + (year - 1) * d; }
};

// A company whose margins (tax 0, sales 100: net profit is the margin) and
// P/Es (EPS 1: prices are the ratios) are given year by year; a missing
// margin or an EPS of -1 leaves the year out.
struct ChartCompany {
    // Declared before sheet, so the company outlives the sheet that holds a pointer to it.
    clsCompany company;
    clsQNSW sheet;

    ChartCompany(const Years &margins, const Years &highs, const Years &lows)
    {
        WorksheetDrawing::install();
        for (int16_t y = 1; y <= 10; ++y) {
            const auto i = static_cast<std::size_t>(y - 1);
            company.setAnnualData(y, AnnualItem::Sales, 100.0);
            company.setAnnualData(y, AnnualItem::TaxRate, 0.0);
            company.setAnnualData(y, AnnualItem::NetProfit, Variant(margins[i]));
            company.setAnnualData(y, AnnualItem::BookValue, 5.0);
            // A year with no high price gets an EPS of -1, which keeps it out of the P/E chart.
            company.setAnnualData(y, AnnualItem::EPS, highs[i] ? 1.0 : -1.0);
            company.setAnnualData(y, AnnualItem::HighPrice, Variant(highs[i]));
            company.setAnnualData(y, AnnualItem::LowPrice, Variant(lows[i]));
        }
        sheet.setCompany(&company);
    }
};

const Years kMargins{10.0, 60.0, 0.0, std::nullopt, std::nullopt, -5.0, 25.0, 50.0, 30.0, 20.0};
// Year 3's high of 55 lies above the 0..50 P/E scale.
const Years kHighs{20.0, 30.0, 55.0, std::nullopt, 18.0, 25.0, 22.0, 19.0, 21.0, 24.0};
const Years kLows{10.0, 12.0, 15.0, std::nullopt, 9.0, 11.0, 10.0, 8.0, 12.0, 13.0};

// Keeps only lines of one shape and one dash style, in drawing order; by default dotted lines are
// filtered out.
std::vector<Line> linesOf(const RecordingSurface &s, Shape shape, Surface::DrawStyle style = Surface::vbSolid)
{
    std::vector<Line> out;
    for (const Line &l : s.lines)
        if (l.shape == shape && l.style == style)
            out.push_back(l);
    return out;
}

std::vector<SurfaceColor> colorsOf(const std::vector<Line> &lines)
{
    std::vector<SurfaceColor> out;
    for (const Line &l : lines)
        out.push_back(l.color);
    return out;
}

// Checks that every circle is solid-filled with a black outline, and returns their fill colours in
// drawing order.
std::vector<SurfaceColor> dotFills(const RecordingSurface &s)
{
    std::vector<SurfaceColor> out;
    for (const auto &c : s.circles) {
        EXPECT_EQ(c.fillStyle, Surface::vbFSSolid);
        EXPECT_EQ(c.color, Black);
        out.push_back(c.fillColor);
    }
    return out;
}

// Expands (colour, count) runs: {{Black, 3}, {White, 1}} gives Black, Black, Black, White.
std::vector<SurfaceColor> repeated(std::initializer_list<std::pair<SurfaceColor, int>> runs)
{
    std::vector<SurfaceColor> out;
    for (const auto &[color, n] : runs)
        out.insert(out.end(), static_cast<std::size_t>(n), color);
    return out;
}

} // namespace

TEST(JudgmentChartsTest, ProfitChartHoldsPointsInsideAndBreaksAtGaps)
{
    ChartCompany fx(kMargins, kHighs, kLows);
    // The inset rectangle: one hundredth of each extent off every side.
    const double x1 = 710, x2 = 5610, top = 190, bottom = 3130, h = bottom - top;
    // Margin-chart dots have a radius of an eighth of a year spacing.
    const YearPlaces year(x1, x2, 1.0 / 8);

    RecordingSurface grid;
    JudgmentCharts(fx.sheet).drawPTP_ROE_Graphs(grid, AnnualItem::PreTaxMargin, X1, Y1, X2, Y2, true);
    // Ten year verticals, four level rules and the frame box.
    ASSERT_EQ(grid.lines.size(), 10u + 4u + 1u);
    EXPECT_NEAR(grid.lines[0].x1, year(1), 0.01);
    EXPECT_NEAR(grid.lines[9].x1, year(10), 0.01);
    // lines[10] is the first level rule. With h = 2940 the 40 % rule lies at 3130 - 2352 = 778.
    EXPECT_NEAR(grid.lines[10].y1, bottom - h / 5 * 4, 0.01); // 40 %
    const Line &box = grid.lines.back();
    EXPECT_EQ(box.shape, Shape::Box);
    EXPECT_NEAR(box.x1, x1, 0.01);
    EXPECT_NEAR(box.y2, bottom, 0.01);

    const struct {
        double average;
        double y;
    } averages[] = {{20, bottom - 20.0 / 50 * h}, {62, top}, {-3, bottom + 3.0 / 50 * h}};
    for (const auto &a : averages) {
        fx.company.setPretaxprofit5yravg(a.average);
        RecordingSurface s;
        JudgmentCharts(fx.sheet).drawPTP_ROE_Graphs(s, AnnualItem::PreTaxMargin, X1, Y1, X2, Y2, false);
        ASSERT_FALSE(s.lines.empty());
        const Line &avg = s.lines.front();
        EXPECT_EQ(avg.color, Red);
        EXPECT_EQ(avg.width, 2);
        // The average line spans the last five years, 6 to 10.
        EXPECT_NEAR(avg.x1, year(6), 0.01) << a.average;
        EXPECT_NEAR(avg.y1, a.y, 0.5) << a.average;
        EXPECT_NEAR(avg.x2, year(10), 0.01);

        // Dots of the eight years present, each on its year's line and wholly
        // inside the chart: 60 and 50 just under the top edge, 0 and a loss
        // just over the bottom.
        const double r = year.r;
        const double expected[][2] = {{year(1), bottom - 10.0 / 50 * h},
                                      {year(2), top + r},
                                      {year(3), bottom - r},
                                      {year(6), bottom - r},
                                      {year(7), bottom - h / 2},
                                      {year(8), top + r},
                                      {year(9), bottom - 30.0 / 50 * h},
                                      {year(10), bottom - 20.0 / 50 * h}};
        ASSERT_EQ(s.circles.size(), 8u);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_NEAR(s.circles[i].cx, expected[i][0], 0.01) << i;
            EXPECT_NEAR(s.circles[i].cy, expected[i][1], 0.5) << i;
            EXPECT_NEAR(s.circles[i].radius, r, 0.01);
        }
        // The loss of year 6 is an open dot on the floor.
        EXPECT_EQ(dotFills(s), repeated({{Black, 3}, {White, 1}, {Black, 4}}));
        EXPECT_EQ(s.fillColor(), Black);
        // Joined 1-2, 2-3, then from year 6 on: nothing across the gap.
        const std::vector<Line> joins(s.lines.begin() + 1, s.lines.end());
        ASSERT_EQ(joins.size(), 6u);
        EXPECT_NEAR(joins[1].x2, year(3), 0.01);
        EXPECT_NEAR(joins[2].x1, year(6), 0.01);
        for (const Line &j : joins)
            EXPECT_EQ(j.width, 1);
    }

    // On paper the average line is 6 printer pixels wide.
    RecordingSurface paper(12240, 15840, true);
    JudgmentCharts(fx.sheet).drawPTP_ROE_Graphs(paper, AnnualItem::PreTaxMargin, X1, Y1, X2, Y2, false);
    EXPECT_EQ(paper.lines.front().width, 6);
}

// Every dot, the first and the last year's too, sits on its year's line and
// wholly inside the frame, a pixel clear of it.
TEST(JudgmentChartsTest, EveryDotSitsOnItsYearsLineInsideTheFrame)
{
    ChartCompany fx(kMargins, kHighs, kLows);
    fx.sheet.AvgHighPe = 40.0;
    fx.sheet.AvgLowPe = 12.0;
    fx.sheet.SigPe = 26.0;
    JudgmentCharts charts(fx.sheet);
    // The returned chart callables capture charts by reference, so charts must outlive the cases
    // table.
    const auto margins = [&](int32_t item) {
        return [&charts, item](Surface &s, bool gridOnly) {
            charts.drawPTP_ROE_Graphs(s, item, X1, Y1, X2, Y2, gridOnly);
        };
    };
    // A grid-only call is made with the "GridOnly" mode text. The data call uses the case's mode.
    const auto ratios = [&](const char *mode) {
        return [&charts, mode](Surface &s, bool gridOnly) {
            charts.drawPERatioChart(s, X1, Y1, X2, Y2,
                                    gridOnly ? QStringLiteral("GridOnly") : QString::fromLatin1(mode));
        };
    };
    const struct {
        const char *what;
        std::function<void(Surface &, bool)> chart;
        std::size_t dots;
    } cases[] = {
        {"pre-tax margin", margins(AnnualItem::PreTaxMargin), 8},
        {"equity", margins(AnnualItem::ReturnOnEquity), 9},
        {"HVR", ratios("HVR"), 27},
        {"FORECAST", ratios("FORECAST"), 27},
        {"WIZ", ratios("WIZ"), 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RecordingSurface grid(5820, 3480);
        c.chart(grid, true);
        RecordingSurface data(5820, 3480);
        c.chart(data, false);
        ASSERT_FALSE(grid.lines.empty());
        // The frame is drawn last, so it is the final grid line.
        const Line &frame = grid.lines.back();
        ASSERT_EQ(frame.shape, Shape::Box);
        ASSERT_EQ(data.circles.size(), c.dots);
        for (const auto &dot : data.circles) {
            // Each dot's centre must match, within 0.01, the x of some vertical grid line.
            EXPECT_TRUE(std::any_of(grid.lines.begin(), grid.lines.end(), [&](const Line &l) {
                return l.shape == Shape::Line && l.x1 == l.x2 && std::abs(l.x1 - dot.cx) < 0.01;
            })) << dot.cx;
            // The dot's left and right edges must stay at least a pixel inside the frame.
            EXPECT_GE(dot.cx - dot.radius, frame.x1 + Pixel - 0.01) << dot.cx;
            EXPECT_LE(dot.cx + dot.radius, frame.x2 - Pixel + 0.01) << dot.cx;
        }
    }
}

// A loss year whose tax rate is missing has no margin worked out; the chart
// still shows it, on the floor as an open dot, joined to the year after.
TEST(JudgmentChartsTest, ALossWithoutATaxRateStandsOnTheFloor)
{
    ChartCompany fx(kMargins, kHighs, kLows);
    fx.company.setAnnualData(5, AnnualItem::NetProfit, -8.0);
    // Clearing the tax rate leaves year 5's pre-tax margin uncomputable, as the next line asserts.
    fx.company.setAnnualData(5, AnnualItem::TaxRate, Variant::null());
    ASSERT_FALSE(fx.company.NotNullAnnualData(5, AnnualItem::PreTaxMargin));
    RecordingSurface s;
    JudgmentCharts(fx.sheet).drawPTP_ROE_Graphs(s, AnnualItem::PreTaxMargin, X1, Y1, X2, Y2, false);
    const double bottom = 3130;
    const YearPlaces year(710, 5610, 1.0 / 8);
    // Year 5 now has a dot, so circles[3] is year 5 (after years 1, 2 and 3). Its fill and year
    // 6's fill are white.
    ASSERT_EQ(s.circles.size(), 9u);
    EXPECT_NEAR(s.circles[3].cx, year(5), 0.01);
    EXPECT_NEAR(s.circles[3].cy, bottom - year.r, 0.5);
    EXPECT_EQ(dotFills(s), repeated({{Black, 3}, {White, 2}, {Black, 4}}));
    // Joined 1-2, 2-3, then 5 to 10.
    EXPECT_EQ(s.lines.size(), 1u + 2u + 5u);
}

TEST(JudgmentChartsTest, EquityChartStartsOneColumnIn)
{
    ChartCompany fx(kMargins, kHighs, kLows);
    fx.company.setPretaxprofit5yravg(5);
    fx.company.setRoe5yravg(40);
    const double top = 190, bottom = 3130;
    const YearPlaces year(710, 5610, 1.0 / 8);

    RecordingSurface grid;
    JudgmentCharts(fx.sheet).drawPTP_ROE_Graphs(grid, AnnualItem::ReturnOnEquity, X1, Y1, X2, Y2, true);
    // Nine year verticals, for years 2 to 10, then four level rules and the box.
    ASSERT_EQ(grid.lines.size(), 9u + 4u + 1u);
    EXPECT_NEAR(grid.lines[0].x1, year(2), 0.01);
    // The frame a dot's room before year 2.
    EXPECT_NEAR(grid.lines.back().x1, year(2) - year.r - Pixel, 0.01);

    RecordingSurface s;
    JudgmentCharts(fx.sheet).drawPTP_ROE_Graphs(s, AnnualItem::ReturnOnEquity, X1, Y1, X2, Y2, false);
    // 40 on the 0..50 scale: 3130 - 0.8 * 2940 = 778.
    EXPECT_NEAR(s.lines.front().y1, bottom - 40.0 / 50 * (bottom - top), 0.5); // its own average
    ASSERT_FALSE(s.circles.empty());
    EXPECT_NEAR(s.circles.front().cx, year(2), 0.01); // 20 % from year 2
    EXPECT_EQ(s.circles.size(), 9u);                  // years 2..10
}

TEST(JudgmentChartsTest, PriceEarningsChartByMode)
{
    ChartCompany fx(kMargins, kHighs, kLows);
    fx.sheet.AvgHighPe = 40.0;
    fx.sheet.AvgLowPe = 12.0;
    fx.sheet.SigPe = 26.0;
    fx.sheet.PEAvg5HighPe = 22.0;
    fx.sheet.forecastHighPE = 60;
    fx.sheet.forecastLowPE = 10;
    const double h = Y2 - Y1;
    // P/E dots have a radius of a tenth of a spacing, over the full rectangle with no inset.
    const YearPlaces year(X1, X2, 1.0 / 10);
    constexpr SurfaceColor Surface0 = 0x123456; // the fill colour the surface has

    const struct {
        std::optional<QString> mode;
        std::vector<SurfaceColor> bands, dotted, dots;
        SurfaceColor join;
        int joins;
    } cases[] = {
        {std::nullopt, {Teal, Teal, Teal}, repeated({{Red, 6}}), repeated({{Surface0, 27}}), Black, 7},
        {QStringLiteral("HVR"),
         {DarkRed, Magenta, Teal},
         {},
         repeated({{DarkRed, 9}, {Magenta, 9}, {Teal, 9}}),
         Teal,
         7},
        {QStringLiteral("FORECAST"),
         {},
         repeated({{Red, 6}}),
         repeated({{DarkRed, 9}, {Magenta, 9}, {Teal, 9}}),
         Teal,
         7},
        {QStringLiteral("WIZ"), {Magenta, Green}, repeated({{Brown, 3}}), repeated({{DarkRed, 9}}), DarkRed, 7},
    };
    for (const auto &c : cases) {
        const std::string name = c.mode ? c.mode->toStdString() : "default";
        RecordingSurface s(5820, 3480);
        s.setFillColor(Surface0);
        JudgmentCharts(fx.sheet).drawPERatioChart(s, X1, Y1, X2, Y2, c.mode);

        const auto bands = linesOf(s, Shape::FilledBox);
        EXPECT_EQ(colorsOf(bands), c.bands) << name;
        if (!bands.empty()) {
            // half = round(30) twips around 40 on the 0..50 scale.
            EXPECT_NEAR(bands[0].y1, Y2 - 40 / 50.0 * h - 30, 0.01) << name;
            EXPECT_NEAR(bands[0].y2, Y2 - 40 / 50.0 * h + 30, 0.01) << name;
            EXPECT_EQ(bands[0].x1, X1) << name;
        }
        if (c.mode == QStringLiteral("WIZ")) {
            // In WIZ mode the second band starts at X1 + X2 / 2 = 660 + 2830 = 3490.
            EXPECT_EQ(bands[1].x1, X1 + X2 / 2);
        }

        const auto dotted = linesOf(s, Shape::Line, Surface::vbDot);
        EXPECT_EQ(colorsOf(dotted), c.dotted) << name;
        if (!dotted.empty()) {
            // A forecast of 60 lies above the chart, three screen pixels thick.
            const double y = Y2 - 60 / 50.0 * h;
            EXPECT_NEAR(dotted[0].y1, y, 0.01);
            EXPECT_NEAR(dotted[1].y1, y + 15, 0.01);
            EXPECT_NEAR(dotted[2].y1, y - 15, 0.01);
        }

        EXPECT_EQ(dotFills(s), c.dots) << name;
        // The high P/E of 55 in year 3 sits just under the top edge, year 1
        // on its line.
        EXPECT_NEAR(s.circles[2].cy, Y1 + year.r, 0.01) << name;
        EXPECT_NEAR(s.circles[0].cx, year(1), 0.01) << name;
        EXPECT_NEAR(s.circles[2].radius, year.r, 0.01) << name;
        const auto joins = linesOf(s, Shape::Line);
        EXPECT_EQ(colorsOf(joins), std::vector<SurfaceColor>(static_cast<std::size_t>(c.joins), c.join)) << name;
        // The chart must leave the pen black and solid once it is done.
        EXPECT_EQ(s.foreColor(), Black) << name;
        EXPECT_EQ(s.drawStyle(), Surface::vbSolid) << name;
    }
}

TEST(JudgmentChartsTest, PriceEarningsBandsAtTheTopAndWhenAveragesAreMissing)
{
    ChartCompany fx(kMargins, kHighs, kLows);
    fx.sheet.AvgLowPe = 12.0;
    fx.sheet.SigPe = 26.0;
    const struct {
        Variant avgHigh;
        float bottom; // of the rectangle, Y1 being 160
        std::vector<double> centres;
        double half;
    } cases[] = {
        {50.0, Y2, {Y1, Y2 - 12 / 50.0 * (Y2 - Y1), Y2 - 26 / 50.0 * (Y2 - Y1)}, 30},
        {50.1, Y2, {Y2 - 12 / 50.0 * (Y2 - Y1), Y2 - 26 / 50.0 * (Y2 - Y1)}, 30},
        // Heights of 50 and 150: half a band of 0.5 and 1.5 rounds to even.
        {50.0, Y1 + 50, {Y1, Y1 + 50 - 12 / 50.0 * 50, Y1 + 50 - 26 / 50.0 * 50}, 0},
        {50.0, Y1 + 150, {Y1, Y1 + 150 - 12 / 50.0 * 150, Y1 + 150 - 26 / 50.0 * 150}, 2},
        // An average that cannot be computed: the data call draws nothing at all.
        {Variant::null(), Y2, {}, 0},
    };
    for (const auto &c : cases) {
        fx.sheet.AvgHighPe = c.avgHigh;
        RecordingSurface s;
        // No mode argument is given, so the default mode is drawn.
        JudgmentCharts(fx.sheet).drawPERatioChart(s, X1, Y1, X2, c.bottom);
        const auto bands = linesOf(s, Shape::FilledBox);
        ASSERT_EQ(bands.size(), c.centres.size()) << c.avgHigh.toText().toStdString();
        for (std::size_t i = 0; i < bands.size(); ++i) {
            EXPECT_NEAR(bands[i].y1, c.centres[i] - c.half, 0.01) << i;
            EXPECT_NEAR(bands[i].y2, c.centres[i] + c.half, 0.01) << i;
        }
        if (c.avgHigh.isNull()) {
            // With a null average the surface records no call of any kind.
            EXPECT_TRUE(s.calls.empty());
        }
    }
}

TEST(JudgmentChartsTest, AnyOtherModeTextDrawsTheGridOnly)
{
    ChartCompany fx(kMargins, kHighs, kLows);
    fx.sheet.AvgHighPe = 40.0;
    fx.sheet.AvgLowPe = 12.0;
    fx.sheet.SigPe = 26.0;
    RecordingSurface grid;
    JudgmentCharts(fx.sheet).drawPERatioChart(grid, X1, Y1, X2, Y2, QStringLiteral("GridOnly"));
    // Ten year verticals, nine level rules for P/E 5 to 45, and the box.
    ASSERT_EQ(grid.lines.size(), 10u + 9u + 1u);
    EXPECT_NEAR(grid.lines[0].x1, YearPlaces(X1, X2, 1.0 / 10)(1), 0.01);
    // lines[10] is the first level rule, P/E 45, a tenth of the height below Y1.
    EXPECT_NEAR(grid.lines[10].y1, Y1 + (Y2 - Y1) / 10.0, 0.01); // every 5 P/E points
    EXPECT_EQ(grid.lines.back().shape, Shape::Box);
    EXPECT_TRUE(grid.circles.empty());
    // Lower-case "hvr", an unknown name and an empty text each give exactly the grid-only drawing.
    for (const QString &mode : {QStringLiteral("hvr"), QStringLiteral("QNSW"), QString()}) {
        RecordingSurface s;
        JudgmentCharts(fx.sheet).drawPERatioChart(s, X1, Y1, X2, Y2, mode);
        EXPECT_EQ(s.lines, grid.lines) << mode.toStdString();
        EXPECT_TRUE(s.circles.empty()) << mode.toStdString();
    }
}
