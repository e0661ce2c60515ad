/*
 * Draws the worksheet's front page. drawFront runs the whole sequence: it lays the log chart's
 * grid into the form's chart frame, draws the blank form (DrawCVLFront, which ends in FixGraph),
 * then the year labels, price bars, annual series with their regression and projection lines, the
 * two estimate click boxes, the growth figures and finally the lettered data points. Positions
 * come from FrontForm's page fractions, scaled through the canvas rectangle and font scale that
 * frontPage reads. PlotAllAnnualData, drawProjectionLine and FixQNSWGraph draw on whatever surface
 * the chart grid points at, which may be a box of the judgment screens rather than the front page.
 * The methods write shared state back to the sheet: clickRegion, regionRect[0] and [1], and
 * FrontOutlierTextHeight.
 */
#include "FrontPage.h"

#include "Clock.h"
#include "Format.h"
#include "FrontFigures.h"
#include "FrontForm.h"
#include "Globals.h"
#include "OutlierStroke.h"
#include "ResourcePicture.h"
#include "Surface.h"
#include "SurfaceColors.h"
#include "Twips.h"
#include "VbMath.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsGrid.h"
#include "clsQNSW.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace SurfaceColors;

namespace
{

// Colour of the strength mode's relevant-growth line and of its caption.
constexpr SurfaceColor relevantGrowthColor = 0x0099CC;

// A font of factor k on a page of that font scale: Int(k * scale) points.
int points(double k, float fontScale)
{
    // The product is floored, not rounded: with k = 7.5, a scale of 1.2 gives 9 points and a scale
    // of 1.1 gives 8.25, which becomes 8.
    return static_cast<int>(std::floor(k * static_cast<double>(fontScale)));
}

// The drawable page of a canvas and its font scale.
struct Page {
    Surface &surface;
    clsGrid &grid;
    // L and T are the canvas rectangle's left and top, W and H its width and height, all in the
    // canvas's units; F is the canvas's font scale.
    double L, T, W, H;
    float F;

    // A fraction of the page becomes a canvas coordinate: with L = 100 and W = 12000, fx = 0.5
    // gives 6100.
    double x(double fx) const { return L + W * fx; }
    double y(double fy) const { return T + H * fy; }

