#include "ScreenSurface.h"

#include "SurfaceFonts.h"

#include <cmath>

namespace
{

QImage whitePicture(QSize pixels, int twips)
{
    QImage image(pixels.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per metre of the screen this stands for (1440 twips an inch).
    const int dotsPerMeter = static_cast<int>(std::lround(1440.0 / twips / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

int positive(int twips)
{
    return twips > 0 ? twips : 15;
}

} // namespace

ScreenSurface::ScreenSurface(QSize pixels, int twipsPerPixel)
    : m_twips(positive(twipsPerPixel)), m_image(whitePicture(pixels, m_twips))
{
}

ScreenSurface::~ScreenSurface()
{
    endPainting();
}

void ScreenSurface::resize(QSize pixels)
{
    endPainting();
    QImage bigger = whitePicture(pixels, m_twips);
    {
        QPainter p(&bigger);
        p.drawImage(0, 0, m_image);
    }
    m_image = std::move(bigger);
}

const QImage &ScreenSurface::image()
{
    endPainting();
    return m_image;
}

QPainter *ScreenSurface::painter()
{
    if (m_image.isNull())
        return nullptr;
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
        // The raster modes work pixel by pixel: no smoothing of lines.
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return m_painter.get();
}

QFont ScreenSurface::deviceFont() const
{
    return SurfaceFonts::qfont(font(), SurfaceFonts::screenPixelSize(font(), m_twips));
}

double ScreenSurface::measureTextWidth(const QString &text) const
{
    return SurfaceFonts::screenTextWidth(font(), text, m_twips);
}

double ScreenSurface::lineHeight() const
{
    return SurfaceFonts::screenLineHeight(font(), m_twips);
}

void ScreenSurface::clear()
{
    endPainting();
    m_image.fill(Qt::white);
}

void ScreenSurface::endPainting()
{
    m_painter.reset();
}
