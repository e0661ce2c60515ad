/*
 * Tests the front worksheet page by drawing fixture companies onto a recording surface and then
 * searching the recorded lines, circles, texts and call order. The helpers in the anonymous
 * namespace filter that record by colour, width, shape, position or text, and callSpan turns the
 * call log into first and last indices so that drawing order can be compared. FrontSheet builds
 * the sheet and its logGrid for a named company and an optional page size and printer flag. Each
 * test calls draw (or drawFront, or PlotAllAnnualData on a separate surface) before it reads the
 * record.
 */
#include "Clock.h"
#include "FixtureCompanies.h"
#include "FrontPage.h"
#include "FrontSheet.h"
#include "clsGrid.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace
{

using Kind = RecordingSurface::Kind;
using Line = RecordingSurface::Line;
using Shape = Surface::Shape;

// The recorded colours are compared for exact equality, so a change to any of these values in the
// drawing code breaks the matching tests.
constexpr SurfaceColor red = 0x0000FF;
constexpr SurfaceColor grey = 0x808080;
constexpr SurfaceColor salesGreen = 0x008000;
constexpr SurfaceColor epsBlue = 0xFF0000;
constexpr SurfaceColor pretaxMagenta = 0xFF00FF;

// A width of 0 matches any width. Only plain Line shapes are kept, so boxes and filled boxes of
// the same colour are left out.
std::vector<Line> linesIn(const RecordingSurface &s, SurfaceColor color, int width = 0)
{
    std::vector<Line> out;
    for (const Line &l : s.lines)
        if (l.color == color && (width == 0 || l.width == width) && l.shape == Shape::Line)
            out.push_back(l);
    return out;
}

// Circles centred on a column's grid line.
int circlesAt(const RecordingSurface &s, int32_t x)
{
    // Matches on exact cx only, so a circle that is off the column by even one twip is not
    // counted.
    return static_cast<int>(std::count_if(s.circles.begin(), s.circles.end(),
                                          [x](const RecordingSurface::Circle &c) { return c.cx == x; }));
}

bool printedText(const RecordingSurface &s, const QString &text)
{
    return std::any_of(s.texts.begin(), s.texts.end(), [&](const auto &t) { return t.text == text; });
}

// Returns the first match in recording order, or nullptr when no text is equal.
const RecordingSurface::Text *findText(const RecordingSurface &s, const QString &text)
{
    for (const auto &t : s.texts)
        if (t.text == text)
            return &t;
    return nullptr;
}

// The call index of the first and last call that passes the test.
template <typename Pred> std::pair<std::ptrdiff_t, std::ptrdiff_t> callSpan(const RecordingSurface &s, Pred pred)
{
    // Both indices stay -1 when nothing matches, and callers must check this before comparing
    // spans.
    std::ptrdiff_t first = -1, last = -1;
    for (std::size_t i = 0; i < s.calls.size(); ++i) {
        if (pred(s.calls[i])) {
            // Only the first hit sets first, while last moves on with every hit.
            if (first < 0)
                first = static_cast<std::ptrdiff_t>(i);
            last = static_cast<std::ptrdiff_t>(i);
        }
    }
    return {first, last};
}

// The red strokes through year labels, under the chart.
std::vector<Line> strokesUnder(const FrontSheet &f)
{
    std::vector<Line> out;
    // Surface y grows downward, so y1 beyond the grid's Y1 means the stroke starts below the
    // chart's bottom edge.
    for (const Line &l : linesIn(f.surface, red))
        if (l.y1 > f.sheet->logGrid->Y1)
            out.push_back(l);
    return out;
}

bool isLetter(const QString &text)
{
    // These three single letters are the labels that the tests treat as lettered points.
    return text == QLatin1String("s") || text == QLatin1String("e") || text == QLatin1String("p");
}

} // namespace

// ---------------------------------------------------------------------------
// The golden companies