    // A text placed by its reference point as the form aligns it.
    void place(const FrontFigures::Placed &p) const
    {
        // Right alignment ends the text at the reference point and centring puts its middle there;
        // for a 600-wide text at x = 5000, a right-aligned one starts at 4400 and a centred one at
        // 4700.
        double left = x(p.fx);
        if (p.align == FrontFigures::Align::Right)
            left -= surface.textWidth(p.text);
        else if (p.align == FrontFigures::Align::Centre)
            left -= surface.textWidth(p.text) / 2;
        surface.setCurrentX(left);
        surface.setCurrentY(y(p.fy));
        surface.print(p.text);
    }
};

// The front canvas's page; none without a company, a chart grid or a surface.
std::optional<Page> frontPage(const clsQNSW &sheet)
{
    const auto canvas = sheet.FrontCanvas();
    if (!canvas || !sheet.company() || !sheet.logGrid)
        return std::nullopt;
    Surface *surface = canvas->Canvas();
    if (!surface)
        return std::nullopt;
    const clsRectangle r = canvas->getCanvasRect();
    return Page{*surface,
                *sheet.logGrid,
                static_cast<double>(static_cast<float>(r.x1)),
                static_cast<double>(static_cast<float>(r.Y1)),
                static_cast<double>(r.x2 - r.x1),
                static_cast<double>(r.y2 - r.Y1),
                canvas->FontScale};
}

// The chart grid's surface (the judgment screens point the grid at their own
// boxes); none when the grid points at nothing or at a surface that has gone.
Surface *chartSurface(const clsQNSW &sheet)
{
    return sheet.logGrid ? sheet.logGrid->Canvas.get() : nullptr;
}

// The grid's y2 is the band's top and Y1 its bottom; the test is strict, so a point lying exactly
// on either edge counts as outside.
bool insideBand(const clsGrid &grid, double y)
{
    return grid.y2 < y && y < grid.Y1;
}

// The chart is drawn in a box of the judgment screens, not on the worksheet's
// front page.
bool onChartBox(const clsQNSW &sheet, const Surface &s)
{
    // True when there is no front canvas at all, or when the given surface is not the front
    // canvas's.
    const auto front = sheet.FrontCanvas();
    return !front || front->Canvas() != &s;
}

// A value printed at the pen on a white ground of its size, so that no grid or
// guide line runs through it; the pen then stands as print leaves it.
void printOnWhite(Surface &s, const QString &text)
{
    const double x = s.currentX();
    const double y = s.currentY();
    s.line(x, y, x + s.textWidth(text), y + s.textHeight(text), white, Surface::Shape::FilledBox);
    // The pen is set back to where it stood before the white box, so the text starts at the same
    // point the box does.
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(text);
}

// The end of a line from (x0, y0) to (x, y), pulled back along it until a dot of
// radius r there lies wholly inside the box, a pixel clear of its edges. A
// chart with room around it keeps the dot on its year's line.
void keepDotInside(const Surface &box, double x0, double y0, int32_t &x, int32_t &y, double r)
{
    // The line is shortened by one factor t, found from the right, top and bottom limits only. For
    // example, with x0 = 1000, x = 6000 and right = 5000, t = 0.8, so both x and y move back to 80
    // % of the way; the left edge is not tested.
    const double dx = x - x0;
    const double dy = y - y0;
    const double pixel = box.twipsPerPixelX();
    const double right = box.scaleWidth() - pixel - r;
    const double top = pixel + r;
    const double bottom = box.scaleHeight() - pixel - r;
    double t = 1;
    if (dx > 0 && x > right)
        t = std::min(t, (right - x0) / dx);
    if (dy < 0 && y < top)
        t = std::min(t, (top - y0) / dy);
    if (dy > 0 && y > bottom)
        t = std::min(t, (bottom - y0) / dy);
    // A start point already outside a limit would give a negative t; t is clamped to 0 so the end
    // never passes behind the start.
    t = std::max(t, 0.0);
    x = Twips::round(x0 + t * dx);
    y = Twips::round(y0 + t * dy);
}

// Series 10 takes its log values from row 3 and series 9 from row 4; every other series uses its
// own row.
int16_t logRow(int16_t Whichdata)
{
    switch (Whichdata) {
    case 10:
        return 3;
    case 9:
        return 4;
    default:
        return Whichdata;
    }
}

// A value the log chart cannot show (zero or less) lies at least a band
// below the chart, so its line runs down to the bottom edge.
int32_t pointY(const FrontPage &page, const clsQNSW &sheet, const clsGrid &grid, int16_t Whichdata, int16_t year)
{
    const int32_t y = page.GraphPointsY(Whichdata, year);
    if (sheet.company()->annualData(year, Whichdata).toDouble() > 0)
        return y;
    // With the band's bottom Y1 = 9000 and top y2 = 1000, such a point lies at 17000 or lower,
    // well below the chart.
    return std::max(y, grid.Y1 + (grid.Y1 - grid.y2));
}

bool hasYear10(const clsQNSW &sheet, int16_t which)
{
    // False without a company, so callers may dereference the company once this returns true.
    return sheet.company() && sheet.company()->NotNullAnnualData(10, which);
}

struct PlotMode {
    bool wizard = false;
    bool stability = false;
    bool strength = false;
    bool absent = true;
};

// No mode gives absent only; "WIZSTRENGTH" gives strength and wizard; "WIZSTABILITY" gives
// stability and wizard; any other string leaves all four flags false.
PlotMode plotMode(const std::optional<QString> &ForDataEntry)
{
    PlotMode m;
    m.absent = !ForDataEntry.has_value();
    m.strength = ForDataEntry && *ForDataEntry == QLatin1String("WIZSTRENGTH");
    m.stability = ForDataEntry && *ForDataEntry == QLatin1String("WIZSTABILITY");
    m.wizard = m.strength || m.stability;
    return m;
}

} // namespace

// ---------------------------------------------------------------------------
// The sequence

