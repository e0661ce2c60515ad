#include "frmCredits.h"

#include "PictureWindow.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

frmCredits::frmCredits(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmcredits.jpg")), QSize(7545, 3750));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmCredits::mouseReleaseEvent(QMouseEvent *)
{
    accept();
}