TEST(FrontChart, OutlierYearIsStruckShownGreyAndSkippedByTheSeriesLine)
{
    FrontSheet f(QStringLiteral("normal")); // year 4 left out of the growth fit
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    // XCoord takes a zero-based column, so year n sits at XCoord(n - 1): these are years 3, 4 and
    // 5.
    const int32_t x3 = grid.XCoord(2), x4 = grid.XCoord(3), x5 = grid.XCoord(4);

    // One red stroke, under the chart, centred on year 4's column and falling to the right.
    const auto strokes = strokesUnder(f);
    ASSERT_EQ(strokes.size(), 1u);
    const Line &s = strokes[0];
    // The midpoint of the stroke's ends must fall on year 4's column.
    EXPECT_DOUBLE_EQ((s.x1 + s.x2) / 2, x4);
    EXPECT_GT(s.y1, grid.Y1);
    EXPECT_GT(s.y2, s.y1);

    // The grey line runs through year 4's point, with a dot on it.
    const FrontPage page(*f.sheet);
    // GraphPointsY takes the 1-based year, so 4 here is the same year as XCoord(3).
    for (const int16_t series : {1, 2, 10}) {
        const int32_t y4 = page.GraphPointsY(series, 4);
        const auto greys = linesIn(f.surface, grey);
        EXPECT_TRUE(std::any_of(greys.begin(), greys.end(), [&](const Line &l) { return l.x2 == x4 && l.y2 == y4; }))
            << series;
        const auto thick = linesIn(f.surface, FrontPage::seriesColor(series), 6);
        // Ten years give nine neighbour segments. Dropping 3–4 and 4–5 and adding 3–5 leaves 8.
        EXPECT_EQ(thick.size(), 8u) << series;
        // The series line joins years 3 and 5 and never touches year 4.
        EXPECT_TRUE(std::any_of(thick.begin(), thick.end(), [&](const Line &l) { return l.x1 == x3 && l.x2 == x5; }));
        EXPECT_FALSE(std::any_of(thick.begin(), thick.end(), [&](const Line &l) { return l.x1 == x4 || l.x2 == x4; }));
    }
    // Grey dot and lettered point on each of the three series there.
    EXPECT_EQ(circlesAt(f.surface, x4), 6);
}

TEST(FrontChart, MissingYearsHaveNoDotsAndLossesNone)
{
    FrontSheet f(QStringLiteral("losses")); // no sales or EPS in years 3 and 6; EPS losses in 1, 2, 4, 5, 8
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    // Columns 2 and 5 are years 3 and 6, the years with no figures.
    EXPECT_EQ(circlesAt(f.surface, grid.XCoord(2)), 0);
    EXPECT_EQ(circlesAt(f.surface, grid.XCoord(5)), 0);
    // A loss year has its sales point, but no EPS or pre-tax point.
    for (const int16_t year : {1, 2, 4, 5, 8}) {
        const int32_t x = grid.XCoord(year - 1);
        // Only the sales series is plotted in a loss year, which gives one grey dot and one
        // lettered point.
        EXPECT_EQ(circlesAt(f.surface, x), 2) << year; // the sales' grey dot and lettered point
        EXPECT_FALSE(std::any_of(f.surface.texts.begin(), f.surface.texts.end(), [&](const auto &t) {
            // The letters are placed near the column rather than on it, so any match within 100
            // twips counts.
            return (t.text == QLatin1String("e") || t.text == QLatin1String("p")) && std::abs(t.x - x) < 100;
        })) << year;
    }
    // The EPS line towards a loss ends on the chart's bottom edge.
    const auto eps = linesIn(f.surface, epsBlue, 6);
    // Either end may be the clamped one, depending on which way the segment is drawn.
    EXPECT_TRUE(std::any_of(eps.begin(), eps.end(), [&](const Line &l) { return l.y2 == grid.Y1 || l.y1 == grid.Y1; }));
    // Year 5 is struck under the chart.
    const auto strokes = strokesUnder(f);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_DOUBLE_EQ((strokes[0].x1 + strokes[0].x2) / 2, grid.XCoord(4));
}

