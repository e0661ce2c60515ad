/*
 * Connects each worksheet to its drawing. One static painter is registered with clsQNSW. It sets
 * up the log chart grid on every new sheet and passes each page draw to FrontPage or BackPage. It
 * does so only when that side's canvas exists and has a surface, and, for the company-dependent
 * pages, only when the sheet has a company.
 */
#include "WorksheetDrawing.h"

#include "BackPage.h"
#include "FrontPage.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsGrid.h"

namespace
{

bool hasSurface(const std::shared_ptr<clsCanvas> &canvas)
{
    return canvas && canvas->Canvas();
}

} // namespace

void WorksheetDrawing::install()
{
    // The painter is a function-local static, so repeated install calls register the same object,
    // which lives until the program exits.
    static WorksheetDrawing painter;
    clsQNSW::setPainter(&painter);
}

void WorksheetDrawing::worksheetMade(clsQNSW &sheet)
{
    auto grid = std::make_shared<clsGrid>();
    // The direct connection runs the sheet's handler inside the grid's emit, before the signal
    // call returns, whatever thread the objects belong to.
    QObject::connect(grid.get(), &clsGrid::graphRatioChanged, &sheet, &clsQNSW::logGrid_graphRatioChanged,
                     Qt::DirectConnection);
    grid->SetDataRangeX(0, 15, 1);
    grid->SetMajorTickX(15, 0);
    grid->SetDataRangeY(1, 200, 1);
    grid->SetMajorTickY(22, 1);
    sheet.logGrid = std::move(grid);
}

void WorksheetDrawing::drawFront(clsQNSW &sheet)
{
    if (hasSurface(sheet.FrontCanvas()) && sheet.company())
        FrontPage(sheet).drawFront();
}

void WorksheetDrawing::drawBack(clsQNSW &sheet)
{
    // The blank back form reads nothing of the company.
    if (hasSurface(sheet.BackCanvas()))
        BackPage(sheet).drawBack();
}

void WorksheetDrawing::printDataOnFront(clsQNSW &sheet)
{
    if (hasSurface(sheet.FrontCanvas()) && sheet.company())
        FrontPage(sheet).printDataOnFront();
}

void WorksheetDrawing::printDataOnBack(clsQNSW &sheet)
{
    if (hasSurface(sheet.BackCanvas()) && sheet.company())
        BackPage(sheet).printDataOnBack();
}
