#include "PageBrowser.h"

#include <QEvent>

bool PageBrowser::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave && mouseLeft)
        mouseLeft();
    return QTextBrowser::viewportEvent(event);
}