TEST(FrontChart, AYoungCompanyShowsItsFiveYears)
{
    FrontSheet f(QStringLiteral("young")); // figures in years 6..10, prices from year 7
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    // Rounding the letters' x into a set merges the letters of one year, so the set counts years
    // with points.
    std::set<int32_t> lettered;
    for (const auto &t : f.surface.texts)
        if (isLetter(t.text))
            lettered.insert(static_cast<int32_t>(std::lround(t.x)));
    EXPECT_EQ(lettered.size(), 5u);
    // Columns 0 to 4 (years 1 to 5) carry no figures and must have no circles.
    for (int16_t col = 0; col <= 4; ++col)
        EXPECT_EQ(circlesAt(f.surface, grid.XCoord(col)), 0) << col;
    // Four price bars, a tick at each end.
    std::set<double> bars;
    // Price bars are recognised as black, 2 wide and vertical.
    for (const Line &l : f.surface.lines)
        if (l.color == 0 && l.width == 2 && l.x1 == l.x2 && l.shape == Shape::Line)
            bars.insert(l.x1);
    EXPECT_EQ(bars, (std::set<double>{double(grid.XCoord(6)), double(grid.XCoord(7)), double(grid.XCoord(8)),
                                      double(grid.XCoord(9))}));
    // Fifteen year labels all the same.
    int labels = 0;
    for (const auto &t : f.surface.texts)
        labels += t.text.startsWith(QLatin1Char(' ')) && t.text.size() == 5 && t.y > grid.Y1;
    EXPECT_EQ(labels, 15);
}

// ---------------------------------------------------------------------------
// Layers, sizes and devices

TEST(FrontPageLayers, BarsComeBeforeTheSeriesAndLettersLast)
{
    FrontSheet f(QStringLiteral("normal"));
    // drawFront is called directly instead of draw, so the advanced-mode source is set here to
    // keep the click boxes out of the call log.
    clsQNSW::setAdvancedModeSource([] { return false; });
    f.sheet->drawFront();
    const auto &s = f.surface;
    // A call's index points into lines or into texts, depending on its kind.
    const auto isLine = [&](const RecordingSurface::Call &c, auto pred) {
        return c.kind == Kind::Line && pred(s.lines[c.index]);
    };
    const auto bars = callSpan(
        s, [&](const auto &c) { return isLine(c, [](const Line &l) { return l.color == 0 && l.width == 2; }); });
    const auto series = callSpan(
        s, [&](const auto &c) { return isLine(c, [](const Line &l) { return l.color == grey || l.width == 6; }); });
    const auto figures = callSpan(s, [&](const auto &c) {
        // The growth figures are the size-10 texts below 0.96 of the default 14235-twip page
        // height.
        return c.kind == Kind::Text && s.texts[c.index].font.size == 10 && s.texts[c.index].y > 0.96 * 14235;
    });
    const auto letters =
        callSpan(s, [&](const auto &c) { return c.kind == Kind::Text && isLetter(s.texts[c.index].text); });
    const auto yearLabels = callSpan(
        s, [&](const auto &c) { return c.kind == Kind::Text && s.texts[c.index].text == QLatin1String(" 1996"); });
    // Without bars the spans stay at -1 and the order checks below would prove nothing.
    ASSERT_GE(bars.first, 0);
    EXPECT_LT(yearLabels.first, bars.first);
    EXPECT_LT(bars.second, series.first);
    EXPECT_LT(series.second, figures.first);
    EXPECT_LT(figures.second, letters.first);
    // The letters must be the very last calls on the surface.
    EXPECT_EQ(letters.second, static_cast<std::ptrdiff_t>(s.calls.size()) - 1);
}

