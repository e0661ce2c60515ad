/*
 * Each tracker follows one hovered window at a time. Register installs an event filter and starts
 * a 200 ms timer. Each poll checks the widget under the cursor, and a Leave event queues an exit
 * as well. Both paths end in exitAndClear, which clears the state before it calls the listener's
 * mouseExit. A global list of live trackers lets a dying mouseTrackable be dropped by every
 * tracker.
 */
#include "clsMouseTracker.h"

clsMouseTracker *theMouseTracker = nullptr;

#include "frmTimer.h"
#include "mouseTrackable.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace
{

// Every live tracker, so that a listener on its way out can be forgotten by all.
std::vector<clsMouseTracker *> &liveTrackers()
{
    // A function-local static, so the list exists before the first tracker is built, whatever the
    // order of static initialisation.
    static std::vector<clsMouseTracker *> trackers;
    return trackers;
}

QPointer<clsMouseTracker> g_shared;

} // namespace

mouseTrackable::~mouseTrackable()
{
    clsMouseTracker::forgetListener(this);
}

clsMouseTracker::clsMouseTracker(QObject *parent) : QObject(parent), m_timerform(std::make_unique<frmTimer>())
{
    m_timerform->setInterval(PollInterval);
    connect(m_timerform.get(), &frmTimer::timer, this, &clsMouseTracker::poll);
    liveTrackers().push_back(this);
}

clsMouseTracker::~clsMouseTracker()
{
    clear();
    auto &all = liveTrackers();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void clsMouseTracker::Register(mouseTrackable *robj, QWidget *rhwnd, const QString &rKey)
{
    if (!rhwnd)
        return;
    m_timerform->setEnabled(false);
    // A move over the same window with the same key keeps the registration. A new key or window
    // first sends mouseExit to the previous listener.
    if (rKey != m_key || rhwnd != m_window) {
        exitAndClear();
        m_listener = robj;
        m_window = rhwnd;
        m_key = rKey;
        // A window that goes away ends its registration without a word to anyone.
        m_windowGone = connect(rhwnd, &QObject::destroyed, this, &clsMouseTracker::clear);
        rhwnd->installEventFilter(this);
    }
    m_timerform->setEnabled(true);
}

void clsMouseTracker::unregister(mouseTrackable *, QWidget *rhwnd)
{
    if (rhwnd && rhwnd == m_window)
        clear();
}

bool clsMouseTracker::isPolling() const
{
    return m_timerform->isEnabled();
}

int clsMouseTracker::remainingTime() const
{
    return m_timerform->Timer1.remainingTime();
}

void clsMouseTracker::setCursorProbe(CursorProbe probe)
{
    m_probe = std::move(probe);
}

void clsMouseTracker::poll()
{
    // The timer is stopped first and restarted only while the cursor is still over the window, so
    // each poll either rearms or ends the registration.
    m_timerform->setEnabled(false);
    if (!m_window) {
        clear();
        return;
    }
    // A child widget under the cursor is not the registered window, so moving onto a child also
    // ends the hover.
    QWidget *under = m_probe ? m_probe() : QApplication::widgetAt(QCursor::pos());
    if (under == m_window) {
        m_timerform->setEnabled(true);
        return;
    }
    exitAndClear();
}

clsMouseTracker *clsMouseTracker::shared()
{
    return g_shared;
}

void clsMouseTracker::setShared(clsMouseTracker *tracker)
{
    g_shared = tracker;
}

bool clsMouseTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Leave && !m_leavePending) {
            // Handled from the event loop: a widget being torn down sends its
            // last Leave while it is half destroyed, and must not be called back.
            m_leavePending = true;
            QMetaObject::invokeMethod(this, &clsMouseTracker::leftByEvent, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Enter) {
            m_leavePending = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

void clsMouseTracker::forgetListener(mouseTrackable *listener)
{
    // Called from mouseTrackable's destructor. Each tracker still holding that listener clears
    // without calling it back.
    for (clsMouseTracker *t : liveTrackers())
        if (t->m_listener == listener)
            t->clear();
}

void clsMouseTracker::clear()
{
    m_timerform->setEnabled(false);
    if (m_window)
        m_window->removeEventFilter(this);
    // Dropping the destroyed connection stops a later destruction of the old window from clearing
    // a newer registration.
    disconnect(m_windowGone);
    m_listener = nullptr;
    m_window = nullptr;
    m_key.clear();
    m_leavePending = false;
}

void clsMouseTracker::exitAndClear()
{
    // Copied before clear(), so the listener hears the old key and window. If mouseExit registers
    // again, it starts from an empty state.
    mouseTrackable *listener = m_listener;
    QPointer<QWidget> window = m_window;
    const QString key = m_key;
    clear();
    if (listener && window)
        listener->mouseExit(key, window);
}

void clsMouseTracker::leftByEvent()
{
    // A later Enter or a clear() resets the flag, so a queued call that arrives late does nothing.
    if (!m_leavePending)
        return;
    exitAndClear();
}
