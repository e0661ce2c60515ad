#pragma once

#include "Surface.h"
#include "clsRange.h"

#include <QString>
#include <cstdint>
#include <optional>

class clsGrid;
class clsQNSW;

// The worksheet's front page: its drawing members, on the worksheet's front
// canvas and log chart grid. The page draws the log chart of sales, pre-tax
// profit, EPS and price with trend lines and projections, the blank form, the
// growth figures and the company's data block. The series, projections and
// guide lines draw on whatever surface the chart grid points at, so the
// judgment screens share them. Without a company or a surface nothing is drawn.
class FrontPage
{
  public:
    explicit FrontPage(clsQNSW &sheet) : m_sheet(sheet) {}

    // The whole page, layer by layer; stores highlight regions 0 and 1 and
    // click regions 0 and 1.
    void drawFront();
    // The data block over a drawn page; the footer on the printer only.
    void printDataOnFront();

    // --- the blank form ---
    void DrawCVLFront(Surface &Canvas, clsGrid &grid, float topMargin, float leftMargin, float FrontPrintHeight,
                      float FrontPrintwidth, float FontScale);
    void FixGraph(Surface &Canvas, clsGrid &grid, float FontScale);
    // The six guide lines alone, black, on the chart grid's surface.
    void FixQNSWGraph();

    // --- the log chart ---
    // ForDataEntry: absent on the front page and the judgment screen,
    // "WIZSTABILITY" or "WIZSTRENGTH" on the wizard's pages (exactly).
    void PlotAllAnnualData(const std::optional<QString> &ForDataEntry = std::nullopt);
    void drawProjectionLine(float growthRate, int16_t whichLine, SurfaceColor plotColor,
                            const std::optional<QString> &ForDataEntry = std::nullopt);
    // 1 sales, 2 EPS, 3, 10 pre-tax profit; 0 for any other.
    static SurfaceColor seriesColor(int16_t Whichdata);
    // The series' positive values of years 1..10; none when there is none.
    std::optional<clsRange> getDataRange(int16_t Whichdata) const;
    // The chart's log coordinate, and the y in twips, of a year's value.
    double RegressionY(int16_t Whichdata, int16_t year) const;
    int32_t GraphPointsY(int16_t Whichdata, int16_t year) const;

    // --- year labels, price bars, lettered points ---
    void PrintYearLabelsWithOutliers();
    void DrawHighLowPriceBars();
    void DrawAllDataPoints();
    void DrawDataPoints(int32_t Whichdata);
    // The outlier stroke through a value (OutlierStroke::draw), on the back
    // canvas's surface unless a surface is given.
    void markOutlierLabel(int32_t x, int32_t y, int32_t width, int32_t height, Surface *surface = nullptr);

    // --- figures ---
    void PrintGrowthOnCVLFront();

  private:
    clsQNSW &m_sheet;
};