TEST(FrontPageLayers, FontsFollowThePageScale)
{
    struct Case {
        const char *text;
        int atOne, atHalf;
    };
    // Most half-page sizes are the full ones halved and rounded down, for example 9 to 4 and 31 to
    // 15. The growth figures stay at 10.
    const Case cases[] = {
        {"VISUAL ANALYSIS of Sales, Earnings and Price", 9, 4},
        {"Percentage Change", 8, 4},
        {"(1) Historical Sales Growth", 6, 3},
        {"Corvalis ", 31, 15},
        {"\u00AE", 16, 8},
        {"1", 18, 9},
        {"good investment judgment", 12, 6},
        {"Company", 9, 4},
        {"30%", 7, 3},
        {" 1996", 7, 3},
        {"NRML", 8, 4},
        {"11.0", 10, 10}, // the growth figures keep their size
    };
    FrontSheet full(QStringLiteral("normal"), 11000, 14235);
    // Half of 14235 is 7117.5, which is rounded up to 7118.
    FrontSheet half(QStringLiteral("normal"), 5500, 7118);
    full.draw();
    half.draw();
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto *a = findText(full.surface, text);
        const auto *b = findText(half.surface, text);
        ASSERT_TRUE(a && b) << c.text;
        EXPECT_EQ(a->font.size, c.atOne) << c.text;
        EXPECT_EQ(b->font.size, c.atHalf) << c.text;
    }
}

TEST(FrontPageLayers, CrowdedAxisLabelsAreLeftOutWhileTheCountGoesOn)
{
    // A low page: the labels near the top of each decade do not fit.
    FrontSheet f(QStringLiteral("normal"), 11000, 6000);
    f.draw();
    const clsGrid &grid = *f.sheet->logGrid;
    const QStringList values = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",   "10",
                                "20", "30", "40", "50", "60", "70", "80", "90", "100", "200"};
    const auto *top = findText(f.surface, QStringLiteral("200"));
    ASSERT_TRUE(top);
    // The surface is given the label font so that textHeight measures the labels themselves.
    f.surface.setFont(top->font);
    const double c = std::nearbyint(f.surface.textHeight());
    QStringList shown;
    for (const auto &t : f.surface.texts) {
        const auto at = values.indexOf(t.text);
        // Only texts left of the chart in the same font as "200" are axis labels, which keeps
        // same-valued texts drawn elsewhere out.
        if (at < 0 || t.x > grid.x1 || t.font != top->font)
            continue;
        shown << t.text;
        // Each label stands over its own line; the last one hangs below it.
        const double line = grid.YCoord(static_cast<int16_t>(at));
        // Each label's value index is also its grid line index. Index 19 ("200") sits on the top
        // edge and hangs below it, and the rest are raised one text height above their line.
        EXPECT_DOUBLE_EQ(t.y, at == 19 ? line : line - c) << t.text.toStdString();
    }
    // 6–9 and 60–90 are dropped, yet 10, 100 and 200 still land on their own lines, because the
    // index keeps counting past the skipped labels.
    EXPECT_EQ(shown, (QStringList{"1", "2", "3", "4", "5", "10", "20", "30", "40", "50", "100", "200"}));
}

