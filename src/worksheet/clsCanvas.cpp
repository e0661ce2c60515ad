/*
 * Lays the worksheet's notional sheet over a surface. Margins stored in inches are turned into
 * twip offsets by the surface's size per notional inch, and the drawable rectangle and font scale
 * follow from those offsets. Both setCanvas and RegisterCanvasScaleAndMargins end in
 * SetCanvasArea, so margins and FontScaleFactor must be in place before the surface is attached
 * for them to count.
 */
#include "clsCanvas.h"

#include "Twips.h"

void clsCanvas::setCanvas(Surface &surface)
{
    m_canvas = SurfaceRef(surface);
    SetCanvasArea();
}

clsRectangle clsCanvas::getCanvasRect() const
{
    clsRectangle r;
    r.init(m_leftOffset, m_topOffset, Twips::add(m_leftOffset, m_drawableWidth),
           Twips::add(m_topOffset, m_drawableHeight));
    return r;
}

void clsCanvas::RegisterCanvasScaleAndMargins(Surface &thecanvas, float Left, float Top, float Right, float Bottom)
{
    m_left = Left;
    m_top = Top;
    m_right = Right;
    m_bottom = Bottom;
    setCanvas(thecanvas);
}

void clsCanvas::SetCanvasArea()
{
    Surface *surface = m_canvas.get();
    if (!surface)
        return;
    // The scale is set to the surface's own width and height, so drawing coordinates span the
    // surface exactly.
    surface->setScaleModeTwips();
    surface->setScaleWidth(surface->width());
    surface->setScaleHeight(surface->height());

    const auto width = static_cast<float>(surface->width());
    const auto height = static_cast<float>(surface->height());
    // The sheet is 8 inches across, not 8.5: the layout was drawn that way.
    const bool portrait = m_orientation == 1;
    const float ratioX = width / (portrait ? 8.0f : 11.0f);
    const float ratioY = height / (portrait ? 11.0f : 8.0f);

    m_surfaceWidth = Twips::round(surface->width());
    m_surfaceHeight = Twips::round(surface->height());
    // Example: a portrait surface 11520 wide gives ratioX 1440, so a left margin of 0.5 becomes
    // 720 twips.
    m_topOffset = Twips::round(double(ratioY) * double(m_top));
    m_leftOffset = Twips::round(double(ratioX) * double(m_left));
    m_bottomOffset = Twips::round(double(ratioY) * double(m_bottom));
    m_rightOffset = Twips::round(double(ratioX) * double(m_right));

    // The two offsets are summed in 64 bits before being added, so large offsets cannot overflow
    // the subtraction.
    m_drawableWidth = Twips::add(m_surfaceWidth, -int64_t(m_leftOffset) - m_rightOffset);
    m_drawableHeight = Twips::add(m_surfaceHeight, -int64_t(m_topOffset) - m_bottomOffset);

    // A factor of 0 has no scale to give; the last one stays.
    if (FontScaleFactor != 0)
        FontScale = static_cast<float>(double(m_drawableWidth) / double(FontScaleFactor));
}
