/*
 * A hand-written HTML tag scanner that rewrites a page so a text browser reports clicks by element
 * id, and that reads mouse-over picture swaps from image tags. readTag parses one tag into a
 * lower-cased name, a few attributes and the span of any href. anchored walks the tags in order,
 * copying the source out in runs, while a stack of open elements decides where each inserted link
 * closes. hoverPictures reuses readTag for img tags only and has no case for comments.
 */
#include "PageAnchors.h"

#include <QSet>
#include <algorithm>
#include <vector>

namespace
{

struct Tag {
    QString name; // lower-cased; empty for what is no tag
    bool closing = false;
    bool selfClosing = false;
    qsizetype end = 0; // one past the '>'
    QString id;
    QString anchorName;
    QString src;
    QString onMouseOver;
    // Where the href attribute stands inside the tag, to be replaced.
    qsizetype hrefFrom = -1;
    // Both are -1 when there is no href; the span runs from the attribute's name to just past its
    // value.
    qsizetype hrefTo = -1;
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// Reads the tag starting at html[at] == '<'.
Tag readTag(const QString &html, qsizetype at)
{
    Tag tag;
    const qsizetype n = html.size();
    qsizetype p = at + 1;
    if (p < n && html[p] == QLatin1Char('/')) {
        tag.closing = true;
        ++p;
    }
    const qsizetype nameFrom = p;
    while (p < n && isNameChar(html[p]))
        ++p;
    tag.name = html.mid(nameFrom, p - nameFrom).toLower();
    while (p < n && html[p] != QLatin1Char('>')) {
        // Spaces and slashes between attributes are skipped; selfClosing stays true only if a '/'
        // comes last before '>', as in '<br/>', since any later attribute resets it.
        if (html[p].isSpace() || html[p] == QLatin1Char('/')) {
            tag.selfClosing = html[p] == QLatin1Char('/');
            ++p;
            continue;
        }
        tag.selfClosing = false;
        const qsizetype attrFrom = p;
        while (p < n && !html[p].isSpace() && html[p] != QLatin1Char('=') && html[p] != QLatin1Char('>'))
            ++p;
        const QString attr = html.mid(attrFrom, p - attrFrom).toLower();
        QString value;
        qsizetype q = p;
        while (q < n && html[q].isSpace())
            ++q;
        // The value is optional: with no '=', p stays at the name's end and the value is empty.
        if (q < n && html[q] == QLatin1Char('=')) {
            ++q;
            while (q < n && html[q].isSpace())
                ++q;
            if (q < n && (html[q] == QLatin1Char('"') || html[q] == QLatin1Char('\''))) {
                const QChar quote = html[q];
                const qsizetype close = html.indexOf(quote, q + 1);
                const qsizetype valueEnd = close < 0 ? n : close;
                value = html.mid(q + 1, valueEnd - q - 1);
                q = close < 0 ? n : close + 1;
            } else {
                const qsizetype valueFrom = q;
                while (q < n && !html[q].isSpace() && html[q] != QLatin1Char('>'))
                    ++q;
                value = html.mid(valueFrom, q - valueFrom);
            }
            p = q;
        }
        if (attr == QLatin1String("id"))
            tag.id = value;
        else if (attr == QLatin1String("name"))
            tag.anchorName = value;
        else if (attr == QLatin1String("src"))
            tag.src = value;
        else if (attr == QLatin1String("onmouseover"))
            tag.onMouseOver = value;
        else if (attr == QLatin1String("href")) {
            // E.g. '<a href="x">' read at 0 gives the span 3 to 11, from 'h' to the '>'.
            tag.hrefFrom = attrFrom;
            tag.hrefTo = p;
        }
    }
    tag.end = p < n ? p + 1 : n;
    // An anchor's name stands in for a missing id, so '<a name="top">' has id 'top'.
    if (tag.id.isEmpty() && tag.name == QLatin1String("a"))
        tag.id = tag.anchorName;
    return tag;
}

// Elements whose content may be one link.
bool holdsLink(const QString &name)
{
    // Only these containers get a link inside them; tables, rows and the like keep their id
    // unlinked.
    static const QSet<QString> names = {
        QStringLiteral("td"),  QStringLiteral("th"),     QStringLiteral("div"),    QStringLiteral("span"),
        QStringLiteral("p"),   QStringLiteral("font"),   QStringLiteral("b"),      QStringLiteral("i"),
        QStringLiteral("u"),   QStringLiteral("li"),     QStringLiteral("center"), QStringLiteral("h1"),
        QStringLiteral("h2"),  QStringLiteral("h3"),     QStringLiteral("h4"),     QStringLiteral("h5"),
        QStringLiteral("h6"),  QStringLiteral("strong"), QStringLiteral("em"),     QStringLiteral("small"),
        QStringLiteral("big"), QStringLiteral("nobr"),   QStringLiteral("label")};
    return names.contains(name);
}

bool isVoid(const QString &name)
{
    static const QSet<QString> names = {QStringLiteral("img"),   QStringLiteral("br"),   QStringLiteral("hr"),
                                        QStringLiteral("meta"),  QStringLiteral("link"), QStringLiteral("input"),
                                        QStringLiteral("col"),   QStringLiteral("area"), QStringLiteral("base"),
                                        QStringLiteral("param"), QStringLiteral("wbr")};
    return names.contains(name);
}

QString linkTo(const QString &id)
{
    // '&' is escaped first so the '&' of '&quot;' is not escaped again; e.g. id a"b gives
    // href="#a&quot;b".
    QString escaped = id;
    escaped.replace(QLatin1Char('&'), QLatin1String("&amp;")).replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QStringLiteral("href=\"#") + escaped + QLatin1Char('"');
}

QString openLink(const QString &id, const QString &ink)
{
    // No underline and the page's ink: a bound cell or picture keeps its look.
    // The ink is named, not taken from the palette, so that it is the page's
    // on a dark desktop too.
    return QStringLiteral("<a ") + linkTo(id) + QStringLiteral(" style=\"text-decoration:none; color:") + ink +
           QStringLiteral("\">");
}

} // namespace

namespace PageAnchors
{

QString anchored(const QString &html, QStringList *ids, QList<QPair<QString, QString>> *names, const QColor &ink)
{
    const QString inkName = ink.name();
    struct Open {
        QString name;
        bool linked;
    };
    std::vector<Open> open;
    QString out;
    out.reserve(html.size() + 256);
    const qsizetype n = html.size();
    // copied marks how far the source has gone out; copyTo appends the stretch from there to a
    // point.
    qsizetype copied = 0;
    qsizetype p = 0;
    const auto copyTo = [&](qsizetype to) {
        out += QStringView(html).mid(copied, to - copied);
        copied = to;
    };
    while ((p = html.indexOf(QLatin1Char('<'), p)) >= 0) {
        // A comment is skipped whole and later copied as it is; an unclosed one runs to the end of
        // the page.
        if (QStringView(html).mid(p, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), p + 4);
            p = end < 0 ? n : end + 3;
            continue;
        }
        const Tag tag = readTag(html, p);
        // A '<' with no tag name is text; the scan moves on one character.
        if (tag.name.isEmpty()) {
            ++p;
            continue;
        }
        // The innermost open element of that name is matched; it and all opened inside it are
        // popped, each linked one adding '</a>' before the closing tag, which a later copy brings
        // out. E.g. open td(linked) then b(linked), '</td>' gives '</a></a></td>'. An unmatched
        // closing tag is copied untouched.
        if (tag.closing) {
            // Close what the page left open inside, as a browser would.
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (it->name != tag.name)
                    continue;
                copyTo(p);
                const auto popped = static_cast<size_t>(it - open.rbegin()) + 1;
                for (size_t i = 0; i < popped; ++i) {
                    if (open.back().linked)
                        out += QLatin1String("</a>");
                    open.pop_back();
                }
                break;
            }
        } else if (tag.name == QLatin1String("a") && !tag.id.isEmpty()) {
            // An anchor with an id becomes its own link: its href is cut and '#id' inserted after
            // '<a', e.g. '<a name="x" href="y">' becomes '<a href="#x" name="x" >'; it is pushed
            // unlinked.
            copyTo(p);
            QString rewritten = html.mid(p, tag.end - p);
            if (tag.hrefFrom >= 0)
                rewritten.remove(tag.hrefFrom - p, tag.hrefTo - tag.hrefFrom);
            rewritten.insert(2, QLatin1Char(' ') + linkTo(tag.id));
            out += rewritten;
            copied = tag.end;
            // ids must point to a list; names may be null.
            ids->append(tag.id);
            if (names && !tag.anchorName.isEmpty())
                names->append({tag.anchorName, tag.id});
            open.push_back({tag.name, false});
        } else if (tag.name == QLatin1String("img") && !tag.id.isEmpty()) {
            // A picture is wrapped whole, the link opened and closed around its tag, so nothing is
            // pushed.
            copyTo(p);
            out += openLink(tag.id, inkName);
            copyTo(tag.end);
            out += QLatin1String("</a>");
            ids->append(tag.id);
        } else if (!isVoid(tag.name) && !tag.selfClosing) {
            // Every other non-void, non-self-closing start tag is pushed so closing tags can match
            // it; a link opens just after it only for an id on a holdsLink element.
            const bool link = !tag.id.isEmpty() && holdsLink(tag.name);
            if (link) {
                copyTo(tag.end);
                out += openLink(tag.id, inkName);
                ids->append(tag.id);
            }
            open.push_back({tag.name, link});
        }
        p = tag.end;
    }
    copyTo(n);
    // Links still open at the page's end are closed after the rest of the text, innermost first.
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (it->linked)
            out += QLatin1String("</a>");
    return out;
}