void FrontPage::drawFront()
{
    // The font scale factor is set whenever a front canvas exists, even when the page below cannot
    // be drawn.
    const auto canvas = m_sheet.FrontCanvas();
    if (canvas)
        canvas->FontScaleFactor = 11000;
    const auto page = frontPage(m_sheet);
    if (!page)
        return;
    Surface &s = page->surface;
    clsGrid &grid = page->grid;
    const double L = page->L, T = page->T, W = page->W, H = page->H;

    // The grid area is given as left, bottom, right and top in page coordinates, taken from the
    // form's chart frame; the negative extension lets the horizontal grid lines reach left of the
    // chart into the label strip.
    grid.SetGraphArea(
        s, static_cast<float>(L + FrontForm::chartLeft * W), static_cast<float>(T + FrontForm::chartBottom * H),
        static_cast<float>(L + FrontForm::chartRight * W), static_cast<float>(T + FrontForm::chartTop * H));
    grid.SetExtends(static_cast<float>(-FrontForm::gridExtension * W), 0);
    s.setScaleModeTwips();
    grid.draw();
    // DrawCVLFront takes the top margin before the left one and the height before the width.
    DrawCVLFront(s, grid, static_cast<float>(T), static_cast<float>(L), static_cast<float>(H), static_cast<float>(W),
                 page->F);
    // Year labels, price bars and series are drawn over the form; the data points come last so
    // their white-filled circles cover the lines beneath them.
    PrintYearLabelsWithOutliers();
    DrawHighLowPriceBars();
    PlotAllAnnualData();

    // The click boxes of the two estimates, under their figures.
    s.setFontName(QStringLiteral("Arial Narrow"));
    s.setFontSize(points(10, page->F));
    // Each click box is as wide as "###,##0.0" and as tall as "M" in the 10-factor Arial Narrow
    // font, so it fits a figure of that shape.
    const int32_t tw = Twips::round(s.textWidth(QStringLiteral("###,##0.0")));
    const int32_t th = Twips::round(s.textHeight(QStringLiteral("M")));
    const bool advanced = clsQNSW::advancedMode();
    const double rightEdges[2] = {0.36765, 0.80423};
    // The boxes are right-aligned at the two fractions, with their top at 0.9815 of the page
    // height; they are always stored in the sheet, but painted yellow with a black outline only in
    // advanced mode.
    for (int i = 0; i < 2; ++i) {
        const int32_t x2 = Twips::round(L + rightEdges[i] * W);
        const int32_t y1 = Twips::round(T + 0.9815 * H);
        clsRectangle &box = m_sheet.clickRegion[i];
        box.init(x2 - tw, y1, x2, y1 + th);
        if (advanced) {
            s.line(box.x1, box.Y1, box.x2, box.y2, yellow, Surface::Shape::FilledBox);
            s.line(box.x1, box.Y1, box.x2, box.y2, black, Surface::Shape::Box);
        }
    }
    PrintGrowthOnCVLFront();
    DrawAllDataPoints();
}

// ---------------------------------------------------------------------------
// The blank form

void FrontPage::DrawCVLFront(Surface &canvas, clsGrid &grid, float topMargin, float leftMargin, float FrontPrintHeight,
                             float FrontPrintwidth, float FontScale)
{
    // px and py map page fractions to canvas coordinates with the given margins and print size.
    const auto px = [&](double fx) { return leftMargin + static_cast<double>(FrontPrintwidth) * fx; };
    const auto py = [&](double fy) { return topMargin + static_cast<double>(FrontPrintHeight) * fy; };

    canvas.setDrawWidth(1);
    // The colour the canvas holds on entry is the form colour; every switch to white or black
    // below is undone with it.
    const SurfaceColor form = canvas.foreColor();

    // The white fill comes before the strokes, so it hides the grid already drawn under the
    // quarterly table while the table's outline drawn afterwards stays whole.
    const FrontForm::Stroke &fill = FrontForm::whiteFill;
    canvas.setForeColor(white);
    canvas.line(px(fill.x1), py(fill.y1), px(fill.x2), py(fill.y2), std::nullopt, Surface::Shape::FilledBox);
    canvas.setForeColor(form);

    const auto strokes = FrontForm::strokes();
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        const FrontForm::Stroke &st = strokes[i];
        canvas.line(px(st.x1), py(st.y1), px(st.x2), py(st.y2), std::nullopt,
                    st.kind == FrontForm::Stroke::Box ? Surface::Shape::Box : Surface::Shape::Line);
        // When the loop reaches the chart frame, its rectangle is stored in twips as region 0;
        // PrintGrowthOnCVLFront later reads that region's right edge.
        if (static_cast<int>(i) == FrontForm::chartFrameStroke)
            m_sheet.regionRect[0].init(Twips::round(px(st.x1)), Twips::round(py(st.y1)), Twips::round(px(st.x2)),
                                       Twips::round(py(st.y2)));
    }

    const auto texts = FrontForm::texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The logo is painted once 20 texts are printed, before the text at index 20.
        if (static_cast<int>(i) == FrontForm::logoAfter)
            Module1::paintLogoWithText(canvas, form, Twips::round(px(FrontForm::logoX1)),
                                       Twips::round(py(FrontForm::logoY1)), Twips::round(px(FrontForm::logoX2)),
                                       Twips::round(py(FrontForm::logoY2)));
        const FrontForm::Text &t = texts[i];
        canvas.setFont(
            {QString::fromLatin1(t.font.name), points(t.font.factor, FontScale), t.font.bold, t.font.italic});
        // A following text keeps the pen where the text before it left it; this works because that
        // text printed with continued set, as "Debt" does before "($M)".
        if (!t.follows) {
            canvas.setCurrentX(px(t.x));
            canvas.setCurrentY(py(t.y));
        }
        // The table entry at the title index holds an empty text; the title's name and sign come
        // from FrontForm's constants instead.
        if (static_cast<int>(i) == FrontForm::titleIndex) {
            // The name with its trailing blank, then the registered sign a
            // quarter of the title's line lower and smaller.
            canvas.print(QString::fromLatin1(FrontForm::titleName) + QLatin1Char(' '), true);
            canvas.setCurrentY(canvas.currentY() + canvas.textHeight() / 4);
            canvas.setFontSize(points(FrontForm::registeredFactor, FontScale));
            canvas.print(QStringLiteral("\u00AE"));
            // Skipping the rest leaves the title in the form colour and the pen after the
            // registered sign.
            continue;
        }
        // Only the unit texts turn black, and the form colour is put back after every print.
        if (t.black)
            canvas.setForeColor(black);
        canvas.print(QString::fromLatin1(t.text), t.continued);
        canvas.setForeColor(form);
    }

    // The guide lines, the tenth year's line and the y labels are drawn after the form so they lie
    // over it.
    FixGraph(canvas, grid, FontScale);
}

