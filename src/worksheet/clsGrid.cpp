/*
 * Maps data values onto a plot box in twips and draws the box, its grid lines and clipped data
 * lines. The box corners and data ranges give the ratios, the tick setters size the tick lists,
 * and CalcGrid fills those lists with twip positions. draw runs CalcGrid lazily whenever a setter
 * has cleared m_calculated. Plotted lines are held to the band between y2 and Y1, and Graphtype 1
 * makes the Y mapping logarithmic, with ratioy twips per decade.
 */
#include "clsGrid.h"

#include "Globals.h"
#include "SurfaceColors.h"
#include "Twips.h"

#include <algorithm>
#include <cmath>

namespace
{

// Rounds to nearest (ties to even in the default rounding mode) and saturates to the int16 range.
int16_t roundCount(double x)
{
    if (std::isnan(x))
        return 0;
    return static_cast<int16_t>(std::clamp(std::nearbyint(x), -32768.0, 32767.0));
}

// A last index of n gives n + 1 entries; a negative one gives an empty list.
std::size_t listSize(int16_t lastIndex)
{
    return lastIndex >= 0 ? static_cast<std::size_t>(lastIndex) + 1 : 0;
}

// Indexes outside the list read 0 rather than failing.
int32_t entry(const std::vector<int32_t> &list, int16_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return 0;
    return list[static_cast<std::size_t>(index)];
}

// The slope and intercept of the line from the pen to (x, y), as singles.
struct Slope {
    float m;
    float b;
};

Slope slopeTo(double cx, double cy, int32_t x, int32_t y)
{
    // Callers only reach this with x != cx. m and b are rounded to single, so edge points follow
    // the single-precision line.
    const auto m = static_cast<float>((y - cy) / (x - cx));
    const auto b = static_cast<float>(y - double(m) * x);
    return {m, b};
}

// Puts a point on the edge along the line of the slope; where the line
// gives no place that is a number (level, or too steep), x stays.
void toEdge(double &x, double &y, int32_t edge, const Slope &s)
{
    y = edge;
    if (s.m == 0)
        return;
    const double onEdge = (edge - double(s.b)) / s.m;
    if (std::isfinite(onEdge))
        x = onEdge;
}

} // namespace

void clsGrid::SetGraphArea(Surface &aCanvas, float Gx1, float Gy1, float Gx2, float GY2)
{
    // The corners are rounded to twips and both ratios are recomputed against the stored ranges;
    // the signal is sent even when nothing changed.
    Canvas = SurfaceRef(aCanvas);
    x1 = Twips::round(Gx1);
    Y1 = Twips::round(Gy1);
    x2 = Twips::round(Gx2);
    y2 = Twips::round(GY2);
    SetRatiox();
    SetRatioY();
    emit graphRatioChanged(Y1, ratioy);
}

void clsGrid::SetRatiox()
{
    const double span = double(MaxValueRangeX) - double(MinValueRangeX);
    // A zero maximum or a zero span leaves the previous Ratiox and the calculated flag as they
    // were. Example: x1 0, x2 7200 over 0 to 10 gives 720 twips per unit.
    if (MaxValueRangeX == 0 || span == 0)
        return;
    Ratiox = static_cast<float>((double(x2) - x1) / span);
    m_calculated = false;
}

void clsGrid::SetRatioY()
{
    if (MaxValueRangeY == 0)
        return;
    // On a log axis the span is the log of the maximum alone, so the value 1 (log 0) sits at Y1
    // whatever MinValueRangeY holds.
    const double span =
        Graphtype == 1 ? Globals::safeLog10(MaxValueRangeY) : double(MaxValueRangeY) - double(MinValueRangeY);
    if (span == 0)
        return;
    ratioy = static_cast<float>((double(y2) - Y1) / span);
    m_calculated = false;
}

