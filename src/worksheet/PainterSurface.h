#pragma once

#include "Surface.h"

#include <QBrush>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>

class QPainter;
class QPainterPath;

// What the screen and the printer surfaces share: the pages' drawing done
// with a QPainter on a device of some units per twip. A screen puts every
// place on a whole pixel and combines by raster operations; a printer draws at
// its own resolution and always copies.
class PainterSurface : public Surface
{
  protected:
    // The device's painter, begun; none when the device cannot be drawn on.
    virtual QPainter *painter() = 0;
    // Device units per twip.
    virtual double unitsPerTwip() const = 0;
    // The device's size in its units, to keep far-away places off it.
    virtual QRectF deviceRect() const = 0;
    virtual bool onScreen() const = 0;
    // The current font as the device draws it.
    virtual QFont deviceFont() const = 0;

    void drawLine(double x1, double y1, double x2, double y2, SurfaceColor color, Shape shape) override;
    void drawCircle(double cx, double cy, double radius, SurfaceColor color) override;
    void drawText(double x, double y, const QString &text) override;
    void drawLogo(SurfaceColor color, double x1, double y1, double x2, double y2) override;

    // Twips to device units (whole pixels on a screen).
    QPointF toDevice(double x, double y) const;
    double toDeviceLength(double twips) const;

  private:
    // The pen's width in device units.
    double penWidth() const;
    QPen pen(SurfaceColor color) const;
    // The inside of a box or circle as FillStyle and FillColor give it.
    QBrush fillBrush() const;
    void paintHatch(QPainter &p, const QPainterPath &area) const;
    void setMode(QPainter &p) const;
    QRectF farLimits() const;
};
