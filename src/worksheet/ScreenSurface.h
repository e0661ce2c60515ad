#pragma once

#include "PainterSurface.h"
#include "Screen.h"

#include <QImage>
#include <QPainter>
#include <memory>

// A window's page: a white picture in the screen's pixels that keeps what is
// drawn on it. Places go to whole pixels and the drawing modes combine with
// what lies below, as on a picture box; nothing is smoothed but text.
class ScreenSurface final : public PainterSurface
{
  public:
    // Square pixels of the given size in twips (the screen's by default).
    explicit ScreenSurface(QSize pixels = QSize(), int twipsPerPixel = Screen::twipsPerPixelX());
    ~ScreenSurface() override;

    // The drawing stays at the top left; new parts are white.
    void resize(QSize pixels);
    QSize pixelSize() const { return m_image.size(); }
    // The picture as drawn so far.
    const QImage &image();

    double width() const override { return m_image.width() * m_twips; }
    double height() const override { return m_image.height() * m_twips; }
    double twipsPerPixelX() const override { return m_twips; }
    double twipsPerPixelY() const override { return m_twips; }

  protected:
    QPainter *painter() override;
    double unitsPerTwip() const override { return 1.0 / m_twips; }
    QRectF deviceRect() const override { return QRectF(QPointF(0, 0), QSizeF(m_image.size())); }
    bool onScreen() const override { return true; }
    QFont deviceFont() const override;
    double measureTextWidth(const QString &text) const override;
    double lineHeight() const override;
    void clear() override;

  private:
    void endPainting();

    int m_twips;
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};
