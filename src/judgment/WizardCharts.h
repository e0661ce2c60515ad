#pragma once

#include "Surface.h"

#include <cstdint>

class clsQNSW;

// The judgment wizard's log charts, each drawn whole on the surface of its box
// (its size in twips), the plot area leaving the log chart's room on every
// side and 600 twips at the right for the guide lines' rates. Without a company on the worksheet the box is only
// cleared.
namespace WizardCharts
{

// Page 2: sales and EPS with the EPS trend line; pages 3 and 4: the growth
// guide lines, sales and EPS with their relevant-growth lines. The
// worksheet's chart grid stays bound to the box.
void logChart(Surface &box, clsQNSW &worksheet, int16_t page);
// Page 4's projection of a growth rate five years on, EPS then sales, in a
// pen 2 pixels wide, over the log chart of the same box.
void projection(Surface &box, clsQNSW &worksheet, float rate, SurfaceColor colour);

} // namespace WizardCharts
