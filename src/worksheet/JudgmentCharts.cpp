#include "JudgmentCharts.h"

#include "Globals.h"
#include "Module1.h"
#include "Screen.h"
#include "StudyItems.h"
#include "Surface.h"
#include "SurfaceColors.h"
#include "VbMath.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <algorithm>

using namespace SurfaceColors;

namespace
{

enum class Mode { QNSW, HVR, FORECAST, WIZ, GridOnly };

Mode modeOf(const std::optional<QString> &text)
{
    if (!text)
        return Mode::QNSW;
    if (*text == QLatin1String("HVR"))
        return Mode::HVR;
    if (*text == QLatin1String("FORECAST"))
        return Mode::FORECAST;
    if (*text == QLatin1String("WIZ"))
        return Mode::WIZ;
    return Mode::GridOnly;
}

// A yearly value on the 0..50 scale, held inside the chart.
float pointY(float v, float Y1, float y2, float h)
{
    if (v >= 50)
        return Y1;
    if (v <= 0)
        return y2;
    return y2 - v / 50 * h;
}

// A dot's centre held a radius inside the chart, so that the whole dot shows.
float inside(float v, float low, float high, double radius)
{
    const auto r = static_cast<float>(radius);
    return low + r > high - r ? (low + high) / 2 : std::clamp(v, low + r, high - r);
}

// The ten years across a chart whose dots have a radius of `dotShare` of a
// column: the first and the last year stand a dot and a pixel inside the
// sides, so that every dot sits on its year's line and inside the frame.
struct Years {
    double pixel;
    double d; // one column
    double radius;
    double first; // x of year 1

    Years(const Surface &s, float x1, float x2, double dotShare) : pixel(s.twipsPerPixelX())
    {
        d = std::max((double(x2) - x1 - 2 * pixel) / (9 + 2 * dotShare), 0.0);
        radius = d * dotShare;
        first = x1 + pixel + radius;
    }
    float x(int16_t year) const { return static_cast<float>(first + (year - 1) * d); }
    // The frame's side before `year`.
    float before(int16_t year) const { return static_cast<float>(x(year) - radius - pixel); }
};

// The lines of the years from `firstYear` to 10, the scale's lines across the
// frame, and the frame, which begins a dot's room before `firstYear`.
void yearGrid(Surface &s, const Years &years, int16_t firstYear, float Y1, float x2, float y2, int16_t horizontal)
{
    s.setDrawWidth(1);
    for (int16_t year = firstYear; year <= 10; ++year)
        s.line(years.x(year), Y1, years.x(year), y2);
    const float left = years.before(firstYear);
    Globals::drawGridLines(s, left, Y1, x2, y2, 0, horizontal, 1);
    s.line(left, Y1, x2, y2, std::nullopt, Surface::Shape::Box);
}

// A figure that does not read as a number is drawn as 0.
float figure(const clsCompany &c, int16_t year, int32_t item)
{
    return Module1::getNumberOrZero(c.annualData(year, item)).value_or(0.0f);
}

void dot(Surface &s, float x, float y, double radius)
{
    s.setFillStyle(Surface::vbFSSolid);
    s.circle(x, y, radius);
    s.setFillStyle(Surface::vbFSTransparent);
}

} // namespace

void JudgmentCharts::drawPTP_ROE_Graphs(Surface &Canvas, int32_t item, float x1, float Y1, float x2, float y2,
                                        bool GridOnly)
{
    const bool margin = item == AnnualItem::PreTaxMargin;
    const bool equity = item == AnnualItem::ReturnOnEquity;
    if (margin || equity) {
        const double a = (double(x2) - x1) * profitInset;
        x1 = static_cast<float>(x1 + a);
        x2 = static_cast<float>(x2 - a);
        const double b = (double(y2) - Y1) * profitInset;
        Y1 = static_cast<float>(Y1 + b);
        y2 = static_cast<float>(y2 - b);
    }
    const Years years(Canvas, x1, x2, 1.0 / 8);
    // Equity is earned on the year before's book value: its chart starts at year 2.
    const int16_t firstYear = equity ? 2 : 1;
    if (GridOnly) {
        if (margin || equity)
            yearGrid(Canvas, years, firstYear, Y1, x2, y2, 4);
        return;
    }
    const clsCompany *c = m_sheet.company();
    if (!c)
        return;
    const double average = equity ? c->roe5yravg() : c->pretaxprofit5yravg();
    const float h = y2 - Y1;

    Canvas.setDrawWidth(Canvas.isPrinter() ? 6 : 2);
    // Held at the top only: a loss-making average lies below the chart.
    const double yAvg = average > 50 ? double(y2) - h : y2 - average / 50 * h;
    Canvas.line(years.x(6), yAvg, years.x(10), yAvg, red);
    Canvas.setDrawWidth(1);

    bool previousPresent = false;
    float px = 0;
    float py = 0;
    const double radius = years.radius;
    for (int16_t year = firstYear; year <= 10; ++year) {
        // A loss year without a tax rate has no margin worked out, yet it is
        // a loss all the same: it stands on the floor.
        const bool loss = margin && !c->NotNullAnnualData(year, item) &&
                          c->NotNullAnnualData(year, AnnualItem::NetProfit) &&
                          c->AnnualDataValue(year, AnnualItem::NetProfit) < 0;
        const bool present = c->NotNullAnnualData(year, item) || loss;
        if (present) {
            const float v = loss ? -1.0f : figure(*c, year, item);
            const float y = inside(pointY(v, Y1, y2, h), Y1, y2, radius);
            const float x = years.x(year);
            if (previousPresent)
                Canvas.line(px, py, x, y);
            px = x;
            py = y;
            // A loss stands on the floor as an open dot.
            Canvas.setFillColor(v < 0 ? white : black);
            dot(Canvas, x, y, radius);
        }
        previousPresent = present;
    }
    Canvas.setFillColor(black);
}

