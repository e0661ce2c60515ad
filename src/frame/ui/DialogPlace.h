#pragma once

#include "SettingsKeys.h"

#include <QPoint>
#include <QRect>

class QWidget;

// Where a dialog opens: centred on the screen or on the window that owns it,
// or at the place it remembers between openings, in twips under two settings
// keys (OpenLeft, OpenTop).
namespace DialogPlace
{

// The window a new dialog belongs to: the modal window in front, else the
// active window, else the program's visible main window; none without one.
QWidget *owner();
// Moves the window (already at its final size) to the centre of the screen
// it is on, or of the main screen.
void centreOnScreen(QWidget *window);
// Moves the window (already at its final size) to the centre of its owner,
// kept on the owner's screen; without an owner, to the centre of the screen.
void centreOnOwner(QWidget *window, const QWidget *owner);

// Moves the window (already at its final size) to its stored place, kept on a
// screen; a missing or non-numeric key gives the designed place, centred on
// the screen.
void restore(QWidget *window, const SettingsKeys::Key &left, const SettingsKeys::Key &top);
void save(const QWidget *window, const SettingsKeys::Key &left, const SettingsKeys::Key &top);

// Once the window manager has framed the window at its first showing, moves
// it wholly into the screen's free area if its frame lies partly outside;
// every placing above asks for it.
void keepWholeOnceFramed(QWidget *window);

// The top left corner that keeps `window` inside `available`, moved as little
// as may be; a window larger than the area keeps its top left corner in it.
QPoint keptOnScreen(const QRect &window, const QRect &available);

} // namespace DialogPlace
