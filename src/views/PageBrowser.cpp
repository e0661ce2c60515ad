#include "PageBrowser.h"

#include <QEvent>
#include <QMouseEvent>

bool PageBrowser::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave) {
        // The text control remembers the link last under the mouse and would
        // not report it again when the mouse comes back over it: a move to
        // nowhere makes it forget.
        const QPointF nowhere(-1, -1);
        QMouseEvent away(QEvent::MouseMove, nowhere, viewport()->mapToGlobal(nowhere), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        mouseMoveEvent(&away);
        if (mouseLeft)
            mouseLeft();
    }
    return QTextBrowser::viewportEvent(event);
}
