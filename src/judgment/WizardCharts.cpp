/*
 * Draws the judgment wizard's log charts. Each drawing binds the worksheet's log grid with 600
 * extra twips at the right before drawing. logChart clears the box, draws the grid and plots the
 * annual data for its page; projection draws over a chart already drawn and never clears the box.
 */
#include "WizardCharts.h"

#include "FrontPage.h"
#include "JudgmentScreenCharts.h"
#include "clsCompany.h"
#include "clsGrid.h"
#include "clsQNSW.h"

#include <QString>

namespace WizardCharts
{

namespace
{

constexpr float RightRoom = 600;

void bindGrid(Surface &box, clsQNSW &worksheet)
{
    JudgmentScreenCharts::bindLogGrid(box, worksheet, RightRoom);
}

} // namespace

void logChart(Surface &box, clsQNSW &worksheet, int16_t page)
{
    if (!worksheet.company() || !worksheet.logGrid) {
        box.cls();
        return;
    }
    bindGrid(box, worksheet);
    box.cls();
    worksheet.logGrid->draw();
    FrontPage front(worksheet);
    // Page 2 plots its data without FixQNSWGraph; the other pages call it first.
    if (page == 2) {
        front.PlotAllAnnualData(QStringLiteral("WIZSTABILITY"));
        return;
    }
    front.FixQNSWGraph();
    front.PlotAllAnnualData(QStringLiteral("WIZSTRENGTH"));
}

void projection(Surface &box, clsQNSW &worksheet, float rate, SurfaceColor colour)
{
    if (!worksheet.company() || !worksheet.logGrid)
        return;
    bindGrid(box, worksheet);
    box.setDrawWidth(2);
    FrontPage front(worksheet);
    front.drawProjectionLine(rate, 2, colour);
    front.drawProjectionLine(rate, 1, colour);
}

} // namespace WizardCharts
