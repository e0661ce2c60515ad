#include "frmTimer.h"

frmTimer::frmTimer(QObject *parent) : QObject(parent)
{
    // Single shot: the timer is off again before anyone hears of the elapse.
    Timer1.setSingleShot(true);
    connect(&Timer1, &ClockTimer::timeout, this, &frmTimer::timer);
}

frmTimer::~frmTimer()
{
    Timer1.stop();
}

void frmTimer::setEnabled(bool on)
{
    if (on)
        Timer1.start();
    else
        Timer1.stop();
}
