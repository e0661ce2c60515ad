/*
 * Shows a dotted focus mark only when focus came by keyboard. FocusFrame is a hidden overlay that
 * FocusFollower shows over a whole widget and CellFollower over a table's current cell. FocusStop
 * is a Tab stop that paints the mark on itself. The helpers are QObject children, deleted with
 * their parent.
 */
#include "FocusMark.h"

#include "PictureWindow.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPointer>

namespace
{

// Shows a frame while its target has the focus.
class FocusFollower : public QObject
{
  public:
    // Parented to the frame, so the filter goes when the frame is destroyed.
    FocusFollower(QWidget *target, FocusFrame *frame) : QObject(frame), m_frame(frame)
    {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Focus by mouse click shows no mark; focus out always hides it.
            const bool on =
                event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason;
            // Refitted each time, since the parent may have been resized, and raised above
            // siblings.
            m_frame->setGeometry(m_frame->parentWidget()->rect());
            m_frame->raise();
            m_frame->setVisible(on);
        }
        return false;
    }

  private:
    FocusFrame *m_frame;
};

// Keeps a frame over the current cell of a table that has the keyboard.
class CellFollower : public QObject
{
  public:
    // The frame lives in the viewport, whose coordinates visualRect gives.
    explicit CellFollower(QAbstractItemView *view)
        : QObject(view), m_view(view), m_frame(new FocusFrame(view->viewport()))
    {
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this, &CellFollower::place);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            // Keys and keyboard focus show the mark; a mouse press hides it.
            m_keyboard = static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason;
            break;
        case QEvent::KeyPress:
            m_keyboard = true;
            break;
        case QEvent::MouseButtonPress:
            m_keyboard = false;
            break;
        // Nothing to record, but placing again hides the frame now that the view lacks focus.
        case QEvent::FocusOut:
            break;
        default:
            return false;
        }
        // After the view has handled it: focus by Tab makes a cell current.
        QMetaObject::invokeMethod(this, &CellFollower::place, Qt::QueuedConnection);
        return false;
    }

  private:
    void place()
    {
        const QRect cell = m_view->visualRect(m_view->currentIndex());
        m_frame->setGeometry(cell);
        m_frame->raise();
        // An invalid index gives an invalid rectangle, which keeps the frame hidden.
        m_frame->setVisible(m_keyboard && m_view->hasFocus() && cell.isValid());
    }

    QAbstractItemView *m_view;
    FocusFrame *m_frame;
    bool m_keyboard = false;
};

// Marks a window as moved about by the keyboard each time it shows, which
// clears that.
class KeyboardWindow : public QObject
{
  public:
    explicit KeyboardWindow(QWidget *window) : QObject(window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Set on each showing, so the first focus in the window counts as a keyboard change.
        if (event->type() == QEvent::Show && watched == parent())
            static_cast<QWidget *>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

} // namespace

namespace FocusMark
{

void paint(QPainter &painter, const QRect &area)
{
    // Shrunk so the one-pixel pen stays inside the area; white under black dots keeps the mark
    // visible on any background.
    const QRect frame = area.adjusted(1, 1, -2, -2);
    painter.setPen(Qt::white);
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame);
}

void follow(QWidget *target, QWidget *over)
{
    // The frame belongs to `over` and the follower to the frame; nothing is returned.
    new FocusFollower(target, new FocusFrame(over));
}

void followCell(QAbstractItemView *view)
{
    new CellFollower(view);
}

void showFromStart(QWidget *window)
{
    // Watches the top-level window, not the widget itself.
    new KeyboardWindow(window->window());
}

} // namespace FocusMark

FocusFrame::FocusFrame(QWidget *over) : QWidget(over)
{
    // Lets the mouse reach the widget beneath, and never takes focus itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(over->rect());
    hide();
}

void FocusFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    FocusMark::paint(painter, rect());
}

FocusStop::FocusStop(QWidget *parent, std::function<void()> clicked) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Reached by Tab only, never by a mouse click.
    setFocusPolicy(Qt::TabFocus);
    PictureWindow::onClick(this, std::move(clicked));
}

void FocusStop::paintEvent(QPaintEvent *)
{
    // Invisible while it lacks focus.
    if (!hasFocus())
        return;
    QPainter painter(this);
    FocusMark::paint(painter, rect());
}

void FocusStop::focusInEvent(QFocusEvent *event)
{
    // Above whatever look was shown over the picture since.
    raise();
    update();
    QWidget::focusInEvent(event);
}

void FocusStop::focusOutEvent(QFocusEvent *event)
{
    // Repaints to erase the mark.
    update();
    QWidget::focusOutEvent(event);
}
