#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Makes a page's elements clickable by id in a text browser, which only
// reports clicks on links: the content of every element with an id (an
// anchor's name counts as its id) is wrapped in a link to "#id", a picture
// with an id is wrapped whole, and an anchor with an id gets "#id" as its
// address. The link is not underlined and its text is in the page's ink,
// not the desktop's colours. Elements that cannot hold a link (tables, rows,
// lists, the head) are left alone.
namespace PageAnchors
{

// The page with its links; `ids` receives the linked ids as written, `names`
// the name of each linked anchor that has one, with the id its link reports.
// `ink` is the colour of the page's text.
QString anchored(const QString &html, QStringList *ids, QList<QPair<QString, QString>> *names = nullptr,
                 const QColor &ink = Qt::black);
// The pictures the page swaps itself while the mouse is over them
// (onmouseover="this.src='...'"): file names of the picture and its hover look.
QList<QPair<QString, QString>> hoverPictures(const QString &html);

} // namespace PageAnchors
