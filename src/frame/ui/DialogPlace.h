#pragma once

#include "SettingsKeys.h"

#include <QPoint>
#include <QRect>

class QWidget;

// The place a dialog remembers between openings, in twips under two settings
// keys (OpenLeft, OpenTop).
namespace DialogPlace
{

// Moves the window (already at its final size) to its stored place, kept on a
// screen; a missing or non-numeric key gives the designed place, centred on
// the screen.
void restore(QWidget *window, const SettingsKeys::Key &left, const SettingsKeys::Key &top);
void save(const QWidget *window, const SettingsKeys::Key &left, const SettingsKeys::Key &top);

// The top left corner that keeps `window` inside `available`, moved as little
// as may be; a window larger than the area keeps its top left corner in it.
QPoint keptOnScreen(const QRect &window, const QRect &available);

} // namespace DialogPlace
