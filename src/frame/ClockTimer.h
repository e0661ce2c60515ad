#pragma once

#include <QObject>
#include <QTimer>

class ManualClock;

// The program's timer: Qt's timer, or the test's manual clock when one is
// installed at the time the timer starts (see Clock.h). Its interface is the
// part of QTimer the program uses.
class ClockTimer : public QObject
{
    Q_OBJECT
  public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void setInterval(int ms);
    int interval() const { return m_interval; }
    void setSingleShot(bool singleShot) { m_singleShot = singleShot; }
    bool isSingleShot() const { return m_singleShot; }
    void setTimerType(Qt::TimerType type) { m_timer.setTimerType(type); }

    // A full new interval from now, whether it ran or not.
    void start();
    void start(int ms);
    void stop();
    bool isActive() const;
    // Milliseconds to the elapse; -1 when not running.
    int remainingTime() const;

  signals:
    void timeout();

  private:
    friend class ManualClock;
    // From the manual clock: its time has come.
    void elapse();

    QTimer m_timer;
    ManualClock *m_clock = nullptr;
    int m_interval = 0;
    bool m_singleShot = false;
};