TEST(FrontPageLayers, PrinterOnlyItemsStayOffTheScreen)
{
    FrontSheet screen(QStringLiteral("normal"));
    // A printer-flagged sheet on a 12240 × 15840 page.
    FrontSheet printer(QStringLiteral("normal"), 12240, 15840, true);
    {
        // The clock fixes the time stamp in the footer for both drawings and is released at the
        // end of the block.
        const ManualClock clock(QDateTime(QDate(2008, 1, 2), QTime(9, 5)));
        screen.draw();
        printer.draw();
    }

    const QString footer = QStringLiteral("Printed: 01/02/08 09:05 AM Prepared by: Quarrin  Using ZAVO's Quarrin");
    EXPECT_TRUE(printedText(printer.surface, footer));
    EXPECT_FALSE(printedText(screen.surface, footer));
    // Centred on the page, its top on the drawable page's bottom edge.
    const auto *t = findText(printer.surface, footer);
    printer.surface.setFont(t->font);
    EXPECT_NEAR(t->x + printer.surface.textWidth(footer) / 2, 12240 / 2.0, 0.5);
    EXPECT_DOUBLE_EQ(t->y, 15480);

    struct Widths {
        int grey, series, trend, bar, divider, stroke;
    };
    // Each width is taken from the lines that its test matches. A max is used where several lines
    // match, and the last match wins otherwise.
    const auto widthsOf = [](const FrontSheet &f) {
        const clsGrid &g = *f.sheet->logGrid;
        Widths w{};
        for (const Line &l : f.surface.lines) {
            if (l.color == grey)
                w.grey = std::max(w.grey, l.width);
            // salesGreen equals the grid's own green, so a series line must be diagonal and wider
            // than 1 to be told apart from the grid.
            if (l.color == salesGreen && l.x1 != l.x2 && l.y1 != l.y2 && l.x1 >= g.XCoord(0) && l.width > 1)
                w.series = std::max(w.series, l.width);
            if (l.color == red && l.x1 == g.x1 && l.x2 == g.XCoord(9))
                w.trend = l.width;
            if (l.color == 0 && l.x1 == l.x2)
                w.bar = l.width;
            // A max is used because a 1-wide grid line also stands at column 9 in the same green.
            if (l.color == salesGreen && l.x1 == g.XCoord(9) && l.x2 == l.x1)
                w.divider = std::max(w.divider, l.width);
            if (l.color == red && l.y1 > g.Y1)
                w.stroke = l.width;
        }
        return w;
    };
    const Widths onScreen = widthsOf(screen), onPaper = widthsOf(printer);
    EXPECT_EQ(onScreen.grey, 3);
    EXPECT_EQ(onPaper.grey, 7);
    EXPECT_EQ(onScreen.series, 6);
    EXPECT_EQ(onPaper.series, 15);
    EXPECT_EQ(onScreen.trend, 2);
    EXPECT_EQ(onPaper.trend, 4);
    EXPECT_EQ(onScreen.bar, 2);
    EXPECT_EQ(onPaper.bar, 6);
    EXPECT_EQ(onScreen.divider, 2);
    EXPECT_EQ(onPaper.divider, 4);
    EXPECT_EQ(onScreen.stroke, 1);
    EXPECT_EQ(onPaper.stroke, 4);

    // Each projection three times on paper, a printer pixel apart.
    const auto projections = [](const FrontSheet &f) {
        const clsGrid &g = *f.sheet->logGrid;
        std::vector<double> starts;
        for (const Line &l : f.surface.lines)
            if (l.color == red && l.x1 == g.XCoord(9) && l.x2 == g.XCoord(14))
                starts.push_back(l.y1);
        return starts;
    };
    // The screen draws two projections once each. Paper draws each of them three times, which
    // gives 6.
    EXPECT_EQ(projections(screen).size(), 2u);
    const auto paper = projections(printer);
    ASSERT_EQ(paper.size(), 6u);
    const double pixel = std::nearbyint(printer.surface.twipsPerPixelY());
    // The three copies are drawn in the order centre, one pixel up, one pixel down.
    EXPECT_DOUBLE_EQ(paper[1], paper[0] - pixel);
    EXPECT_DOUBLE_EQ(paper[2], paper[0] + pixel);

    // Fifth lines, across the chart alone, on paper only.
    const auto fifthLines = [](const FrontSheet &f) {
        const clsGrid &g = *f.sheet->logGrid;
        return std::count_if(f.surface.lines.begin(), f.surface.lines.end(), [&g](const Line &l) {
            // The grid's major horizontals start left of the frame, so a line spanning exactly x1
            // to x2 can only be a fifth line.
            return l.y1 == l.y2 && l.x1 == g.x1 && l.x2 == g.x2 && l.shape == Shape::Line;
        });
    };
    EXPECT_EQ(fifthLines(screen), 0);
    EXPECT_GT(fifthLines(printer), 0);
}

// ---------------------------------------------------------------------------
// Click boxes, regions and figures