namespace
{

// The six guide lines from value 1 at the chart's bottom left, rising by 5 to
// 30 % a column, each with its label right of its end.
void guideLines(Surface &canvas, clsGrid &grid)
{
    // n is the number of x columns. Each guide runs from value 1 at the bottom left to (1 +
    // growth)^n at the right edge; with n = 14 the 5 % line ends at about 1.98.
    const double n = Vb::round((grid.MaxValueRangeX - grid.MinValueRangeX) / grid.MajorTicksX);
    const int32_t h = Twips::round(canvas.textWidth(QStringLiteral("M")) / 2);
    const int32_t v = Twips::round(canvas.textHeight(QStringLiteral("20")) / 2);
    for (int r = 5; r <= 30; r += 5) {
        const double growth = r / 100.0;
        canvas.line(grid.x1, grid.Y1, grid.x2, grid.GetPlotPointY(static_cast<float>(std::pow(1 + growth, n))));
        // The label is offset from the pen's position after the line: half an "M" to the right and
        // half a line up; "##%" prints 0.05 as "5%".
        canvas.setCurrentX(canvas.currentX() + h);
        canvas.setCurrentY(canvas.currentY() - v);
        canvas.print(Vb::format(growth, QStringLiteral("##%")));
    }
}

} // namespace

void FrontPage::FixGraph(Surface &canvas, clsGrid &grid, float FontScale)
{
    canvas.setFontName(QStringLiteral("Arial"));
    canvas.setFontSize(points(7.5, FontScale));
    guideLines(canvas, grid);

    // The tenth year's line, heavy over the grid's full height.
    canvas.setDrawWidth(canvas.isPrinter() ? 4 : 2);
    canvas.line(grid.XCoord(9), grid.XAxisYPointStart, grid.XCoord(9), grid.XAxisYPointEnd);

    // The y labels, centred in the strip left of the chart; a label that
    // would crowd the next line up is left out, the count goes on.
    const int32_t b = Twips::round(grid.ExtendMajorGridLinesX / 2.0 + grid.x1);
    const int32_t c = Twips::round(canvas.textHeight(QStringLiteral("200")));
    // e is the label value and d its step: labels run 1 to 9, then 10 to 90, then 100 to 900, and
    // from 1000 on d exceeds 100, so 1000 prints as "1K" and 2000 as "2K".
    int64_t e = 1;
    int64_t d = 1;
    const int last = grid.MajorNumTicksY - 1;
    for (int i = 0; i <= last; ++i) {
        const int32_t at = grid.YCoord(static_cast<int16_t>(i));
        // A label is printed only when the next grid line up is more than one label height away;
        // skipped labels still advance e and d.
        if (at - grid.YCoord(static_cast<int16_t>(i + 1)) > c) {
            // Labels stand just above their grid line, except the last, which starts on its line.
            canvas.setCurrentY(i == last ? at : at - c);
            const QString label = d > 100 ? QString::number(e / 1000.0) + QLatin1Char('K') : QString::number(e);
            canvas.setCurrentX(b - canvas.textWidth(label) / 2);
            canvas.print(label);
        }
        e += d;
        if (e % (10 * d) == 0)
            d *= 10;
    }
}

void FrontPage::FixQNSWGraph()
{
    Surface *canvas = chartSurface(m_sheet);
    if (!canvas)
        return;
    canvas->setForeColor(black);
    canvas->setFontName(QStringLiteral("Arial"));
    // Here the size is a fixed 7.5 points, not scaled by a font scale as FixGraph does.
    canvas->setFontSize(7.5);
    guideLines(*canvas, *m_sheet.logGrid);
}

// ---------------------------------------------------------------------------
// The log chart

SurfaceColor FrontPage::seriesColor(int16_t Whichdata)
{
    // Series 1, 2, 3 and 10 have their own colours; every other series, 9 among them, is drawn
    // black.
    switch (Whichdata) {
    case 1:
        return green;
    case 2:
        return blue;
    case 3:
        return 0xC0FFFF;
    case 10:
        return magenta;
    default:
        return black;
    }
}

