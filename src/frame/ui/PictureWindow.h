#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <functional>

class QWidget;

// Windows drawn as pictures: places in twips as designed, the inside area
// sized to the background picture, picture boxes that act as buttons.
namespace PictureWindow
{

// Twips as the program lays windows out (15 to a pixel).
int px(int twips);

// A picture of the program by its file name; a null picture when there is none.
QPixmap picture(const QString &name);

// The window's inside area becomes the picture; without a picture it takes
// its designed size, so that it stays usable.
void setBackground(QWidget *window, const QPixmap &picture, QSize designTwips);

// Text on a ground that stays light whatever the desktop scheme: `ink` while
// enabled, a grey that still reads on the light ground while disabled.
void lightGroundText(QPalette &pal, QPalette::ColorRole role = QPalette::WindowText, const QColor &ink = Qt::black);

// A borderless box at a designed place that sizes itself to its picture.
QLabel *pictureBox(QWidget *parent, int leftTwips, int topTwips, const QPixmap &picture, QSize designTwips);

// Calls `clicked` for a left click on the box, and for Space, Enter or Return
// while the box has the focus; the click goes no further.
void onClick(QWidget *box, std::function<void()> clicked);

} // namespace PictureWindow
