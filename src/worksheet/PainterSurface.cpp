#include "PainterSurface.h"

#include "ResourcePicture.h"
#include "Screen.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

QColor toColor(SurfaceColor c)
{
    return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff));
}

// The part of the segment inside the rectangle (Liang-Barsky); false when
// none of it is.
bool clipSegment(QPointF &a, QPointF &b, const QRectF &r)
{
    double t0 = 0;
    double t1 = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx, dy) * t0;
    b = start + QPointF(dx, dy) * t1;
    return true;
}

QPointF clampPoint(QPointF p, const QRectF &r)
{
    return {std::clamp(p.x(), r.left(), r.right()), std::clamp(p.y(), r.top(), r.bottom())};
}

// The pixel of a place: a place inside the picture, however near its far
// edge, stays on its last pixel (the back page's right rules lie within half
// a pixel of it).
double wholePixel(double units, double size)
{
    const double pixel = std::round(units);
    return units < size && pixel >= size ? std::ceil(size) - 1 : pixel;
}

int16_t toInt16(double v)
{
    return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
}

} // namespace

QPointF PainterSurface::toDevice(double x, double y) const
{
    const double k = unitsPerTwip();
    if (onScreen()) {
        const QRectF device = deviceRect();
        return {wholePixel(x * k, device.width()), wholePixel(y * k, device.height())};
    }
    return {x * k, y * k};
}

double PainterSurface::toDeviceLength(double twips) const
{
    const double units = twips * unitsPerTwip();
    return onScreen() ? std::round(units) : units;
}

QRectF PainterSurface::farLimits() const
{
    // Far enough that nothing clipped here could show, near enough for the
    // painter's arithmetic.
    const double margin = 100000;
    return deviceRect().adjusted(-margin, -margin, margin, margin);
}

double PainterSurface::penWidth() const
{
    // drawWidth counts the surface's pixels: a window's, or the printer's
    // 1/600 inch. A window's pixel may take several of its screen's, and is
    // drawn in whole ones there.
    const double width = drawWidth() * twipsPerPixelX() * unitsPerTwip();
    return onScreen() ? std::max(1.0, std::round(width)) : width;
}

QPen PainterSurface::pen(SurfaceColor color) const
{
    QPen p(toColor(color), penWidth());
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    if (drawStyle() == vbDot) {
        // Dots as long and as far apart as a screen's, on every device.
        const double unit = Screen::twipsPerPixelX() / twipsPerPixelX();
        p.setCapStyle(Qt::FlatCap);
        p.setDashPattern({unit, 2 * unit});
    }
    return p;
}

QBrush PainterSurface::fillBrush() const
{
    switch (fillStyle()) {
    case vbFSSolid:
        return QBrush(toColor(fillColor()));
    case vbDownwardDiagonal:
        // A printer's hatch is drawn line by line (paintHatch); a screen's
        // lines stand as far apart in the window's pixels at any pixel ratio.
        if (onScreen()) {
            QBrush hatch(toColor(fillColor()), Qt::FDiagPattern);
            const double ratio = twipsPerPixelX() * unitsPerTwip();
            hatch.setTransform(QTransform::fromScale(ratio, ratio));
            return hatch;
        }
        break;
    case vbFSTransparent:
        break;
    }
    return Qt::NoBrush;
}

void PainterSurface::paintHatch(QPainter &p, const QPainterPath &area) const
{
    // Lines from top left to bottom right, 8 screen pixels apart and one
    // thick, as a screen's hatch: a printer's own would be a grey blur.
    const double screenPixel = Screen::twipsPerPixelX() * unitsPerTwip();
    const double step = 8 * screenPixel;
    const QRectF r = area.boundingRect();
    p.save();
    p.setClipPath(area, Qt::IntersectClip);
    QPen pen(toColor(fillColor()), screenPixel);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    // On each line x - y is a whole number of steps, as on the screen.
    for (double c = std::floor((r.left() - r.bottom()) / step) * step; c <= r.right() - r.top(); c += step)
        p.drawLine(QPointF(r.top() + c, r.top()), QPointF(r.bottom() + c, r.bottom()));
    p.restore();
}

