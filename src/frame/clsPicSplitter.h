#pragma once

#include <QImage>
#include <QString>
#include <cstdint>

// Cuts pictures out of a registered source picture (equal slices of a strip,
// or any rectangle in twips) and draws the 0..10 meter picture. Every result
// is a new image; nothing that the cutter does later changes it. A cut that
// cannot be made gives a null image.
class clsPicSplitter
{
  public:
    static constexpr int TwipsPerPixel = 15;

    clsPicSplitter();

    // NumAcross: the number of equal slices; 0 for a picture cut by rectangles only.
    void registerImage(const QImage &oImage, int16_t NumAcross);
    // Slice n (from 1) of the strip; null without slices.
    QImage getImage(int16_t n) const;
    // The rectangle (x1, y1)-(x2, y2) of the source in twips; what lies
    // outside the source comes out in the window background colour.
    QImage getImageFromRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    // The meter with its arrow at the value and a line in the rating colour.
    QImage getMeterPic(float value) const;
    // The meter picture as a bitmap file; false when it cannot be written.
    bool saveMeterPic(float value, const QString &filename) const;

  private:
    QImage compose(const QSize &size, const QPoint &sourceOrigin) const;

    QImage m_source;
    int16_t m_numAcross = 0;
};
