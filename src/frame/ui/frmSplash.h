#pragma once

#include "ClockTimer.h"

#include <QDialog>

class QLabel;

// The splash window: shown modally at start, it closes itself after 2.5 s.
class frmSplash : public QDialog
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr, int milliseconds = 2500);

private:
    QLabel *picSplash;
    ClockTimer Timer1;
};
