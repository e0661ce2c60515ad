#pragma once

#include <QWidget>
#include <functional>

class QAbstractItemView;
class QPainter;
class QRect;

// The keyboard's mark on the program's pictures: a dotted line, white under
// black, so that it shows on any picture and differs from every hover look.
namespace FocusMark
{

// Draws the mark just inside the rectangle.
void paint(QPainter &painter, const QRect &area);

// Shows the mark over `over` while `target` has the focus, unless a click
// gave it: for a control whose caption is a picture beside it.
void follow(QWidget *target, QWidget *over);

// Frames the current cell of a table while the table has the keyboard's
// focus: where Space acts in a grid whose cells are its buttons.
void followCell(QAbstractItemView *view);

// Controls draw their focus only once the keyboard has moved it in their
// window; a window that opens with its focus on the first thing to do shows
// it at once.
void showFromStart(QWidget *window);

} // namespace FocusMark

// The mark as a widget over another (the mouse passes through it), hidden
// until it is shown.
class FocusFrame : public QWidget
{
    Q_OBJECT
  public:
    explicit FocusFrame(QWidget *over);

  protected:
    void paintEvent(QPaintEvent *event) override;
};

// A focus stop over a part of a picture that acts as a button: it takes the
// focus by Tab only (the mouse passes through it to the picture), shows the
// mark while it has the focus and runs `clicked` on Space, Enter or Return.
// A disabled stop takes no focus.
class FocusStop : public QWidget
{
    Q_OBJECT
  public:
    FocusStop(QWidget *parent, std::function<void()> clicked);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
