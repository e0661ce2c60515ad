#include "PageBrowser.h"

#include "FocusMark.h"

#include <QEvent>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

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

void PageBrowser::paintEvent(QPaintEvent *event)
{
    QTextBrowser::paintEvent(event);
    if (!m_keyboardFocus || !hasFocus() || textCursor().hasSelection())
        return;
    // Round the part in sight: a window may show the page only in part.
    QPainter painter(viewport());
    FocusMark::paint(painter, viewport()->rect() & viewport()->visibleRegion().boundingRect());
}

void PageBrowser::focusInEvent(QFocusEvent *event)
{
    m_keyboardFocus = event->reason() != Qt::MouseFocusReason;
    QTextBrowser::focusInEvent(event);
    viewport()->update();
}

void PageBrowser::focusOutEvent(QFocusEvent *event)
{
    QTextBrowser::focusOutEvent(event);
    viewport()->update();
}

bool PageBrowser::focusNextPrevChild(bool next)
{
    // The page's frame comes or goes all round, also where the text control
    // repaints only the link it leaves: past the last link to the page itself.
    viewport()->update();
    if (!QTextBrowser::focusNextPrevChild(next))
        return false;
    if (hasFocus())
        selectWholeLink();
    return true;
}

void PageBrowser::selectWholeLink()
{
    const QTextCursor selected = textCursor();
    if (!selected.hasSelection())
        return;
    // The text control selects a link only up to its first change of
    // format, which a link with a name or an id has after its first letter:
    // the link's run of parts in its line is taken whole.
    QTextCursor first(document());
    first.setPosition(selected.selectionStart() + 1);
    const QString href = first.charFormat().anchorHref();
    if (href.isEmpty())
        return;
    const auto covers = [&selected](int from, int to) {
        return from >= 0 && from <= selected.selectionStart() && to >= selected.selectionEnd();
    };
    int from = -1;
    int to = -1;
    const QTextBlock block = document()->findBlock(selected.selectionStart());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment part = it.fragment();
        if (part.charFormat().anchorHref() != href) {
            if (covers(from, to))
                break;
            from = -1;
            continue;
        }
        if (from < 0)
            from = part.position();
        to = part.position() + part.length();
    }
    if (!covers(from, to))
        return;
    // Set even when whole: a selection set so shows as selected text, which
    // stands out more than the control's own dotted line.
    QTextCursor whole(document());
    whole.setPosition(from);
    whole.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(whole);
}
