#pragma once

#include "PainterSurface.h"
#include "Screen.h"

#include <QImage>
#include <QPainter>
#include <memory>

// A window's page: a white picture in the screen's pixels that keeps what is
// drawn on it. Places go to whole pixels and the drawing modes combine with
// what lies below, as on a picture box; nothing is smoothed but text.
//
// Sizes, places and pen widths are counted in the window's pixels; on a
// screen of several device pixels to one of them (a pixel ratio above 1) the
// picture holds the device's pixels, so that the page is drawn as sharp as
// the screen shows it.
class ScreenSurface final : public PainterSurface
{
  public:
    // Square pixels of the given size in twips (the screen's by default),
    // each `pixelRatio` device pixels wide.
    explicit ScreenSurface(QSize pixels = QSize(), int twipsPerPixel = Screen::twipsPerPixelX(), double pixelRatio = 1);
    ~ScreenSurface() override;

    // The drawing stays at the top left and new parts are white; at another
    // pixel ratio the picture starts white.
    void resize(QSize pixels, double pixelRatio = 1);
    // In the window's pixels.
    QSize pixelSize() const { return m_size; }
    double pixelRatio() const { return m_ratio; }
    // The picture as drawn so far, in device pixels.
    const QImage &image();

    double width() const override { return m_size.width() * m_twips; }
    double height() const override { return m_size.height() * m_twips; }
    double twipsPerPixelX() const override { return m_twips; }
    double twipsPerPixelY() const override { return m_twips; }

  protected:
    QPainter *painter() override;
    double unitsPerTwip() const override { return m_ratio / m_twips; }
    QRectF deviceRect() const override { return QRectF(QPointF(0, 0), QSizeF(m_image.size())); }
    bool onScreen() const override { return true; }
    QFont deviceFont() const override;
    double measureTextWidth(const QString &text) const override;
    double lineHeight() const override;
    void clear() override;

  private:
    void endPainting();

    // Twips per device pixel, as fonts are measured on it.
    double deviceTwips() const { return m_twips / m_ratio; }

    int m_twips;
    double m_ratio;
    QSize m_size;
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};