void clsGrid::SetDataRangeX(float DataFrom, float DataTo, int16_t)
{
    MinValueRangeX = DataFrom;
    MaxValueRangeX = DataTo;
    SetRatiox();
}

void clsGrid::SetDataRangeY(float DataFrom, float DataTo, int16_t aGraphType)
{
    // The type is replaced before the ratio is worked out, so the new type chooses a linear or
    // logarithmic span.
    Graphtype = aGraphType;
    MinValueRangeY = DataFrom;
    MaxValueRangeY = DataTo;
    SetRatioY();
    emit graphRatioChanged(Y1, ratioy);
}

int32_t clsGrid::XCoord(int16_t Index) const
{
    return entry(m_xTicks, Index);
}

int32_t clsGrid::YCoord(int16_t Index) const
{
    return entry(m_yTicks, Index);
}

void clsGrid::PlotLine(double px1, double py1, double px2, double py2, SurfaceColor color)
{
    Surface *surface = Canvas.get();
    if (!surface)
        return;
    surface->setCurrentX(Twips::round(px1));
    surface->setCurrentY(Twips::round(py1));
    PlotLineTo(Twips::round(px2), Twips::round(py2), color);
}

void clsGrid::PlotLineTo(int32_t x, int32_t y, SurfaceColor color)
{
    Surface *surface = Canvas.get();
    if (!surface)
        return;
    double cx = surface->currentX();
    double cy = surface->currentY();
    double ex = x;
    double ey = y;
    if (cx == x) {
        // A vertical segment has no slope to follow: its ends are simply
        // held to the band.
        for (double *end : {&cy, &ey}) {
            if (*end < y2)
                *end = y2;
            if (*end > Y1)
                *end = Y1;
        }
        surface->line(cx, cy, ex, ey, color);
        surface->setCurrentX(x);
        surface->setCurrentY(y);
        return;
    }
    const Slope s = slopeTo(cx, cy, x, y);
    // Each end outside the band is slid along the line to the edge it crossed. The slope is taken
    // once, from the unclipped ends, so moving the pen's end does not change the target's edge
    // point.
    if (cy < y2)
        toEdge(cx, cy, y2, s);
    if (cy > Y1)
        toEdge(cx, cy, Y1, s);
    if (y < y2)
        toEdge(ex, ey, y2, s);
    if (y > Y1)
        toEdge(ex, ey, Y1, s);
    surface->line(cx, cy, ex, ey, color);
    // The pen is set to the unclipped target only when clipping changed the target's x.
    if (ex != x) {
        surface->setCurrentX(x);
        surface->setCurrentY(y);
    }
}

void clsGrid::draw(std::optional<bool> withBlack)
{
    // Tick positions are recomputed first, even when no surface is attached.
    if (!m_calculated)
        CalcGrid();
    Surface *surface = Canvas.get();
    if (!surface)
        return;
    surface->setDrawWidth(1);
    surface->setDrawStyle(Surface::vbSolid);
    surface->setForeColor(SurfaceColors::green);
    if (withBlack)
        surface->setForeColor(SurfaceColors::black);

    // The plot box is an outline, whatever fill the surface was left with.
    const Surface::FillStyle fill = surface->fillStyle();
    surface->setFillStyle(Surface::vbFSTransparent);
    surface->line(x1, Y1, x2, y2, std::nullopt, Surface::Shape::Box);
    surface->setFillStyle(fill);

    const bool printer = surface->isPrinter();
    // The last tick gets no horizontal line. On a printer, from the second tick on, the gap to the
    // previous tick is cut into fifths when a fifth exceeds 100 twips. Example: ticks at 5000 and
    // 4000 give minor lines at 4200, 4400, 4600 and 4800.
    for (std::size_t i = 0; i + 1 < m_yTicks.size(); ++i) {
        surface->line(YAxisXPointStart, m_yTicks[i], YAxisXPointEnd, m_yTicks[i]);
        if (printer && i >= 1) {
            const auto gap = static_cast<float>((double(m_yTicks[i - 1]) - m_yTicks[i]) / 5);
            if (gap > 100) {
                for (int v = 1; v <= 4; ++v) {
                    const int32_t y = Twips::round(m_yTicks[i] + double(v) * gap);
                    surface->line(x1, y, x2, y);
                }
            }
        }
    }
    // Every x tick, the last included, gets a vertical line.
    for (const int32_t x : m_xTicks)
        surface->line(x, XAxisYPointStart, x, XAxisYPointEnd);
}

