#include "frmSplash.h"

#include "PictureWindow.h"

#include <QLabel>

frmSplash::frmSplash(QWidget *parent, int milliseconds) : QDialog(parent)
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setModal(true);
    picSplash = new QLabel(this);
    picSplash->setObjectName(QStringLiteral("picSplash"));
    const QPixmap pic = PictureWindow::picture(QStringLiteral("frmsplash.jpg"));
    if (!pic.isNull()) {
        picSplash->setPixmap(pic);
        picSplash->resize(pic.size());
    } else {
        picSplash->setText(QStringLiteral("ZAVO Quarrin"));
        picSplash->setAlignment(Qt::AlignCenter);
        picSplash->resize(480, 320);
    }
    picSplash->move(0, 0);
    setFixedSize(picSplash->size());
    // A coarse timer may fire a little early; the splash must stay its full time.
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer1.setSingleShot(true);
    Timer1.setInterval(milliseconds);
    connect(&Timer1, &ClockTimer::timeout, this, &QDialog::accept);
    Timer1.start();
}
