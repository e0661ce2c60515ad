/*
 * Puts the resource icon and the hand cursor on widgets. A null widget is ignored, and an icon
 * that fails to load leaves the window's icon unchanged.
 */
#include "WindowPictures.h"

#include "ResourcePicture.h"

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace Module1
{

void setFormIcon(QWidget *window)
{
    const QImage icon = ModResFiles::pictureFromResource(ModResFiles::ProgramIconId);
    if (window && !icon.isNull())
        window->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
}

void setHandCursor(QWidget *box)
{
    if (box)
        box->setCursor(ModResFiles::handCursor());
}

void setLabelHandCursor(QWidget *label)
{
    setHandCursor(label);
}

} // namespace Module1
