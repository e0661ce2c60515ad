#pragma once

#include "Surface.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// The axes and grid of a chart on a surface (twips, y growing downwards): a
// linear x axis, a linear or base-10 logarithmic y axis, the grid lines' places
// (ticks), the plot box and grid lines, and lines whose ends are pulled onto
// the band between the chart's top and bottom. The fields are public, as the
// pages read them.
class clsGrid : public QObject
{
    Q_OBJECT

  public:
    // A plotted y this far outside the chart is held there: far beyond any page.
    static constexpr int32_t PlotLimit = 1 << 28;

    // The chart's surface; none once it has gone, and then nothing is drawn.
    SurfaceRef Canvas;
    int32_t x1 = 0; // left edge of the plot rectangle
    int32_t Y1 = 0; // y of the axis origin (the callers pass the bottom edge)
    int32_t x2 = 0; // right edge
    int32_t y2 = 0; // the opposite edge (the callers pass the top)
    // How far the horizontal (X) and vertical (Y) grid lines run past the plot
    // box: a negative value before its start, a positive one after its end.
    int32_t ExtendMajorGridLinesX = 0;
    int32_t ExtendMajorGridLinesY = 0;
    float MaxValueRangeX = 0;
    float MinValueRangeX = 0;
    float MaxValueRangeY = 0;
    float MinValueRangeY = 0; // linear axis only; the log axis starts at 1
    int16_t Graphtype = 0;    // 0 linear, 1 base-10 logarithmic
    float MajorTicksX = 0;
    float MajorTicksY = 0;
    int16_t MajorNumTicksX = 0; // last index of the vertical grid lines
    int16_t MajorNumTicksY = 0; // last index of the horizontal grid lines
    float ratioy = 0;           // twips per y unit (per decade on the log axis)
    float Ratiox = 0;           // twips per x unit
    int32_t XAxisYPointStart = 0;
    int32_t XAxisYPointEnd = 0;
    int32_t YAxisXPointStart = 0;
    int32_t YAxisXPointEnd = 0;

    // Points the grid at a surface: the plot rectangle rounded, the ratios
    // again, then graphRatioChanged. The ticks stay as they were until draw.
    void SetGraphArea(Surface &aCanvas, float Gx1, float Gy1, float Gx2, float GY2);
    void SetRatiox();
    void SetRatioY();
    // aGraphType is not used.
    void SetDataRangeX(float DataFrom, float DataTo, int16_t aGraphType);
    void SetDataRangeY(float DataFrom, float DataTo, int16_t aGraphType);
    // Places of the grid lines as draw (or CalcGrid) last computed them; 0
    // past the end.
    int32_t XCoord(int16_t Index) const;
    int32_t YCoord(int16_t Index) const;
    // The pen to (px1, py1) as given, then PlotLineTo (px2, py2).
    void PlotLine(double px1, double py1, double px2, double py2, SurfaceColor color);
    // A line from the pen with both ends pulled onto the band; the pen then
    // stands at the target itself, so the next segment starts from the true
    // point. x is never clipped.
    void PlotLineTo(int32_t x, int32_t y, SurfaceColor color);
    // The box and grid lines in green, pen 1, solid; black when withBlack is
    // given, whatever its value. On the printer four fifth lines run between
    // horizontal lines more than 500 twips apart.
    void draw(std::optional<bool> withBlack = std::nullopt);
    float PointToValueY(int32_t y) const;
    // y in twips of a value; alreadylog given (any text) means y is already a
    // logarithm. Zero and negative values on the log axis count as 0.001 and
    // land below the chart; a place beyond PlotLimit is held there.
    int32_t GetPlotPointY(double y, const std::optional<QString> &alreadylog = std::nullopt) const;
    int32_t GetPlotPointX(double x) const;
    // xscaletype 2: xMajor is a step; else the number of grid lines.
    void SetMajorTickX(float xMajor, int16_t xscaletype);
    // yscaletype 0: yMajor lines; 2: a step; on the log axis (taken whenever
    // Graphtype is 1) the count value of the sequence 1..9, 10..90, 100...
    void SetMajorTickY(float yMajor, int16_t yscaletype);
    void SetExtends(float XExtend, float YExtend);
    void CalcGrid();
    // Moves a point beyond the band onto its edge along the line from the pen.
    void getEdgeCoordsForOutofBoundCoords(int32_t &x, int32_t &y) const;

  signals:
    void graphRatioChanged(int32_t Y1, float ratioy);

  private:
    static void linearFill(std::vector<int32_t> &list, int32_t start, int32_t step, int32_t end);
    void logFill();

    std::vector<int32_t> m_xTicks;
    std::vector<int32_t> m_yTicks;
    bool m_calculated = false;
};