std::optional<clsRange> FrontPage::getDataRange(int16_t Whichdata) const
{
    const clsCompany *c = m_sheet.company();
    if (!c)
        return std::nullopt;
    // Only non-null, positive values of years 1 to 10 widen the range, as a log chart can show no
    // others; no such value gives no range.
    clsRange range;
    for (int16_t year = 1; year <= 10; ++year) {
        if (!c->NotNullAnnualData(year, Whichdata))
            continue;
        const double v = c->annualData(year, Whichdata).toDouble();
        if (v > 0)
            range.considerValue(v);
    }
    if (!range.valid())
        return std::nullopt;
    return range;
}

double FrontPage::RegressionY(int16_t Whichdata, int16_t year) const
{
    // The chart's value is the series' log plus its scale factor, which shifts each series to its
    // own height on the log chart.
    return m_sheet.company()->annualLogData(year, logRow(Whichdata)) + m_sheet.scaleFactor[Whichdata];
}

int32_t FrontPage::GraphPointsY(int16_t Whichdata, int16_t year) const
{
    // The log value is scaled by the grid's y ratio and offset by its y origin, then rounded to
    // twips.
    return Twips::round(static_cast<double>(m_sheet.logGridRatioY) * RegressionY(Whichdata, year) + m_sheet.logGridY1);
}

void FrontPage::PlotAllAnnualData(const std::optional<QString> &ForDataEntry)
{
    clsCompany *c = m_sheet.company();
    Surface *surface = chartSurface(m_sheet);
    if (!c || !surface)
        return;
    clsGrid &grid = *m_sheet.logGrid;
    Surface &s = *surface;
    const PlotMode mode = plotMode(ForDataEntry);
    const bool printer = s.isPrinter();

    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(10);
    s.setFontBold(true);
    s.setForeColor(black);
    // The dot radius is one thirteenth of a column's width.
    const float r = static_cast<float>(grid.XCoord(2) - grid.XCoord(1)) / 13;

    // Wizard modes leave out series 10. Series 9 skips both line passes and, like 10, stops at the
    // regression test, so only series 1 and 2 get regression lines, year-10 values and strength
    // lines.
    static constexpr std::array<int16_t, 4> frontSeries{1, 10, 2, 9};
    static constexpr std::array<int16_t, 3> wizardSeries{1, 2, 9};
    const std::span<const int16_t> series =
        mode.wizard ? std::span<const int16_t>(wizardSeries) : std::span<const int16_t>(frontSeries);

    for (const int16_t sr : series) {
        // The first point of a pass moves the pen, each later one draws to it.
        bool first = true;
        // Each series' point x is the column of its year, counted from 0, and its y comes from
        // pointY, so values of zero or less run to the bottom edge.
        const auto joinTo = [&](int16_t year, SurfaceColor color) {
            const int32_t x = grid.XCoord(year - 1);
            const int32_t y = pointY(*this, m_sheet, grid, sr, year);
            if (first) {
                s.setCurrentX(x);
                s.setCurrentY(y);
                first = false;
            } else {
                grid.PlotLineTo(x, y, color);
            }
            return std::pair{x, y};
        };

        // The thin grey line through every year, a dot on each point inside
        // the band; its pen widens after the first dot.
        s.setDrawWidth(printer ? 7 : 1);
        // The grey pass tests the pen's current y for each dot, not the point's own y; after the
        // first dot the pen widens to 3 on screen and stays 7 on a printer.
        for (int16_t year = 1; year <= 10 && sr != 9; ++year) {
            if (!c->NotNullAnnualData(year, sr))
                continue;
            const auto [x, y] = joinTo(year, grey);
            if (insideBand(grid, s.currentY())) {
                s.setFillStyle(Surface::vbFSSolid);
                s.setFillColor(black);
                s.setDrawWidth(1);
                s.circle(x, y, r);
                s.setDrawWidth(printer ? 7 : 3);
                s.setFillStyle(Surface::vbFSTransparent);
            }
        }

        // The series line, joining the years the growth fit uses.
        if (sr != 9) {
            s.setDrawWidth(printer ? 15 : 6);
            first = true;
            for (int16_t year = 1; year <= 10; ++year) {
                // The outlier test always reads the outlier flags of series 1, whichever series is
                // drawn.
                if (c->NotNullAnnualData(year, sr) && !c->Outlier(year, 1))
                    joinTo(year, seriesColor(sr));
            }
        }
        s.setDrawWidth(printer ? 4 : 2);

        if (!m_sheet.regressionsBuilt() || (sr != 1 && sr != 2))
            continue;
        const float sf = m_sheet.scaleFactor[sr];
        // With no mode both regressions are drawn; in stability mode only series 2's; in strength
        // mode neither.
        if ((mode.absent || mode.stability) && !(sr == 1 && mode.stability)) {
            const clsRegress *reg = m_sheet.regression(sr);
            const double a = reg->a();
            const double b = reg->b();
            // The regression runs from the chart's left at a to column 9 at a + 9b, both shifted
            // by the scale factor and passed as logs; a zero slope draws nothing.
            if (b != 0)
                grid.PlotLine(grid.x1, grid.GetPlotPointY(static_cast<float>(sf + a), QStringLiteral("AlreadyLog")),
                              grid.XCoord(9),
                              grid.GetPlotPointY(static_cast<float>(sf + a + 9 * b), QStringLiteral("AlreadyLog")),
                              red);
        }
        if (!hasYear10(m_sheet, sr))
            continue;
        const Variant v10 = c->annualData(10, sr);
        if (mode.absent || mode.strength) {
            // Sales print with one decimal and EPS with two; the text starts an "M" right of the
            // year-10 column and a third of a line below the pen.
            const QString text = Vb::format(v10, sr == 1 ? QStringLiteral("#,###.0") : QStringLiteral("#,###.00"));
            s.setCurrentX(grid.XCoord(9) + s.textWidth(QStringLiteral("M")));
            s.setCurrentY(s.currentY() + s.textHeight() / 3);
            if (onChartBox(m_sheet, s))
                printOnWhite(s, text);
            else
                s.print(text);
        }
        if (mode.strength) {
            const double g = c->relevantHistGrowth(sr);
            // The strength line projects year 10's value nine years ahead at the relevant growth
            // rate g, rounded to cents.
            const double up = Vb::round(v10.toDouble() * std::pow(1 + g / 100, 9), 2);
            const float yUp =
                static_cast<float>((Globals::safeLog10(up) + sf) * m_sheet.logGridRatioY + m_sheet.logGridY1);
            const int32_t y10 = GraphPointsY(sr, 10);
            // The start mirrors that projection about year 10: with y10 = 5000 and the projected y
            // at 3000, the line starts at 7000 in column 0, so it climbs as steeply as g would
            // over the next nine years.
            const int32_t start = y10 + (y10 - Twips::round(yUp));
            s.setDrawWidth(2);
            grid.PlotLine(grid.XCoord(0), start, grid.XCoord(9), y10, relevantGrowthColor);
            if (sr == 2) {
                const float sales = c->relevantHistGrowth(1);
                const float eps = c->relevantHistGrowth(2);
                // The caption uses the smaller of the two relevant growth rates and is printed
                // once, with series 2: sales 12 and EPS 8 give "Relevant Growth: 8.0%".
                const float rate = eps < sales ? eps : sales;
                const QString fontName = s.fontName();
                s.setFontName(QStringLiteral("Arial"));
                s.setFontSize(9);
                s.setForeColor(relevantGrowthColor);
                const QString text =
                    QStringLiteral("Relevant Growth: ") + Vb::format(rate, QStringLiteral("##.0")) + QLatin1Char('%');
                const double x = grid.XCoord(8) + s.textWidth(QStringLiteral("MM"));
                // The caption sits two "M" widths right of column 8, an "M" height above the
                // band's bottom, on a white box; the series font and black are restored after it.
                const double y = grid.Y1 - s.textHeight(QStringLiteral("M"));
                s.line(x, y, x + s.textWidth(text), y + s.textHeight(text), white, Surface::Shape::FilledBox);
                s.setCurrentX(x);
                s.setCurrentY(y);
                s.print(text);
                s.setForeColor(black);
                s.setFontName(fontName);
            }
        }
    }

    s.setDrawWidth(1);
    if (!mode.wizard) {
        // The estimate lines are drawn after all series, in red, and never in the wizard modes.
        drawProjectionLine(c->estimateSalesGrowthRate().toSingle(), 1, red, ForDataEntry);
        drawProjectionLine(c->estimateEPSGrowthRate().toSingle(), 2, red, ForDataEntry);
    }
}