void JudgmentCharts::drawPERatioChart(Surface &Canvas, float x1, float Y1, float x2, float y2,
                                      const std::optional<QString> &GridOnly)
{
    const Mode mode = modeOf(GridOnly);
    const Years years(Canvas, x1, x2, 1.0 / 10);
    if (mode == Mode::GridOnly) {
        yearGrid(Canvas, years, 1, Y1, x2, y2, 9);
        return;
    }
    const clsCompany *c = m_sheet.company();
    if (!c || !m_sheet.AvgHighPe.isNumber() || !m_sheet.AvgLowPe.isNumber() || !m_sheet.SigPe.isNumber())
        return;
    const float h = y2 - Y1;

    if (mode != Mode::FORECAST) {
        const double half = Vb::cint(double(h) / 100).value_or(0);
        // A band above the scale is left out; later bands cover earlier ones.
        const auto band = [&](const Variant &pe, SurfaceColor color, float xs) {
            const double p = pe.toDouble();
            if (!(p <= 50))
                return;
            const float y = static_cast<float>(y2 - p / 50 * h);
            Canvas.line(xs, y - half, x2, y + half, color, Surface::Shape::FilledBox);
        };
        band(m_sheet.AvgHighPe, mode == Mode::QNSW ? teal : mode == Mode::HVR ? darkRed : magenta, x1);
        if (mode == Mode::WIZ) {
            // Half of x2 added to x1: it starts near year 6, not at the middle.
            if (m_sheet.PEAvg5HighPe.isNumber())
                band(m_sheet.PEAvg5HighPe, green, x1 + x2 / 2);
        } else {
            band(m_sheet.AvgLowPe, mode == Mode::QNSW ? teal : magenta, x1);
            band(m_sheet.SigPe, teal, x1);
        }
    }
    Canvas.setForeColor(black);

    if (mode != Mode::HVR) {
        Canvas.setDrawStyle(Surface::vbDot);
        Canvas.setDrawWidth(1);
        // Three screen pixels thick on every surface; not held inside the chart.
        const double p = Screen::twipsPerPixelY();
        const auto forecastLine = [&](double pe, SurfaceColor color) {
            const double y = y2 - pe / 50 * h;
            Canvas.line(x1, y, x2, y, color);
            Canvas.line(x1, y + p, x2, y + p, color);
            Canvas.line(x1, y - p, x2, y - p, color);
        };
        forecastLine(m_sheet.forecastHighPE, mode == Mode::WIZ ? brown : red);
        if (mode != Mode::WIZ)
            forecastLine(m_sheet.forecastLowPE, red);
        Canvas.setDrawStyle(Surface::vbSolid);
    }

    const struct {
        int32_t item;
        SurfaceColor color;
    } series[] = {{AnnualItem::HighPE, darkRed}, {AnnualItem::LowPE, magenta}, {AnnualItem::AveragePE, teal}};
    for (const auto &[item, color] : series) {
        if (mode == Mode::WIZ && item != AnnualItem::HighPE)
            break;
        const bool joined = mode == Mode::WIZ || item == AnnualItem::AveragePE;
        bool previousPresent = false;
        float px = 0;
        float py = 0;
        for (int16_t year = 1; year <= 10; ++year) {
            const bool present = c->NotNullAnnualData(year, item);
            if (present) {
                const float y = inside(pointY(figure(*c, year, item), Y1, y2, h), Y1, y2, years.radius);
                const float x = years.x(year);
                if (joined && previousPresent) {
                    // The joining line takes the colour of the dot it starts from.
                    if (mode != Mode::QNSW)
                        Canvas.setForeColor(Canvas.fillColor());
                    Canvas.line(px, py, x, y);
                    Canvas.setForeColor(black);
                }
                px = x;
                py = y;
                if (mode != Mode::QNSW)
                    Canvas.setFillColor(color);
                dot(Canvas, x, y, years.radius);
            }
            previousPresent = present;
        }
    }
}
