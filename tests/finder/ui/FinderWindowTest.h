#pragma once

#include "FinderTest.h"

#include <QList>
#include <Qt>
#include <functional>

class QWidget;

// Answers the finder's modal windows shown from now on, one step per showing, in
// order; each step gets the window. Steps left over at the end, and windows
// beyond the script (answered with Esc, or closed), are reported.
class ModalScript
{
  public:
    explicit ModalScript(QList<std::function<void(QWidget *)>> steps);
    ~ModalScript();
    int left() const { return m_steps.size(); }

  private:
    QList<std::function<void(QWidget *)>> m_steps;
    class QTimer *m_timer;
};

void pressKey(QWidget *w, int key);
// A key pressed and let go, with the text it types.
void sendKey(QWidget *w, int key, const QString &text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Types the text into the widget, key by key.
void typeText(QWidget *w, const QString &text);
// Saves a picture of the window under $QUARRIN_SHOTS, when that is set.
void shoot(QWidget *w, const QString &name);
