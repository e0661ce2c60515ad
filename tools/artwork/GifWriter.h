#pragma once

#include <QByteArray>
#include <QImage>

// Qt reads GIF but does not write it; the pictures that the program names as
// GIF are written here. The image is reduced to at most 256 colours (the most
// frequent ones; the rest go to their nearest) and LZW-coded as GIF89a.
namespace GifWriter
{

// At most 256 colours, as Format_Indexed8.
QImage quantize(const QImage &image);
// `indexed` as made by quantize.
QByteArray encode(const QImage &indexed);

} // namespace GifWriter
