#pragma once

#include <cstdint>

class Surface;

// The red stroke through a figure that was replaced or is missing, on both
// pages of the worksheet.
namespace OutlierStroke
{

// Falls to the right from (x - width/2, y) down by height/2 at x + width/2;
// wider on paper than on the screen.
void draw(Surface &surface, int32_t x, int32_t y, int32_t width, int32_t height);

} // namespace OutlierStroke
