#pragma once

#include <QDate>
#include <QDateTime>
#include <QtGlobal>
#include <vector>

class ClockTimer;
class ManualClock;

// What the program dates and waits by: the system's time and Qt's timers,
// unless a test installs a ManualClock. Every wait of the program runs on a
// ClockTimer and every date of the day comes from here.
namespace Clock
{

// Local date and time.
QDateTime now();
QDate today();
// The manual clock installed, or none.
ManualClock *manual();

} // namespace Clock

// A clock for tests: time stands still until the test advances it, and the
// timers started while it is installed fire only then, each at its own time
// and in the order they fall due. Timer-driven windows are tested this way
// without real waiting. A test that talks to a real server, whose answers
// come in real time, fixes only the date and lets the timers run (RealWaits).
// It installs itself; the clock before it comes back when it goes, and its
// timers that have not fired stop.
class ManualClock
{
  public:
    enum Waits { ManualWaits, RealWaits };

    explicit ManualClock(const QDateTime &start = QDateTime(QDate(2024, 3, 15), QTime(10, 0)),
                         Waits waits = ManualWaits);
    ~ManualClock();
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    QDateTime now() const { return m_start.addMSecs(m_elapsed); }
    bool waitsManually() const { return m_waits == ManualWaits; }
    // Moves the time on, firing what falls due on the way (also timers that
    // the fired ones start).
    void advance(qint64 ms);
    // Milliseconds until the next timer falls due; -1 when none is running.
    qint64 nextDue() const;

  private:
    friend class ClockTimer;
    struct Pending {
        ClockTimer *timer;
        qint64 due;
        quint64 order;
    };

    void schedule(ClockTimer *timer, qint64 ms);
    void cancel(ClockTimer *timer);
    qint64 remaining(const ClockTimer *timer) const;

    QDateTime m_start;
    Waits m_waits;
    qint64 m_elapsed = 0;
    quint64 m_order = 0;
    std::vector<Pending> m_pending;
    ManualClock *m_previous;
};
