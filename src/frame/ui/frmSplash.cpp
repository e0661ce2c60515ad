#include "frmSplash.h"

#include "PictureWindow.h"

#include <QEventLoop>
#include <QLabel>

frmSplash::frmSplash(QWidget *parent, int milliseconds) : QDialog(parent)
{
    // Borderless and out of the task bar; a plain tool window, so that the
    // start's later windows come above it while it stays.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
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
    connect(&Timer1, &ClockTimer::timeout, this, [this] {
        if (!m_stays)
            accept();
    });
    Timer1.start();
}

void frmSplash::waitItsTime()
{
    m_stays = true;
    setModal(false);
    show();
    if (!Timer1.isActive())
        return;
    QEventLoop loop;
    connect(&Timer1, &ClockTimer::timeout, &loop, &QEventLoop::quit);
    loop.exec();
}
