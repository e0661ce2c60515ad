#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>

class QCursor;
class QPainter;
class Surface;

// The program's pictures are compiled in (Qt resources) and decoded in memory:
// the numbered pictures of the picture table under ":/custom", the others
// under ":/resources", the folder that windows name by file name.
namespace Module1
{

// The picture of a file name, letter case ignored: from the picture table when
// the name is in it, else from the "resources" folder. A null image when there
// is no such picture or it cannot be decoded.
QImage loadResourcePicture(const QString &name);
// The number of the table's first entry equal to the upper-cased name, 0 for none.
// The whole name counts, extension included.
int16_t getResourceIdFromName(const QString &name);

// The tinted logo painted into a rectangle of the target (see frmCommonDialog).
void paintLogoWithText(QPainter &target, uint32_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The same on a page surface, in its own coordinates.
void paintLogoWithText(Surface &target, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

} // namespace Module1

namespace ModResFiles
{

constexpr int16_t ProgramIconId = 349;
constexpr int16_t HandCursorId = 166;

// The stored bytes of a numbered picture; empty when there is none.
QByteArray resourceBytes(int16_t number);
// Decoded from memory; a null image when the resource is missing or broken.
QImage pictureFromResource(int16_t number);
// The "Hand_Cursor" picture with its own hot spot; the platform's pointing
// hand when that picture is unusable.
QCursor handCursor();

} // namespace ModResFiles