TEST(FrontPageRegions, ClickBoxesAreStoredInBothModesAndYellowOnlyInAdvanced)
{
    // The click regions must be stored whether or not advanced mode draws them.
    for (const bool advanced : {false, true}) {
        FrontSheet f(QStringLiteral("normal"));
        f.draw(advanced);
        const clsRectangle &sales = f.sheet->clickRegion[0];
        const clsRectangle &eps = f.sheet->clickRegion[1];
        // Box sizes come from the widest figure pattern and the height of "M" in this font.
        f.surface.setFont({QStringLiteral("Arial Narrow"), 10, false, false});
        const int32_t tw = static_cast<int32_t>(std::nearbyint(f.surface.textWidth(QStringLiteral("###,##0.0"))));
        const int32_t th = static_cast<int32_t>(std::nearbyint(f.surface.textHeight(QStringLiteral("M"))));
        // The right edge is fixed as a fraction of the width, and the left edge is that width of
        // text further left.
        EXPECT_EQ(sales.x2, std::lround(0.36765 * 11000));
        EXPECT_EQ(sales.Y1, std::lround(0.9815 * 14235));
        EXPECT_EQ(sales.x2 - sales.x1, tw);
        EXPECT_EQ(sales.y2 - sales.Y1, th);
        EXPECT_EQ(eps.x2, std::lround(0.80423 * 11000));
        EXPECT_EQ(eps.Y1, sales.Y1);

        std::vector<Line> yellow;
        for (const Line &l : f.surface.lines)
            if (l.color == 0x00FFFF)
                yellow.push_back(l);
        // The yellow boxes are drawn only in advanced mode, one per figure.
        EXPECT_EQ(yellow.size(), advanced ? 2u : 0u);
        // Behind the figures: the estimated growth is printed over its box.
        if (advanced) {
            EXPECT_EQ(yellow[0].shape, Shape::FilledBox);
            EXPECT_EQ(yellow[0].x1, sales.x1);
            const auto box = callSpan(f.surface, [&](const auto &c) {
                return c.kind == Kind::Line && f.surface.lines[c.index].color == 0x00FFFF;
            });
            const auto figure = callSpan(f.surface, [&](const auto &c) {
                return c.kind == Kind::Text && f.surface.texts[c.index].text == QLatin1String("10.5");
            });
            // The box must be finished before the figure text starts, or it would cover the
            // number.
            EXPECT_LT(box.second, figure.first);
        }
        // Regions: the chart frame, and the growth strip without the offsets.
        const clsRectangle &frame = f.sheet->regionRect[0];
        EXPECT_EQ(frame.x1, std::lround(0.069767 * 11000));
        EXPECT_EQ(frame.y2, std::lround(0.945032 * 14235));
        const clsRectangle &strip = f.sheet->regionRect[1];
        EXPECT_EQ(strip.x1, 550);
        EXPECT_EQ(strip.x2, frame.x2);
        EXPECT_EQ(strip.y2, std::lround(0.995 * 14235));
    }
}

TEST(FrontPageFigures, FiguresStandWhereTheFormExpectsThem)
{
    FrontSheet f(QStringLiteral("normal"));
    f.draw();
    // A missing text fails the expectation and returns 0, so the distance checks fail instead of
    // dereferencing null.
    const auto rightEdge = [&](const QString &text) {
        const auto *t = findText(f.surface, text);
        EXPECT_TRUE(t) << text.toStdString();
        if (!t)
            return 0.0;
        f.surface.setFont(t->font);
        return t->x + f.surface.textWidth(text);
    };
    // The ticker ends at 0.94 of the width, the growth figures before their "%".
    EXPECT_NEAR(rightEdge(QStringLiteral("NRML")), 0.94 * 11000, 1e-6);
    EXPECT_NEAR(rightEdge(QStringLiteral("11.0")), 0.365453 * 11000, 1e-6);
    EXPECT_NEAR(rightEdge(QStringLiteral("9.9")), 0.802033 * 11000, 1e-6);
    const auto *name = findText(f.surface, QStringLiteral("Northwind Rail & Steel Corporation"));
    ASSERT_TRUE(name);
    EXPECT_DOUBLE_EQ(name->x, 0.569 * 11000);
    EXPECT_EQ(name->font, (SurfaceFont{QStringLiteral("Courier New"), 8, true, false}));
    EXPECT_EQ(name->color, 0u);
    // The quarter's title centred on the quarterly box's top edge.
    const QString title = QStringLiteral(" FY 2006 Q3 (Ended 9/30/2007)");
    const auto *q = findText(f.surface, title);
    ASSERT_TRUE(q);
    f.surface.setFont(q->font);
    // The title's centre is the midpoint of the frame's left fraction and 0.443229 of the width.
    EXPECT_NEAR(q->x + f.surface.textWidth(title) / 2, (0.069767 + 0.443229) / 2 * 11000, 1e-6);
}

