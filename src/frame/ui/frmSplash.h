#pragma once

#include "ClockTimer.h"

#include <QDialog>

class QLabel;

// The splash window: shown modally (exec), it closes itself after 2.5 s.
class frmSplash : public QDialog
{
    Q_OBJECT
  public:
    explicit frmSplash(QWidget *parent = nullptr, int milliseconds = 2500);

    // Shows the splash and returns when its time is up; the splash then stays
    // until it is closed, so that the start's later work (the connection
    // check, the status file) never leaves the screen empty.
    void waitItsTime();

  private:
    QLabel *picSplash;
    ClockTimer Timer1;
    bool m_stays = false;
};
