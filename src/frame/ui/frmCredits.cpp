/*
 * A borderless dialog that shows the credits picture at its designed size, centred on the screen,
 * and accepts on a release of any mouse button.
 */
#include "frmCredits.h"

#include "DialogPlace.h"
#include "PictureWindow.h"
#include "WindowBorder.h"

#include <QMouseEvent>

frmCredits::frmCredits(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::None))
{
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmcredits.jpg")), QSize(7545, 3750));
    DialogPlace::centreOnScreen(this);
}

void frmCredits::mouseReleaseEvent(QMouseEvent *)
{
    accept();
}