float clsGrid::PointToValueY(int32_t y) const
{
    // This inverts only the logarithmic mapping: 10 raised to the twips from Y1 divided by ratioy.
    return static_cast<float>(std::pow(10.0, (double(y) - Y1) / ratioy));
}

int32_t clsGrid::GetPlotPointY(double y, const std::optional<QString> &alreadylog) const
{
    double p = 0;
    if (Graphtype == 1) {
        if (!alreadylog)
            y = Globals::safeLog10(y);
        // The product and the sum are each rounded to single, the same way logFill places its
        // ticks.
        const auto scaled = static_cast<float>(y * double(ratioy));
        p = static_cast<float>(double(scaled) + Y1);
    } else {
        p = static_cast<float>((y - double(MinValueRangeY)) * double(ratioy) + Y1);
    }
    // A value that is no number has no place on the chart: below it, as a
    // missing one.
    if (std::isnan(p) || p >= PlotLimit)
        return PlotLimit;
    // Far points on the other side are held to -PlotLimit, so rounding never sees a value out of
    // range.
    if (p <= -PlotLimit)
        return -PlotLimit;
    return Twips::round(p);
}

int32_t clsGrid::GetPlotPointX(double x) const
{
    return Twips::round((x - double(MinValueRangeX)) * double(Ratiox) + x1);
}

void clsGrid::SetMajorTickX(float xMajor, int16_t xscaletype)
{
    const double span = double(MaxValueRangeX) - double(MinValueRangeX);
    // Type 2 takes xMajor as the step and derives the count from the span; any other type takes
    // xMajor as the number of ticks and derives the step. Example: span 10 and xMajor 6 give 5
    // intervals of 2.
    if (xscaletype == 2) {
        MajorTicksX = xMajor;
        const int16_t step = roundCount(xMajor);
        if (step != 0)
            MajorNumTicksX = static_cast<int16_t>(roundCount(span) / step);
    } else {
        MajorNumTicksX = roundCount(double(xMajor) - 1);
        if (MajorNumTicksX != 0)
            MajorTicksX = static_cast<float>(span / MajorNumTicksX);
    }
    // A zero or negative count keeps the old tick list and the calculated flag.
    if (MajorNumTicksX > 0) {
        m_xTicks.assign(listSize(MajorNumTicksX), 0);
        m_calculated = false;
    }
}

void clsGrid::SetMajorTickY(float yMajor, int16_t yscaletype)
{
    const int16_t type = Graphtype == 1 ? 1 : yscaletype;
    const double span = double(MaxValueRangeY) - double(MinValueRangeY);
    if (type == 0) {
        MajorNumTicksY = roundCount(double(yMajor) - 1);
        if (MajorNumTicksY != 0)
            MajorTicksY = static_cast<float>(span / MajorNumTicksY);
    } else if (type == 1) {
        MajorTicksY = yMajor;
        // roundCount(yMajor) / 10 is an integer division, so yMajor 30 gives 30 - 3 = 27 ticks,
        // nine per decade: 1 to 9, 10 to 90 and 100 to 900.
        MajorNumTicksY = roundCount(double(yMajor) - roundCount(yMajor) / 10);
    } else if (type == 2) {
        MajorTicksY = yMajor;
        const int16_t step = roundCount(yMajor);
        if (step != 0)
            MajorNumTicksY = static_cast<int16_t>(roundCount(span) / step);
    }
    // The list is resized even for a zero count, which gives one entry.
    m_yTicks.assign(listSize(MajorNumTicksY), 0);
    m_calculated = false;
}

