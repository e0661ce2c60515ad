#pragma once

#include <QImage>
#include <cstdint>

class QPainter;

// Holds the logo (black on white) and tints it: its black parts take a colour,
// its white parts stay white, and painted with source AND destination the
// white parts leave the target as it was.
class frmCommonDialog
{
  public:
    frmCommonDialog();

    // colour as 0x00BBGGRR. Per channel ((white XOR colour) AND logo) XOR colour.
    QImage getColoredLogo(uint32_t colour) const;
    // Paints the tinted logo stretched into (x1, y1)-(x2, y2) of the target, in
    // the target's own coordinates, combined by AND. Where the target is no
    // raster image (printer, PDF) the logo's white parts are left out instead,
    // which on white paper looks the same.
    void drawlogowithtext(QPainter &target, uint32_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2) const;
    // What such a target gets: the tinted logo with its white parts transparent.
    QImage getLogoOverlay(uint32_t colour) const;

  private:
    QImage m_logo;
    // The last overlay made, for the colour it was made in: pages ask for
    // the same one on every drawing.
    mutable QImage m_overlay;
    mutable uint32_t m_overlayColour = 0;
};
