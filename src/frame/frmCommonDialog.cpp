#include "frmCommonDialog.h"

#include "ResourcePicture.h"

#include <QPaintEngine>
#include <QPainter>

namespace
{

// Decoded once for the run: every front page paints it.
const QImage &logoPicture()
{
    static const QImage logo =
        Module1::loadResourcePicture(QStringLiteral("logo.bmp")).convertToFormat(QImage::Format_RGB32);
    return logo;
}

} // namespace

frmCommonDialog::frmCommonDialog() : m_logo(logoPicture())
{
}

QImage frmCommonDialog::getColoredLogo(uint32_t colour) const
{
    if (m_logo.isNull())
        return {};
    const uint32_t c = qRgb(colour & 0xff, (colour >> 8) & 0xff, (colour >> 16) & 0xff) & 0xffffff;
    const uint32_t w = 0xffffff;
    QImage out(m_logo.size(), QImage::Format_RGB32);
    for (int y = 0; y < m_logo.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(m_logo.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < m_logo.width(); ++x)
            to[x] = 0xff000000u | ((((w ^ c) & in[x]) ^ c) & 0xffffff);
    }
    return out;
}

void frmCommonDialog::drawlogowithtext(QPainter &target, uint32_t colour, int16_t x1, int16_t y1, int16_t x2,
                                       int16_t y2) const
{
    if (m_logo.isNull())
        return;
    const QRect place(x1, y1, int(x2) - int(x1), int(y2) - int(y1));
    target.save();
    // Only the raster engine really combines by AND; a PDF or printer engine
    // claims raster operations but ignores them.
    if (target.paintEngine() && target.paintEngine()->type() == QPaintEngine::Raster) {
        target.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        target.drawImage(place, getColoredLogo(colour));
    } else {
        target.setCompositionMode(QPainter::CompositionMode_SourceOver);
        target.drawImage(place, getLogoOverlay(colour));
    }
    target.restore();
}

QImage frmCommonDialog::getLogoOverlay(uint32_t colour) const
{
    if (!m_overlay.isNull() && m_overlayColour == colour)
        return m_overlay;
    const QImage tinted = getColoredLogo(colour);
    if (tinted.isNull())
        return {};
    // Each pixel as opaque as the logo is dark there: black parts in the
    // colour, white parts not at all.
    QImage overlay(tinted.size(), QImage::Format_ARGB32);
    for (int y = 0; y < tinted.height(); ++y) {
        const auto *logo = reinterpret_cast<const QRgb *>(m_logo.constScanLine(y));
        const auto *tint = reinterpret_cast<const QRgb *>(tinted.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(overlay.scanLine(y));
        for (int x = 0; x < tinted.width(); ++x)
            to[x] = (tint[x] & 0xffffff) | (uint32_t(255 - qGray(logo[x])) << 24);
    }
    m_overlay = overlay;
    m_overlayColour = colour;
    return overlay;
}
