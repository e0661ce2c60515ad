#pragma once

#include "Surface.h"
#include "clsRectangle.h"

#include <cstdint>

// One side of the worksheet laid over a surface: a notional sheet of 8 x 11
// inches (portrait) with margins in inches taken off, giving the drawable
// rectangle in twips and a font scale from its width. Twips are 32-bit, so a
// surface of any size is laid out right.
class clsCanvas
{
  public:
    // Divisor of the drawable width that gives the font scale; set before the
    // surface is registered.
    int32_t FontScaleFactor = 0;
    // Drawable width / FontScaleFactor; a font of factor k is Int(k * FontScale) points.
    float FontScale = 0;

    int16_t Orientation() const { return m_orientation; }
    // 1 portrait; anything else landscape.
    void setOrientation(int16_t orientation) { m_orientation = orientation; }

    // The surface; none once it has gone.
    Surface *Canvas() const { return m_canvas.get(); }
    // Attaches a surface and runs the area step.
    void setCanvas(Surface &surface);
    // The drawable rectangle in twips of the surface.
    clsRectangle getCanvasRect() const;
    // Stores the margins (inches, negative ones widen the page past the
    // surface), then attaches the surface.
    void RegisterCanvasScaleAndMargins(Surface &thecanvas, float Left, float Top, float Right, float Bottom);
    // The area step: twips spanning the surface, then offsets, drawable size
    // and font scale. Nothing without a surface.
    void SetCanvasArea();

  private:
    SurfaceRef m_canvas;
    float m_left = 0;
    float m_top = 0;
    float m_right = 0;
    float m_bottom = 0;
    int16_t m_orientation = 1;
    int32_t m_surfaceWidth = 0;
    int32_t m_surfaceHeight = 0;
    int32_t m_topOffset = 0;
    int32_t m_leftOffset = 0;
    int32_t m_bottomOffset = 0;
    int32_t m_rightOffset = 0;
    int32_t m_drawableWidth = 0;
    int32_t m_drawableHeight = 0;
};