void FrontPage::drawProjectionLine(float growthRate, int16_t whichLine, SurfaceColor plotColor,
                                   const std::optional<QString> &ForDataEntry)
{
    // Without the latest year there is nothing to project from.
    Surface *surface = chartSurface(m_sheet);
    if (!hasYear10(m_sheet, whichLine) || !surface)
        return;
    clsGrid &grid = *m_sheet.logGrid;
    Surface &s = *surface;
    const clsCompany &c = *m_sheet.company();

    // On a printer the line is drawn three times, one pixel's twips above and below, to thicken
    // it; on screen p is 0.
    const int32_t p = s.isPrinter() ? Twips::round(s.twipsPerPixelY()) : 0;
    const float r = static_cast<float>(grid.XCoord(2) - grid.XCoord(1)) / 13;
    // The projection is five years past year 10: 2.00 at 10 % gives 2 × 1.61051 = 3.22102, rounded
    // to 3.22.
    const double P = Vb::round(c.annualData(10, whichLine).toDouble() * std::pow(1 + growthRate / 100.0, 5), 2);
    const float sf = m_sheet.scaleFactor[whichLine];
    const int32_t y10 = GraphPointsY(whichLine, 10);
    const int32_t y15 =
        grid.GetPlotPointY(static_cast<float>(sf + Globals::safeLog10(P)), QStringLiteral("AlreadyLog"));
    const int32_t x9 = grid.XCoord(9);
    // Column 14 lies five columns right of year 10's column 9.
    const int32_t x14 = grid.XCoord(14);

    grid.PlotLine(x9, y10, x14, y15, plotColor);
    if (s.isPrinter()) {
        grid.PlotLine(x9, y10 - p, x14, y15 - p, plotColor);
        grid.PlotLine(x9, y10 + p, x14, y15 + p, plotColor);
    }

    // The end marker, moved onto the band's edge along the line.
    s.setCurrentX(x9);
    s.setCurrentY(y10);
    // The end point is copied so the edge search and keepDotInside can move it while x14 and y15
    // stay as drawn.
    int32_t ex = x14;
    int32_t ey = y15;
    grid.getEdgeCoordsForOutofBoundCoords(ex, ey);
    // In a chart box the marker is whole, inside the box.
    const bool box = onChartBox(m_sheet, s);
    if (box)
        keepDotInside(s, x9, y10, ex, ey, r);
    s.setFillStyle(Surface::vbFSSolid);
    s.setFillColor(black);
    s.circle(ex, ey, r);
    s.setFillStyle(Surface::vbFSTransparent);

    if (!ForDataEntry) {
        // In a chart box with the decimals of the year-10 value beside it.
        const QString pattern = box && whichLine == 1 ? QStringLiteral("#,###.0") : QStringLiteral("#,###.00");
        const QString text = Vb::format(P, pattern);
        const double line = s.textHeight();
        s.setCurrentX(ex - s.textWidth(text));
        s.setCurrentY(ey > 1.5 * line ? ey - 1.5 * line : 0);
        if (box)
            printOnWhite(s, text);
        else
            s.print(text);
    }
}

