#pragma once

#include <cstdint>

// A colour as the pages give it: 0x00BBGGRR (&HBBGGRR).
using SurfaceColor = std::uint32_t;

// What every page routine draws on: a window picture, a printer page or, in
// tests, a recording. Coordinates are twips (15 to the pixel), y growing
// downwards. Like the picture boxes the pages were designed for, the surface
// keeps a drawing state, and a call takes from it what it does not pass: a
// line is drawn in the current pen width and fore colour.
class Surface
{
public:
    virtual ~Surface() = default;

    // Pen width in pixels.
    virtual int drawWidth() const = 0;
    virtual void setDrawWidth(int pixels) = 0;
    virtual SurfaceColor foreColor() const = 0;
    virtual void setForeColor(SurfaceColor color) = 0;

    virtual void line(double x1, double y1, double x2, double y2) = 0;
};
