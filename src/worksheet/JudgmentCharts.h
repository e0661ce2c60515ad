#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class Surface;
class clsQNSW;

// The small linear charts of the judgment screens: ten years on a scale of 0
// to 50, drawn into a rectangle of any surface (units of its scale). Each
// chart is drawn in two calls on the same rectangle, the grid and then the
// data; the caller clears the surface first and prints the scale labels.
// Each year has its line, and the first and the last stand a dot's room
// inside the frame, so that the dots show whole on their lines.
// The data come from the worksheet's company and its calculated study; a
// worksheet without a company gets the grid only.
class JudgmentCharts
{
  public:
    explicit JudgmentCharts(const clsQNSW &sheet) : m_sheet(sheet) {}

    // The profit charts draw inside their rectangle by this share of its
    // width and height on each side.
    static constexpr double profitInset = 0.01;

    // % pre-tax profit on sales (item 11) or % earned on equity (item 12),
    // with the five-year average in red. Only these two items have a grid.
    void drawPTP_ROE_Graphs(Surface &Canvas, int32_t item, float x1, float Y1, float x2, float y2, bool GridOnly);
    // High, low and average P/Es with bands at the averages and dotted lines at
    // the forecasts. No mode: the worksheet's own look; "HVR", "FORECAST" and
    // "WIZ" (exactly): the judgment screens' looks; any other text: the grid.
    void drawPERatioChart(Surface &Canvas, float x1, float Y1, float x2, float y2,
                          const std::optional<QString> &GridOnly = std::nullopt);

  private:
    const clsQNSW &m_sheet;
};
