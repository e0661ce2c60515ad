#include "clsPicSplitter.h"

#include "AtomicFile.h"
#include "Globals.h"
#include "ResourcePicture.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace
{

// The composer's background: the system's window background colour.
const QColor ComposerBackground = Qt::white;

// Where the meter picture puts things, in twips of the picture.
constexpr int ArrowLeft = 240;
constexpr float ArrowTopAtZero = 930.0f;
constexpr float ArrowStepPerUnit = -90.0f;
constexpr int LineY = 840, LineX1 = 600, LineX2 = 1140, LineWidthPixels = 3;

int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / clsPicSplitter::TwipsPerPixel));
}

// Anything larger is no picture a window would cut.
constexpr int MaxSide = 32767;

} // namespace

clsPicSplitter::clsPicSplitter() = default;

void clsPicSplitter::registerImage(const QImage &oImage, int16_t NumAcross)
{
    m_source = oImage;
    m_numAcross = NumAcross;
}

QImage clsPicSplitter::compose(const QSize &size, const QPoint &sourceOrigin) const
{
    if (size.width() <= 0 || size.height() <= 0 || size.width() > MaxSide || size.height() > MaxSide)
        return {};
    QImage out(size, QImage::Format_RGB32);
    if (out.isNull())
        return {};
    out.fill(ComposerBackground);
    QPainter p(&out);
    p.drawImage(QPoint(0, 0), m_source, QRect(sourceOrigin, size));
    return out;
}

QImage clsPicSplitter::getImage(int16_t n) const
{
    // Without slices there is nothing to divide by.
    if (m_numAcross < 1 || m_source.isNull())
        return {};
    const double sliceWidth = double(m_source.width()) / m_numAcross;
    // Slice edges are rounded, so that the slices tile the strip without gaps.
    const int left = static_cast<int>(std::lround(sliceWidth * (n - 1)));
    const int right = static_cast<int>(std::lround(sliceWidth * n));
    return compose(QSize(right - left, m_source.height()), QPoint(left, 0));
}

QImage clsPicSplitter::getImageFromRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const
{
    if (m_source.isNull())
        return {};
    const QSize size(pixels(double(x2) - x1), pixels(double(y2) - y1));
    return compose(size, QPoint(pixels(x1), pixels(y1)));
}

QImage clsPicSplitter::getMeterPic(float value) const
{
    // The meter's pictures are carried with the program: decoded once, at the
    // first meter drawn, not by every cutter made (most never draw one).
    static const QImage meter = Module1::loadResourcePicture(QStringLiteral("meter.png"));
    static const QImage arrow = Module1::loadResourcePicture(QStringLiteral("meter_arrow.png"));
    if (meter.isNull() || arrow.isNull())
        return {};
    QImage out(meter.size(), QImage::Format_RGB32);
    out.fill(ComposerBackground);
    QPainter p(&out);
    p.drawImage(QPoint(0, 0), meter);
    const float top = value * ArrowStepPerUnit + ArrowTopAtZero;
    // Far outside 0..10 the arrow is cut off anyway; keep the number sane.
    if (std::isfinite(top)) {
        const int y = pixels(std::clamp(top, -10000.0f, 10000.0f));
        p.drawImage(QPoint(pixels(ArrowLeft), y), arrow);
    }
    const QString letter = Globals::getRatingLetter(value);
    const QColor colour = letter == "R" ? QColor(255, 0, 0) : letter == "G" ? QColor(0, 255, 0) : QColor(255, 255, 0);
    const int y = pixels(LineY);
    p.fillRect(QRect(pixels(LineX1), y - LineWidthPixels / 2, pixels(LineX2) - pixels(LineX1), LineWidthPixels),
               colour);
    return out;
}

bool clsPicSplitter::saveMeterPic(float value, const QString &filename) const
{
    const QImage meter = getMeterPic(value);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Made again whenever it is missing: no sync to disk.
    return !meter.isNull() && buffer.open(QIODevice::WriteOnly) &&
           meter.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP") &&
           AtomicFile::writeAll(filename, bytes, false);
}
