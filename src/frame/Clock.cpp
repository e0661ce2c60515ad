/*
 * Serves the program's time from the installed ManualClock, else from the system. Each ManualClock
 * puts itself in front of the previous one and restores it when destroyed. Timers join and leave
 * it through schedule and cancel, and advance fires them in due-time order, ties broken by
 * scheduling order, while moving the elapsed time forward.
 */
#include "Clock.h"

#include "ClockTimer.h"

#include <algorithm>

namespace
{

ManualClock *g_manual = nullptr;

} // namespace

namespace Clock
{

QDateTime now()
{
    return g_manual ? g_manual->now() : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

ManualClock *manual()
{
    return g_manual;
}

} // namespace Clock

ManualClock::ManualClock(const QDateTime &start, Waits waits) : m_start(start), m_waits(waits), m_previous(g_manual)
{
    g_manual = this;
}

ManualClock::~ManualClock()
{
    // Unfired timers are detached so they do not point at a destroyed clock.
    for (const Pending &p : m_pending)
        p.timer->m_clock = nullptr;
    g_manual = m_previous;
}

void ManualClock::schedule(ClockTimer *timer, qint64 ms)
{
    // Rescheduling replaces any pending entry, so a timer is pending at most once.
    cancel(timer);
    // A negative wait counts as zero; m_order rises with each schedule, so timers with equal due
    // times fire first in, first out.
    m_pending.push_back({timer, m_elapsed + std::max<qint64>(ms, 0), ++m_order});
    timer->m_clock = this;
}

void ManualClock::cancel(ClockTimer *timer)
{
    std::erase_if(m_pending, [timer](const Pending &p) { return p.timer == timer; });
    timer->m_clock = nullptr;
}

qint64 ManualClock::remaining(const ClockTimer *timer) const
{
    for (const Pending &p : m_pending)
        if (p.timer == timer)
            return p.due - m_elapsed;
    // -1 for a timer that is not pending.
    return -1;
}

qint64 ManualClock::nextDue() const
{
    qint64 next = -1;
    for (const Pending &p : m_pending)
        if (next < 0 || p.due - m_elapsed < next)
            next = p.due - m_elapsed;
    return next;
}

void ManualClock::advance(qint64 ms)
{
    // At elapsed 0 with timers due at 50 and 120, advance(100) fires the first at 50 and then sets
    // elapsed to 100, leaving the second 20 ms away.
    const qint64 target = m_elapsed + std::max<qint64>(ms, 0);
    for (;;) {
        const auto first = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending &a, const Pending &b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (first == m_pending.end() || first->due > target)
            break;
        ClockTimer *timer = first->timer;
        // Time moves to the timer's due time before it fires, so now() inside its callback reads
        // that time.
        m_elapsed = first->due;
        m_pending.erase(first);
        timer->m_clock = nullptr;
        // A repeating timer goes on from its own due time; a zero interval
        // waits a millisecond, so that an advance always ends.
        if (!timer->isSingleShot())
            schedule(timer, std::max(timer->interval(), 1));
        timer->elapse();
    }
    m_elapsed = target;
}