void clsGrid::SetExtends(float XExtend, float YExtend)
{
    ExtendMajorGridLinesX = Twips::round(XExtend);
    ExtendMajorGridLinesY = Twips::round(YExtend);
    m_calculated = false;
}

void clsGrid::CalcGrid()
{
    // A negative extension lengthens the grid lines before the box's first edge; a positive one
    // lengthens them past its second edge.
    if (ExtendMajorGridLinesX < 0) {
        YAxisXPointStart = Twips::add(x1, ExtendMajorGridLinesX);
        YAxisXPointEnd = x2;
    } else {
        YAxisXPointStart = x1;
        YAxisXPointEnd = Twips::add(x2, ExtendMajorGridLinesX);
    }
    if (ExtendMajorGridLinesY < 0) {
        XAxisYPointStart = Twips::add(Y1, ExtendMajorGridLinesY);
        XAxisYPointEnd = y2;
    } else {
        XAxisYPointStart = Y1;
        XAxisYPointEnd = Twips::add(y2, ExtendMajorGridLinesY);
    }
    if (Graphtype == 0) {
        // Linear ticks start at Y1 and step by the major interval in twips. Example: ratioy -100
        // and MajorTicksY 10 give a step of -1000.
        linearFill(m_yTicks, Y1, Twips::round(double(ratioy) * MajorTicksY), y2);
    } else {
        if (!m_yTicks.empty())
            m_yTicks[0] = Y1;
        logFill();
    }
    linearFill(m_xTicks, x1, Twips::round(double(Ratiox) * MajorTicksX), x2);
    m_calculated = true;
}

void clsGrid::getEdgeCoordsForOutofBoundCoords(int32_t &x, int32_t &y) const
{
    const Surface *surface = Canvas.get();
    // Without a surface, or with the point straight in line with the pen's x, the slope is taken
    // as level, so only y moves to the edge.
    const bool sloped = surface && surface->currentX() != x;
    const Slope s = sloped ? slopeTo(surface->currentX(), surface->currentY(), x, y) : Slope{0, 0};
    double ex = x;
    double ey = y;
    if (y < y2)
        toEdge(ex, ey, y2, s);
    if (ey > Y1)
        toEdge(ex, ey, Y1, s);
    y = Twips::round(ey);
    x = Twips::round(ex);
}

void clsGrid::linearFill(std::vector<int32_t> &list, int32_t start, int32_t step, int32_t end)
{
    if (step == 0)
        return;
    // The number of steps from start to end is rounded. Entries past that count or past the list's
    // end keep their old values. Example: 0 to 7200 in steps of 720 fills 11 entries.
    const int32_t n = Twips::round((double(end) - start) / step);
    for (int64_t i = 0; i <= n && static_cast<std::size_t>(i) < list.size(); ++i)
        list[static_cast<std::size_t>(i)] = Twips::round(start + double(i) * step);
}

void clsGrid::logFill()
{
    std::size_t i = 0;
    const std::size_t last = MajorNumTicksY > 0 ? static_cast<std::size_t>(MajorNumTicksY) : 0;
    for (int k = 1; i < last && i < m_yTicks.size(); ++k) {
        // k % 10 cycles the digit 1 to 9 and the integer k / 10 the decade, giving 1 to 9, then 0
        // (skipped), then 10 to 90, then 0, then 100 and so on.
        const double v = std::nearbyint((k % 10) * std::pow(10.0, k / 10));
        if (!std::isfinite(v))
            break;
        if (v == 0)
            continue;
        const auto scaled = static_cast<float>(std::log10(v) * double(ratioy));
        m_yTicks[i] = Twips::round(double(scaled) + Y1);
        ++i;
    }
}
