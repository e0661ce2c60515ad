#include "ScreenSurface.h"

#include "SurfaceFonts.h"

#include <cmath>

namespace
{

// A window's pixels as device pixels, a part of one counting whole.
QSize devicePixels(QSize pixels, double ratio)
{
    return QSize(static_cast<int>(std::ceil(pixels.width() * ratio - 1e-9)),
                 static_cast<int>(std::ceil(pixels.height() * ratio - 1e-9)));
}

QImage whitePicture(QSize pixels, double twipsPerDevicePixel)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Dots per metre of the screen this stands for (1440 twips an inch).
    const int dotsPerMeter = static_cast<int>(std::lround(1440.0 / twipsPerDevicePixel / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
}

int positive(int twips)
{
    return twips > 0 ? twips : 15;
}

double positiveRatio(double ratio)
{
    return ratio > 0 && std::isfinite(ratio) ? ratio : 1.0;
}

} // namespace

ScreenSurface::ScreenSurface(QSize pixels, int twipsPerPixel, double pixelRatio)
    : m_twips(positive(twipsPerPixel)), m_ratio(positiveRatio(pixelRatio)), m_size(pixels.expandedTo(QSize(0, 0))),
      m_image(whitePicture(devicePixels(m_size, m_ratio), deviceTwips()))
{
}

ScreenSurface::~ScreenSurface()
{
    endPainting();
}

void ScreenSurface::resize(QSize pixels, double pixelRatio)
{
    endPainting();
    const double ratio = positiveRatio(pixelRatio);
    const bool sameRatio = ratio == m_ratio;
    m_ratio = ratio;
    m_size = pixels.expandedTo(QSize(0, 0));
    QImage bigger = whitePicture(devicePixels(m_size, m_ratio), deviceTwips());
    if (sameRatio) {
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
        // The hatching follows its brush's scale to the screen's pixels.
        m_painter->setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    }
    return m_painter.get();
}

QFont ScreenSurface::deviceFont() const
{
    return SurfaceFonts::qfont(font(), SurfaceFonts::screenPixelSize(font(), deviceTwips()));
}

// Texts are measured in the font as drawn, so that the pages' alignments
// hold at any pixel ratio.
double ScreenSurface::measureTextWidth(const QString &text) const
{
    return SurfaceFonts::screenTextWidth(font(), text, deviceTwips());
}

double ScreenSurface::lineHeight() const
{
    return SurfaceFonts::screenLineHeight(font(), deviceTwips());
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
