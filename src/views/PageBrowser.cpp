#include "PageBrowser.h"

#include <QEvent>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QTextDocument>

namespace
{

struct Decoded {
    QByteArray bytes;
    QImage image;
};

// By file: the bytes last read and their picture. Shared by every page
// browser, since they all show the pictures of companyviews.
QHash<QString, Decoded> &decodedPictures()
{
    static QHash<QString, Decoded> pictures;
    return pictures;
}

} // namespace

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

QVariant PageBrowser::loadResource(int type, const QUrl &name)
{
    if (type != QTextDocument::ImageResource || !name.isLocalFile())
        return QTextBrowser::loadResource(type, name);
    // Every view shows its pictures anew, but the meter pictures change only
    // with the company and the others never: reading a file is cheap,
    // decoding it is not.
    QFile file(name.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return QTextBrowser::loadResource(type, name);
    const QByteArray bytes = file.readAll();
    Decoded &known = decodedPictures()[file.fileName()];
    if (known.image.isNull() || known.bytes != bytes) {
        known.image = QImage::fromData(bytes);
        known.bytes = known.image.isNull() ? QByteArray() : bytes;
    }
    if (known.image.isNull())
        return bytes;
    return known.image;
}
