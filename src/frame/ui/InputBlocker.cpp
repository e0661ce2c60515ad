#include "InputBlocker.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace
{

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

// The widget an event belongs to: the receiver, or for an action or a
// shortcut the widget it sits on.
QWidget *owningWidget(QObject *o)
{
    for (; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget *>(o);
    return nullptr;
}

} // namespace

InputBlocker::InputBlocker()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            m_blocked << w;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

InputBlocker::~InputBlocker()
{
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // From the event loop, once whoever held the work has returned.
    for (const QPointer<QWidget> &w : std::as_const(m_closeAsked))
        if (w)
            QTimer::singleShot(0, w.data(), [w] {
                if (w)
                    w->close();
            });
}

void InputBlocker::install()
{
    BlockingWork::setHoldFactory([]() -> std::unique_ptr<BlockingWork::Hold> {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return nullptr;
        return std::make_unique<InputBlocker>();
    });
}

bool InputBlocker::eventFilter(QObject *watched, QEvent *event)
{
    if (!isUserInput(event->type()) && event->type() != QEvent::Close)
        return false;
    QWidget *widget = owningWidget(watched);
    if (widget ? !isBlocked(widget) : event->type() != QEvent::Shortcut)
        return false;
    if (event->type() == QEvent::Close) {
        // Only a window's own close; a child's close event is its own affair.
        if (!widget->isWindow() || widget != watched)
            return false;
        if (!m_closeAsked.contains(widget))
            m_closeAsked << widget;
    }
    event->ignore();
    return true;
}

bool InputBlocker::isBlocked(QWidget *w) const
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (BlockingWork::inputAllowed(p))
            return false;
        if (p->isWindow())
            return m_blocked.contains(p);
    }
    return false;
}