QList<QPair<QString, QString>> hoverPictures(const QString &html)
{
    QList<QPair<QString, QString>> pairs;
    qsizetype p = 0;
    while ((p = html.indexOf(QLatin1Char('<'), p)) >= 0) {
        const Tag tag = readTag(html, p);
        p = std::max(tag.end, p + 1);
        if (tag.name != QLatin1String("img") || tag.src.isEmpty())
            continue;
        // The page's own swap: this.src='picture'.
        const QString swap = tag.onMouseOver.simplified();
        const qsizetype at = swap.indexOf(QLatin1String("src="), 0, Qt::CaseInsensitive);
        if (at < 0 || at + 5 >= swap.size())
            continue;
        const QChar quote = swap[at + 4];
        const qsizetype end = swap.indexOf(quote, at + 5);
        if ((quote != QLatin1Char('\'') && quote != QLatin1Char('"')) || end < 0)
            continue;
        // lastIndexOf gives -1 for a name with no '/', which keeps it whole.
        const auto fileName = [](const QString &picture) {
            return picture.mid(picture.lastIndexOf(QLatin1Char('/')) + 1);
        };
        pairs.append({fileName(tag.src), fileName(swap.mid(at + 5, end - at - 5))});
    }
    return pairs;
}

} // namespace PageAnchors