// ---------------------------------------------------------------------------
// The chart on another surface (judgment screen, wizard)

namespace
{

// One count per chart element, so that each mode's output can be compared in a single equality.
struct ModeCounts {
    int pretaxLines, trendLines, year10Values, relevantLines, relevantLabels, projections, projectionValues;
    bool operator==(const ModeCounts &) const = default;
};

// gtest calls this overload to print both sides when an EXPECT_EQ on ModeCounts fails.
void PrintTo(const ModeCounts &c, std::ostream *os)
{
    *os << "{" << c.pretaxLines << "," << c.trendLines << "," << c.year10Values << "," << c.relevantLines << ","
        << c.relevantLabels << "," << c.projections << "," << c.projectionValues << "}";
}

ModeCounts plotIn(const std::optional<QString> &mode)
{
    FrontSheet f(QStringLiteral("normal"));
    // The chart is plotted on its own 6000 × 4000 surface, and SetGraphArea rebinds the grid to
    // it.
    RecordingSurface box(6000, 4000);
    clsGrid &grid = *f.sheet->logGrid;
    grid.SetGraphArea(box, 0, 4000, 6000, 0);
    grid.draw();
    // Clearing after the grid is drawn leaves only PlotAllAnnualData's output in the record.
    box.clearRecord();
    FrontPage(*f.sheet).PlotAllAnnualData(mode);

    ModeCounts n{};
    n.pretaxLines = static_cast<int>(linesIn(box, pretaxMagenta).size());
    for (const Line &l : box.lines) {
        // Each boolean adds 0 or 1 to its count.
        n.trendLines += l.color == red && l.x1 == grid.x1 && l.x2 == grid.XCoord(9);
        n.relevantLines += l.color == 0x0099CC && l.shape == Shape::Line;
        n.projections += l.color == red && l.x1 == grid.XCoord(9) && l.x2 == grid.XCoord(14);
    }
    for (const auto &t : box.texts) {
        n.year10Values += t.text == QLatin1String("3,050.0") || t.text == QLatin1String("2.75");
        n.relevantLabels += t.text.startsWith(QLatin1String("Relevant Growth: "));
        // Any text right of column 10 is counted as a projection value.
        n.projectionValues += t.x > grid.XCoord(10);
    }
    return n;
}

} // namespace

TEST(FrontChartModes, EachCallerGetsItsElements)
{
    struct Case {
        std::optional<QString> mode;
        ModeCounts counts;
    };
    // The mode string is matched case-sensitively: lowercase acts like an empty string, while an
    // absent mode also draws the year-10 values and projection values.
    const Case cases[] = {
        {std::nullopt, {8, 2, 2, 0, 0, 2, 2}},
        {QStringLiteral("WIZSTABILITY"), {0, 1, 0, 0, 0, 0, 0}},
        {QStringLiteral("WIZSTRENGTH"), {0, 0, 2, 2, 1, 0, 0}},
        {QStringLiteral("wizstrength"), {8, 0, 0, 0, 0, 2, 0}},
        {QString(), {8, 0, 0, 0, 0, 2, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(plotIn(c.mode), c.counts) << (c.mode ? c.mode->toStdString() : "absent");
}
