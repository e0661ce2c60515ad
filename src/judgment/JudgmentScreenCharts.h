#pragma once

#include <QRectF>
#include <QString>

class Surface;
class clsQNSW;

// The judgment screen's charts, each drawn whole on the surface of its box
// (its size in twips). Without a company on the worksheet the box is only
// cleared.
namespace JudgmentScreenCharts
{

// Where the log chart's plot stands in its box (twips): a room on every side
// for the widest series line and the end markers, so that the frame, the
// lines' ends and the markers show whole; at the right at least `rightRoom`.
QRectF logPlotArea(const Surface &box, double rightRoom = 0);
// Binds the worksheet's chart grid to the plot area of the box.
void bindLogGrid(Surface &box, clsQNSW &worksheet, double rightRoom = 0);
// The worksheet's log chart of sales, pre-tax profit and EPS with trends and
// projections over the box's plot area. The worksheet's chart grid stays bound
// to the box until another drawing binds it; once the box is gone nothing
// draws on it.
void logChart(Surface &box, clsQNSW &worksheet);
// The historical (0) or forecast (1) P/E chart, and the pre-tax margin
// chart: the grid, then the data, on the scale 0..50 labelled down the left.
void peChart(Surface &box, clsQNSW &worksheet, int which);
// The same in a mode of clsQNSW::drawPERatioChart ("WIZ" for the wizard's).
void peChart(Surface &box, clsQNSW &worksheet, const QString &mode);
void marginChart(Surface &box, clsQNSW &worksheet);

} // namespace JudgmentScreenCharts