// ---------------------------------------------------------------------------
// Labels, bars and points

void FrontPage::markOutlierLabel(int32_t x, int32_t y, int32_t width, int32_t height, Surface *surface)
{
    // Without a given surface the mark goes on the back canvas, and nothing is drawn when that is
    // missing too.
    if (!surface) {
        const auto back = m_sheet.BackCanvas();
        surface = back ? back->Canvas() : nullptr;
    }
    if (surface)
        OutlierStroke::draw(*surface, x, y, width, height);
}

void FrontPage::PrintYearLabelsWithOutliers()
{
    const auto page = frontPage(m_sheet);
    if (!page)
        return;
    Surface &s = page->surface;
    const clsGrid &grid = page->grid;
    const clsCompany &c = *m_sheet.company();
    const int last = c.lastFiscalYearNumber();

    s.setFontName(QStringLiteral("Arial"));
    s.setFontSize(points(7.5, page->F));
    // The label height is stored in the sheet before the date test, so it is set even when no
    // years are printed.
    m_sheet.FrontOutlierTextHeight = static_cast<int16_t>(Twips::round(s.textHeight(QStringLiteral("200"))));
    const int32_t h = Twips::round(m_sheet.FrontOutlierTextHeight / 2.0);
    const int32_t w = Twips::round(s.textWidth(QStringLiteral("(0000)")) / 2);
    // A company without a fiscal year has no years to name.
    if (!FrontFigures::dated(c.lastFiscalYearEndDate()) || last <= 0)
        return;
    // With last fiscal year number N, column 0 reads N − 9, column 9 reads N and column 14 reads N
    // + 5.
    for (int16_t i = 0; i <= 14; ++i) {
        s.setCurrentX(grid.XCoord(i) - w);
        s.setCurrentY(grid.Y1 + h);
        s.print(QLatin1Char(' ') + QString::number(last - 9 + i));
        // Only the ten data columns can be outliers; the mark spans the label's width just below
        // it.
        if (i <= 9 && c.Outlier(i + 1, 1))
            markOutlierLabel(grid.XCoord(i), Twips::round(1.5 * h + grid.Y1), 2 * w, Twips::round(1.5 * h), &s);
    }
}

