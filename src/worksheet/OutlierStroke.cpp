/*
 * Draws the red outlier stroke on any surface, four pixels wide on a printer and one on screen.
 */
#include "OutlierStroke.h"

#include "Surface.h"
#include "SurfaceColors.h"

namespace OutlierStroke
{

void draw(Surface &surface, int32_t x, int32_t y, int32_t width, int32_t height)
{
    surface.setDrawWidth(surface.isPrinter() ? 4 : 1);
    // Halving in floating point keeps odd sizes exact: width 5 spans x - 2.5 to x + 2.5.
    surface.line(x - width / 2.0, y, x + width / 2.0, y + height / 2.0, SurfaceColors::red);
}

} // namespace OutlierStroke