void PainterSurface::setMode(QPainter &p) const
{
    // Raster operations exist only on a screen's picture.
    if (!onScreen() || drawMode() == vbCopyPen)
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    else if (drawMode() == vbMaskNotPen)
        p.setCompositionMode(QPainter::RasterOp_NotSourceAndDestination);
    else
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2, SurfaceColor color, Shape shape)
{
    QPainter *p = painter();
    if (!p)
        return;
    setMode(*p);
    const QRectF limits = farLimits();
    QPointF a = toDevice(x1, y1);
    QPointF b = toDevice(x2, y2);
    if (shape == Shape::Line) {
        if (!clipSegment(a, b, limits))
            return;
        p->setPen(pen(color));
        p->setBrush(Qt::NoBrush);
        p->drawLine(a, b);
        return;
    }
    a = clampPoint(a, limits);
    b = clampPoint(b, limits);
    const QRectF box = QRectF(a, b).normalized();
    if (onScreen()) {
        // Whole pixels from corner to corner, both included.
        const QRect pixels(QPoint(int(box.left()), int(box.top())), QPoint(int(box.right()), int(box.bottom())));
        if (shape == Shape::FilledBox) {
            // Grown by the pen as a box drawn in it would be.
            const int width = static_cast<int>(penWidth());
            const int grow = (width - 1) / 2;
            p->fillRect(pixels.adjusted(-grow, -grow, width - 1 - grow, width - 1 - grow), toColor(color));
            return;
        }
        const QBrush inside = fillBrush();
        if (inside.style() != Qt::NoBrush && pixels.width() > 2 && pixels.height() > 2)
            p->fillRect(pixels.adjusted(1, 1, -1, -1), inside);
        p->setPen(pen(color));
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRect(pixels.topLeft(), QSize(pixels.width() - 1, pixels.height() - 1)));
        return;
    }
    if (shape == Shape::Box && fillStyle() == vbDownwardDiagonal) {
        QPainterPath inside;
        inside.addRect(box);
        paintHatch(*p, inside);
    }
    p->setPen(pen(color));
    p->setBrush(shape == Shape::FilledBox ? QBrush(toColor(color)) : fillBrush());
    p->drawRect(box);
}

void PainterSurface::drawCircle(double cx, double cy, double radius, SurfaceColor color)
{
    QPainter *p = painter();
    if (!p)
        return;
    const QPointF centre = toDevice(cx, cy);
    const double r = toDeviceLength(radius);
    const QRectF bounds(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    if (!bounds.intersects(farLimits()) || r > farLimits().width())
        return;
    setMode(*p);
    if (!onScreen() && fillStyle() == vbDownwardDiagonal) {
        QPainterPath inside;
        inside.addEllipse(centre, r, r);
        paintHatch(*p, inside);
    }
    p->setPen(pen(color));
    p->setBrush(fillBrush());
    p->drawEllipse(centre, r, r);
}

void PainterSurface::drawText(double x, double y, const QString &text)
{
    QPainter *p = painter();
    if (!p || text.isEmpty())
        return;
    const QPointF at = toDevice(x, y);
    if (!farLimits().contains(at))
        return;
    // Texts are drawn over the page whatever the drawing mode.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const QFont font = deviceFont();
    if (p->font() != font)
        p->setFont(font);
    p->setPen(toColor(foreColor()));
    const double ascent = onScreen() ? QFontMetrics(font).ascent() : QFontMetricsF(font).ascent();
    p->drawText(at + QPointF(0, ascent), text);
}

void PainterSurface::drawLogo(SurfaceColor color, double x1, double y1, double x2, double y2)
{
    QPainter *p = painter();
    if (!p)
        return;
    const QPointF a = toDevice(x1, y1);
    const QPointF b = toDevice(x2, y2);
    Module1::paintLogoWithText(*p, color, toInt16(a.x()), toInt16(a.y()), toInt16(b.x()), toInt16(b.y()));
}