void FrontPage::DrawHighLowPriceBars()
{
    const auto page = frontPage(m_sheet);
    if (!page)
        return;
    Surface &s = page->surface;
    clsGrid &grid = page->grid;
    const clsCompany &c = *m_sheet.company();

    s.setForeColor(black);
    s.setDrawWidth(s.isPrinter() ? 6 : 2);
    s.setFontName(QStringLiteral("Arial"));
    // The font scale is rounded to a whole number first.
    const int n = points(7.5, static_cast<float>(Vb::round(page->F)));
    s.setFontSize(n > 1 ? n : 1);
    const int32_t tick = Twips::round(s.textWidth(QStringLiteral("M")));

    // The high and low prices (rows 6 and 7) are clamped to the band, and a bar is drawn only when
    // at least one clamped end lies strictly inside it.
    const auto clamp = [&grid](int32_t y) { return y < grid.y2 ? grid.y2 : (y > grid.Y1 ? grid.Y1 : y); };
    for (int16_t year = 1; year <= 10; ++year) {
        if (!c.NotNullAnnualData(year, 6) || !c.NotNullAnnualData(year, 7))
            continue;
        const int32_t x = grid.XCoord(year - 1);
        const double high = c.annualData(year, 6).toDouble();
        const double low = c.annualData(year, 7).toDouble();
        const int32_t yHigh = clamp(grid.GetPlotPointY(
            static_cast<float>(m_sheet.priceScaleFactor + Globals::safeLog10(high)), QStringLiteral("AlreadyLog")));
        const int32_t yLow = clamp(grid.GetPlotPointY(
            static_cast<float>(m_sheet.priceScaleFactor + Globals::safeLog10(low)), QStringLiteral("AlreadyLog")));
        if (!insideBand(grid, yHigh) && !insideBand(grid, yLow))
            continue;
        s.line(x, yHigh, x, yLow);
        // Each end gets a horizontal tick one "M" wide, centred on the bar.
        s.lineStep(x - tick / 2.0, yHigh, tick, 0);
        s.lineStep(x - tick / 2.0, yLow, tick, 0);
    }
}

void FrontPage::DrawAllDataPoints()
{
    // The order sets the stacking: series 10's points are drawn last and lie over the others.
    DrawDataPoints(1);
    DrawDataPoints(2);
    DrawDataPoints(10);
}

void FrontPage::DrawDataPoints(int32_t Whichdata)
{
    const auto page = frontPage(m_sheet);
    if (!page)
        return;
    Surface &s = page->surface;
    const clsGrid &grid = page->grid;
    const clsCompany &c = *m_sheet.company();
    const auto series = static_cast<int16_t>(Whichdata);

    s.setDrawWidth(1);
    const int n = points(9, page->F);
    // The letter font is bold Arial at 9 factor, at least 1 point, keeping the surface's italic
    // setting.
    s.setFont({QStringLiteral("Arial"), n > 1 ? n : 1, true, s.fontItalic()});
    s.setForeColor(seriesColor(series));
    const int32_t h = Twips::round(s.textHeight(QStringLiteral("M")) / 2);
    const QString letter =
        series == 1 ? QStringLiteral("s") : (series == 2 ? QStringLiteral("e") : QStringLiteral("p"));
    // The letter is shifted left by 0.45 of its width and up by half a line to sit roughly centred
    // in its white circle, whose radius is 0.7 of an "M".
    const int32_t shift = Twips::round(0.45 * s.textWidth(letter));
    const int32_t radius = Twips::round(0.7 * s.textWidth(QStringLiteral("M")));

    s.setFillColor(white);
    s.setFillStyle(Surface::vbFSSolid);
    for (int16_t year = 1; year <= 10; ++year) {
        // Only non-null, positive values inside the band get a circle and letter.
        if (!c.NotNullAnnualData(year, series) || !(c.annualData(year, series).toDouble() > 0))
            continue;
        const int32_t y = GraphPointsY(series, year);
        if (!insideBand(grid, y))
            continue;
        const int32_t x = grid.XCoord(year - 1);
        s.circle(x, y, radius);
        s.setCurrentX(x - shift);
        s.setCurrentY(y - h);
        s.print(letter);
    }
    s.setFillStyle(Surface::vbFSTransparent);
}

// ---------------------------------------------------------------------------
// Figures

void FrontPage::PrintGrowthOnCVLFront()
{
    const auto page = frontPage(m_sheet);
    if (!page)
        return;
    Surface &s = page->surface;
    // A fixed size, whatever the page's scale.
    s.setFont({QStringLiteral("Courier New"), 10, true, false});
    s.setForeColor(black);
    // Each growth figure is placed at its reference point by its own alignment.
    for (const auto &figure : FrontFigures::growthFigures(m_sheet))
        page->place(figure);
    // The strip's left, top and bottom leave the canvas's offsets out.
    m_sheet.regionRect[1].init(Twips::round(0.05 * page->W), Twips::round(0.965437 * page->H), m_sheet.regionRect[0].x2,
                               Twips::round(0.995 * page->H));
}

void FrontPage::printDataOnFront()
{
    const auto page = frontPage(m_sheet);
    if (!page)
        return;
    Surface &s = page->surface;
    s.setForeColor(black);
    s.setFont({QStringLiteral("Courier New"), points(8.25, page->F), true, false});
    for (const auto &item : FrontFigures::dataBlock(*m_sheet.company()))
        page->place(item);
    // The footer with the current time is printed only on a printer.
    if (s.isPrinter())
        page->place(FrontFigures::footer(Clock::now()));
}
