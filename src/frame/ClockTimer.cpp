/*
 * Runs a timeout either on the Qt timer or, when a manual clock that waits manually is installed
 * at start, through that clock's schedule; stop cancels both, and the clock signals the end by
 * calling elapse, which emits timeout.
 */
#include "ClockTimer.h"

#include "Clock.h"

ClockTimer::ClockTimer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &ClockTimer::timeout);
}

ClockTimer::~ClockTimer()
{
    stop();
}

void ClockTimer::setInterval(int ms)
{
    m_interval = ms;
    m_timer.setInterval(ms);
}

void ClockTimer::start()
{
    // Stopping first makes every start a fresh full interval, never a second schedule.
    stop();
    m_timer.setSingleShot(m_singleShot);
    if (ManualClock *clock = Clock::manual(); clock && clock->waitsManually())
        clock->schedule(this, m_interval);
    else
        m_timer.start(m_interval);
}

void ClockTimer::start(int ms)
{
    setInterval(ms);
    start();
}

void ClockTimer::stop()
{
    m_timer.stop();
    if (m_clock)
        m_clock->cancel(this);
}

bool ClockTimer::isActive() const
{
    return m_clock || m_timer.isActive();
}

int ClockTimer::remainingTime() const
{
    if (m_clock)
        return static_cast<int>(m_clock->remaining(this));
    return m_timer.remainingTime();
}

void ClockTimer::elapse()
{
    emit timeout();
}
