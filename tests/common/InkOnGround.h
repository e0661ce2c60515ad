#pragma once

// How a text reads where it is drawn, taken from what was painted: the
// ground is the colour most of the text's place shows, the ink the colour the
// text is drawn in. Pair with DarkScheme.h's contrastRatio.
#include "DarkScheme.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <optional>

// The colour most of an area shows (shades a little apart, as a photograph
// has them, counted as one).
inline QColor groundIn(const QImage &shot, const QRect &area)
{
    QHash<QRgb, QList<QRgb>> shades;
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb c = shot.pixel(x, y);
            shades[qRgb(qRed(c) & 0xf0, qGreen(c) & 0xf0, qBlue(c) & 0xf0)].append(c);
        }
    QList<QRgb> most;
    for (const QList<QRgb> &s : std::as_const(shades))
        if (s.size() > most.size())
            most = s;
    long r = 0, g = 0, b = 0;
    for (QRgb c : std::as_const(most)) {
        r += qRed(c);
        g += qGreen(c);
        b += qBlue(c);
    }
    const long n = std::max<long>(1, most.size());
    return QColor(int(r / n), int(g / n), int(b / n));
}

// The contrast of the colour that stands out most from the ground of an
// area: a text's ink, where nothing but the text is drawn on the ground.
inline double inkContrastIn(const QImage &shot, const QRect &area)
{
    const QColor ground = groundIn(shot, area);
    double most = 1;
    const QRect inside = area & shot.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            most = std::max(most, contrastRatio(QColor(shot.pixel(x, y)), ground));
    return most;
}

// A text as a browser shows it: the colour its characters are drawn in and
// the ground painted under them.
struct ShownText {
    QColor ink;
    QColor ground;
    double contrast() const { return contrastRatio(ink, ground); }
};

// The first occurrence of `text` in the browser's page whose link is `link`
// ("" for text outside every link), scrolled into view and painted; none when
// the page does not show it.
inline std::optional<ShownText> shownText(QTextBrowser *browser, const QString &text, const QString &link = {})
{
    QTextDocument *doc = browser->document();
    for (QTextCursor found = doc->find(text); !found.isNull(); found = doc->find(text, found)) {
        QTextCursor first(doc);
        first.setPosition(found.selectionStart() + 1);
        if (first.charFormat().anchorHref() != link)
            continue;
        const QBrush brush = first.charFormat().foreground();
        const QColor ink = brush.style() == Qt::NoBrush ? browser->palette().color(QPalette::Text) : brush.color();
        QTextCursor start(doc), end(doc);
        start.setPosition(found.selectionStart());
        end.setPosition(found.selectionEnd());
        // Scrolled to it without moving the browser's own cursor.
        QScrollBar *bar = browser->verticalScrollBar();
        bar->setValue(bar->value() + browser->cursorRect(start).top() - browser->viewport()->height() / 3);
        const QRect place = browser->cursorRect(start).united(browser->cursorRect(end));
        const QImage shot = browser->viewport()->grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        const QRect pixels(QPointF(place.topLeft()).toPoint() * ratio, place.size() * ratio);
        return ShownText{ink, groundIn(shot, pixels)};
    }
    return std::nullopt;
}
