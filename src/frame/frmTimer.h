#pragma once

#include "ClockTimer.h"

#include <QObject>

// A one-shot timer: each enabling of Timer1 gives exactly one elapse, after
// which Timer1 is disabled and `timer` is raised. Users that listen to
// Timer1's own timeout get the same one elapse per enabling.
class frmTimer : public QObject
{
    Q_OBJECT
  public:
    explicit frmTimer(QObject *parent = nullptr);
    ~frmTimer() override;

    // Milliseconds; takes effect at the next enabling.
    void setInterval(int newInt) { Timer1.setInterval(newInt); }
    // Enabling starts a full new interval; disabling cancels a pending elapse.
    void setEnabled(bool on);
    bool isEnabled() const { return Timer1.isActive(); }

    ClockTimer Timer1;

  signals:
    void timer();
};
