/*
 * Keeps the drawing state that every surface shares and turns its calls into the device's
 * twip-based draw functions. On the way down, coordinates go through the user scale when one is
 * set, and measurements come back through it. Coordinates that are not finite are dropped before
 * the device sees them, while the current position stays in the caller's units.
 */
#include "Surface.h"

#include <cmath>

namespace
{

bool finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

} // namespace

void Surface::setScaleModeTwips()
{
    m_twipScale = true;
}

double Surface::scaleWidth() const
{
    return m_twipScale ? width() : m_scaleWidth;
}

double Surface::scaleHeight() const
{
    return m_twipScale ? height() : m_scaleHeight;
}

void Surface::setScaleWidth(double w)
{
    // A zero or non-finite width is ignored, so twipsX never divides by zero. When leaving twips,
    // the other axis takes the surface's height and so keeps a 1:1 scale. On a 12000-twip-wide
    // surface, a scale width of 100 puts x 50 at 6000 twips.
    if (!std::isfinite(w) || w == 0)
        return;
    if (m_twipScale)
        m_scaleHeight = height();
    m_twipScale = false;
    m_scaleWidth = w;
}

void Surface::setScaleHeight(double h)
{
    if (!std::isfinite(h) || h == 0)
        return;
    if (m_twipScale)
        m_scaleWidth = width();
    m_twipScale = false;
    m_scaleHeight = h;
}

double Surface::twipsX(double x) const
{
    return m_twipScale ? x : x * width() / m_scaleWidth;
}

double Surface::twipsY(double y) const
{
    return m_twipScale ? y : y * height() / m_scaleHeight;
}

void Surface::cls()
{
    clear();
    m_x = 0;
    m_y = 0;
}

void Surface::newPage()
{
    m_x = 0;
    m_y = 0;
}

void Surface::setFont(const SurfaceFont &font)
{
    m_font = font;
    setFontSize(font.size);
}

void Surface::setFontSize(double points)
{
    if (!(points >= 1))
        points = 1;
    // NaN fails the test and becomes 1; 10.7 gives 10, and 3000 gives 2160.
    m_font.size = static_cast<int>(std::floor(std::fmin(points, 2160.0)));
}

void Surface::line(double x1, double y1, double x2, double y2, std::optional<SurfaceColor> color, Shape shape)
{
    // A coordinate that is no number has no place on a page.
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    drawLine(twipsX(x1), twipsY(y1), twipsX(x2), twipsY(y2), color.value_or(m_foreColor), shape);
    // The end is kept in the caller's units, not in twips.
    m_x = x2;
    m_y = y2;
}

void Surface::lineTo(double x2, double y2, std::optional<SurfaceColor> color, Shape shape)
{
    line(m_x, m_y, x2, y2, color, shape);
}

void Surface::lineStep(double x1, double y1, double dx, double dy, std::optional<SurfaceColor> color, Shape shape)
{
    line(x1, y1, x1 + dx, y1 + dy, color, shape);
}

void Surface::circle(double cx, double cy, double radius, std::optional<SurfaceColor> color)
{
    if (!finite(cx, cy) || !std::isfinite(radius))
        return;
    // The radius is scaled along x alone, and fabs keeps it positive under a negative scale width
    // or radius.
    drawCircle(twipsX(cx), twipsY(cy), std::fabs(twipsX(radius)), color.value_or(m_foreColor));
    m_x = cx;
    m_y = cy;
}

void Surface::print(const QString &text, bool continued)
{
    // Without a finite position nothing is drawn, yet the position still moves on.
    if (finite(m_x, m_y))
        drawText(twipsX(m_x), twipsY(m_y), text);
    if (continued) {
        m_x += textWidth(text);
    } else {
        m_x = 0;
        m_y += textHeight(text);
    }
}

double Surface::textWidth(const QString &text) const
{
    const double twips = measureTextWidth(text);
    // Turns device twips back into user units; a zero-width surface keeps them in twips.
    return m_twipScale || width() == 0 ? twips : twips * m_scaleWidth / width();
}

double Surface::textHeight(const QString &) const
{
    const double twips = lineHeight();
    return m_twipScale || height() == 0 ? twips : twips * m_scaleHeight / height();
}

void Surface::paintLogo(SurfaceColor color, double x1, double y1, double x2, double y2)
{
    if (!finite(x1, y1) || !finite(x2, y2))
        return;
    drawLogo(color, twipsX(x1), twipsY(y1), twipsX(x2), twipsY(y2));
}
