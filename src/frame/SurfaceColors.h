#pragma once

#include "Surface.h"

// The colours the pages and charts draw in, as a surface takes them.
namespace SurfaceColors
{

constexpr SurfaceColor black = 0x000000;
constexpr SurfaceColor white = 0xFFFFFF;
constexpr SurfaceColor red = 0x0000FF;
constexpr SurfaceColor darkRed = 0x0000C0;
constexpr SurfaceColor green = 0x008000;
constexpr SurfaceColor darkOrange = 0x004080;
constexpr SurfaceColor blue = 0xFF0000;
constexpr SurfaceColor yellow = 0x00FFFF;
constexpr SurfaceColor magenta = 0xFF00FF;
constexpr SurfaceColor teal = 0xC0C000;
constexpr SurfaceColor brown = 0x404080;
constexpr SurfaceColor grey = 0x808080;

} // namespace SurfaceColors
