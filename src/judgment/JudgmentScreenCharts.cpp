/*
 * Draws the judgment screen's charts on a Surface. The P/E and margin charts go through
 * linearChart, which clears the box, calls the given drawer twice over the same rectangle (grid
 * pass, then data pass) and prints the 0..50 labels. The log chart binds the worksheet's log grid
 * to the plot area computed by logPlotArea, draws the grid, then plots the annual data through
 * FrontPage. Each entry point only clears the box when the worksheet has no company.
 */
#include "JudgmentScreenCharts.h"

#include "FrontPage.h"
#include "JudgmentCharts.h"
#include "Surface.h"
#include "SurfaceColors.h"
#include "clsCompany.h"
#include "clsGrid.h"
#include "clsQNSW.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>

namespace JudgmentScreenCharts
{

namespace
{

// The rectangle of both calls and the labels' right edge, in twips.
constexpr float Left = 660;
constexpr float Top = 160;
constexpr float RightMargin = 160;
constexpr float BottomMargin = 320;
constexpr double LabelRight = 500;

// `inset`: the share of the rectangle's height the chart keeps clear above
// and below its scale.
void linearChart(Surface &box, double inset, const std::function<void(float, float, float, float, bool)> &chart)
{
    box.cls();
    const double w = box.scaleWidth();
    const double h = box.scaleHeight();
    const auto x2 = static_cast<float>(w - RightMargin);
    const auto y2 = static_cast<float>(h - BottomMargin);
    // The grid pass runs before the data pass, so the data lines are drawn over the grid lines.
    chart(Left, Top, x2, y2, true);
    chart(Left, Top, x2, y2, false);
    box.setFont(SurfaceFont{QStringLiteral("Arial"), 9});
    box.setForeColor(SurfaceColors::black);
    // Each label centred on its line of the scale.
    const double clear = (double(y2) - Top) * inset;
    const double bottom = y2 - clear;
    const double step = (bottom - (Top + clear)) / 10;
    const double half = box.textHeight() / 2;
    for (int i = 0; i <= 10; ++i) {
        const QString label = QString::number(5 * i);
        // Subtracting the label's width right-aligns every label at LabelRight.
        box.setCurrentX(LabelRight - box.textWidth(label));
        box.setCurrentY(bottom - step * i - half);
        box.print(label);
    }
}

} // namespace

QRectF logPlotArea(const Surface &box, double rightRoom)
{
    const double w = box.scaleWidth();
    const double h = box.scaleHeight();
    const double pixel = box.twipsPerPixelX();
    // Half the series' pen of 6 pixels, or an end marker's radius (a
    // thirteenth of one of the 14 columns), and a pixel.
    const double room = std::max(3 * pixel, w / (14 * 13)) + pixel;
    // Only the right side can be widened, taking the larger of room and rightRoom.
    return QRectF(QPointF(room, room), QPointF(w - std::max(room, rightRoom), h - room));
}

void bindLogGrid(Surface &box, clsQNSW &worksheet, double rightRoom)
{
    const QRectF plot = logPlotArea(box, rightRoom);
    // The lower screen edge (the larger y) is passed before the upper one, so the grid's first y
    // is its bottom.
    worksheet.logGrid->SetGraphArea(box, static_cast<float>(plot.left()), static_cast<float>(plot.bottom()),
                                    static_cast<float>(plot.right()), static_cast<float>(plot.top()));
}

void logChart(Surface &box, clsQNSW &worksheet)
{
    // The log chart also needs the worksheet's log grid; without one the box is only cleared.
    if (!worksheet.company() || !worksheet.logGrid) {
        box.cls();
        return;
    }
    // Binding happens before the grid draws, so the grid draws over this box's current plot area.
    bindLogGrid(box, worksheet);
    box.cls();
    worksheet.logGrid->draw();
    FrontPage(worksheet).PlotAllAnnualData();
}

void peChart(Surface &box, clsQNSW &worksheet, int which)
{
    // 0 picks the "HVR" mode; any other value picks "FORECAST".
    peChart(box, worksheet, which == 0 ? QStringLiteral("HVR") : QStringLiteral("FORECAST"));
}

void peChart(Surface &box, clsQNSW &worksheet, const QString &mode)
{
    if (!worksheet.company()) {
        box.cls();
        return;
    }
    JudgmentCharts charts(worksheet);
    linearChart(box, 0, [&](float x1, float y1, float x2, float y2, bool gridOnly) {
        // On the grid pass the requested mode is replaced by "GridOnly".
        charts.drawPERatioChart(box, x1, y1, x2, y2, gridOnly ? QStringLiteral("GridOnly") : mode);
    });
}

void marginChart(Surface &box, clsQNSW &worksheet)
{
    if (!worksheet.company()) {
        box.cls();
        return;
    }
    JudgmentCharts charts(worksheet);
    // Unlike the P/E chart, the margin chart keeps JudgmentCharts::profitInset clear above and
    // below, and its labels are spread over that narrower band.
    linearChart(box, JudgmentCharts::profitInset, [&](float x1, float y1, float x2, float y2, bool gridOnly) {
        charts.drawPTP_ROE_Graphs(box, 11, x1, y1, x2, y2, gridOnly);
    });
}

} // namespace JudgmentScreenCharts
