#include "InputBlocker.h"

#include "GuardedApplication.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if defined(QUARRIN_HAVE_XCB) && QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <xcb/xcb.h>
#define QUARRIN_XCB_CLOSE 1
#endif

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

// A modal window is up and `w` is neither it nor inside it.
bool blockedByModal(const QWidget *w)
{
    const QWidget *modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    for (const QWidget *p = w; p; p = p->parentWidget())
        if (p == modal)
            return false;
    return true;
}

// The closes kept until the program is at rest. The window system's close
// box on a window that a modal window blocks never becomes a close event, so
// on X11 it is caught where it arrives.
class KeptCloses : public QObject
#ifdef QUARRIN_XCB_CLOSE
    ,
                   public QAbstractNativeEventFilter
#endif
{
  public:
    explicit KeptCloses(QObject *parent) : QObject(parent)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { carryOut(); });
        qApp->installEventFilter(this);
#ifdef QUARRIN_XCB_CLOSE
        auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (xcb_connection_t *connection = x11 ? x11->connection() : nullptr) {
            m_protocols = atom(connection, "WM_PROTOCOLS");
            m_deleteWindow = atom(connection, "WM_DELETE_WINDOW");
            if (m_protocols && m_deleteWindow)
                qApp->installNativeEventFilter(this);
        }
#endif
    }
    ~KeptCloses() override
    {
#ifdef QUARRIN_XCB_CLOSE
        // Gone with the application object, which forgets its filters first.
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
#endif
    }

    void keep(QWidget *window)
    {
        if (!m_kept.contains(window))
            m_kept << window;
        if (BlockingWork::endsProgram(window))
            BlockingWork::endProgramAsked();
        soon();
    }

    // Looks at once when the events next turn, then now and then.
    void soon()
    {
        if (!m_kept.isEmpty())
            m_timer.start(0);
    }

    // A window that a modal window blocks closes once that window and
    // whoever opened it are done.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (!w->isWindow() || !blockedByModal(w))
            return false;
        keep(w);
        event->ignore();
        return true;
    }

#ifdef QUARRIN_XCB_CLOSE
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        if (client->format != 32 || client->type != m_protocols || client->data.data32[0] != m_deleteWindow)
            return false;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->internalWinId() != client->window)
                continue;
            if (!blockedByModal(w))
                return false;
            keep(w);
            return true;
        }
        return false;
    }
#endif

  private:
    void carryOut()
    {
        if (!InputBlocker::atRest()) {
            if (BlockingWork::programEnding() && !BlockingWork::running())
                dismissWhatWaits();
            m_timer.setInterval(30);
            return;
        }
        m_timer.stop();
        const QList<QPointer<QWidget>> kept = std::exchange(m_kept, {});
        for (const QPointer<QWidget> &w : kept)
            if (w)
                w->close();
        BlockingWork::endProgramDone();
    }

    // The program is ending and its work has wound down: a window that waits
    // for the user (a list, a finder, a message) is cancelled, as Escape
    // would, so that the close comes through.
    static void dismissWhatWaits()
    {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            dialog = InputBlocker::waitedFor();
        if (dialog)
            dialog->reject();
    }

#ifdef QUARRIN_XCB_CLOSE
    static xcb_atom_t atom(xcb_connection_t *c, const char *name)
    {
        const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 1, static_cast<uint16_t>(qstrlen(name)), name);
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(c, cookie, nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_deleteWindow = XCB_ATOM_NONE;
#endif

    QTimer m_timer;
    QList<QPointer<QWidget>> m_kept;
};

KeptCloses *g_kept = nullptr;
QPointer<QDialog> g_waitedFor;

} // namespace

InputBlocker::InputBlocker(Cursor cursor)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            m_blocked << w;
    qApp->installEventFilter(this);
    // Waiting for the user shows the arrow even under an outer operation's wait cursor.
    QApplication::setOverrideCursor(cursor == Cursor::Busy ? Qt::WaitCursor : Qt::ArrowCursor);
}

InputBlocker::~InputBlocker()
{
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    if (g_kept)
        g_kept->soon();
}

int InputBlocker::waitFor(QDialog *dialog)
{
    QWindow *window = dialog ? dialog->windowHandle() : nullptr;
    if (!window || !dialog->isVisible())
        return QDialog::Rejected;
    const QPointer<QDialog> guard(dialog);
    const QPointer<QDialog> outer = std::exchange(g_waitedFor, dialog);
    {
        InputBlocker others(Cursor::Waiting);
        others.m_blocked.removeIf([dialog](const QPointer<QWidget> &w) { return w == dialog; });
        QEventLoop loop;
        QObject::connect(dialog, &QDialog::finished, &loop, &QEventLoop::quit);
        QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
        // A wait for a window nobody sees would hold the program still for good.
        QObject::connect(window, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
            if (!visible)
                loop.quit();
        });
        dialog->activateWindow();
        loop.exec(QEventLoop::DialogExec);
    }
    g_waitedFor = outer;
    return guard ? guard->result() : QDialog::Rejected;
}

QDialog *InputBlocker::waitedFor()
{
    return g_waitedFor;
}

void InputBlocker::install()
{
    if (!g_kept && qobject_cast<QApplication *>(QCoreApplication::instance()))
        g_kept = new KeptCloses(qApp);
    BlockingWork::setHoldFactory([]() -> std::unique_ptr<BlockingWork::Hold> {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return nullptr;
        return std::make_unique<InputBlocker>();
    });
}

bool InputBlocker::atRest()
{
    // A posted close can also run in a nested loop (a message box's, a
    // download's) or while a dialog's loop unwinds: only the outermost loop
    // has none of the closed window's users below it.
    return !BlockingWork::running() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
           QThread::currentThread()->loopLevel() <= GuardedApplication::outermostLoopLevel();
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
        if (g_kept)
            g_kept->keep(widget);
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
