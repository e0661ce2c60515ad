#include "FocusMark.h"

#include "PictureWindow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>

namespace
{

// Shows a frame while its target has the focus.
class FocusFollower : public QObject
{
  public:
    FocusFollower(QWidget *target, FocusFrame *frame) : QObject(frame), m_frame(frame)
    {
        target->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const bool on =
                event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason;
            m_frame->setGeometry(m_frame->parentWidget()->rect());
            m_frame->raise();
            m_frame->setVisible(on);
        }
        return false;
    }

  private:
    FocusFrame *m_frame;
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
    const QRect frame = area.adjusted(1, 1, -2, -2);
    painter.setPen(Qt::white);
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame);
}

void follow(QWidget *target, QWidget *over)
{
    new FocusFollower(target, new FocusFrame(over));
}

void showFromStart(QWidget *window)
{
    new KeyboardWindow(window->window());
}

} // namespace FocusMark

FocusFrame::FocusFrame(QWidget *over) : QWidget(over)
{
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
    setFocusPolicy(Qt::TabFocus);
    PictureWindow::onClick(this, std::move(clicked));
}

void FocusStop::paintEvent(QPaintEvent *)
{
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
    update();
    QWidget::focusOutEvent(event);
}
