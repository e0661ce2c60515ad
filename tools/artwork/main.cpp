// Draws the program's pictures from one declarative list (pictures.json) and
// writes them under resources/: custom/ holds the pictures that the program
// looks up in its picture table, pictures/ the others (window backgrounds,
// the normal looks of buttons, the meter, the logo), companyviews/images/ the
// pictures of the study pages.
//
//   quarrin-artwork <pictures.json> <resources folder> [--sheet contact.png]
//
// Every entry is drawn once per look (normal, hover, here, disabled) from the
// same items, so the looks of one entry line up pixel for pixel.

#include "GifWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace
{

// Rectangles under "tw" are divided by this: [150, 300, 1500, 450] becomes x 10, y 20, width 100,
// height 30 pixels.
constexpr double TwipsPerPixel = 15.0;

// The run ends with status 1 at the first problem. Files written before that stay on disk.
[[noreturn]] void fail(const QString &why)
{
    std::fprintf(stderr, "quarrin-artwork: %s\n", qPrintable(why));
    std::exit(1);
}

// One written picture, kept for the contact sheet. The image is the one decoded back from the
// written bytes.
struct Output {
    QString path; // relative to the resources folder, lower case
    QString look;
    QImage image;
};

// Holds the list's "colours" and "groups" objects. Each entry goes through expand and then render,
// and every colour lookup reads the same alias table.
class Artist
{
  public:
    explicit Artist(const QJsonObject &list)
        : m_colours(list.value("colours").toObject()), m_groups(list.value("groups").toObject())
    {
    }

    QJsonObject expand(const QJsonObject &entry) const;
    QImage render(const QJsonObject &entry, const QString &look) const;

  private:
    QColor colour(const QJsonValue &v, const QString &fallback) const;
    QFont font(const QJsonObject &item, double size, bool bold) const;
    QRectF rectOf(const QJsonObject &item, const QSizeF &size) const;
    static QString stateOf(const QJsonObject &item, const QString &look);

    void drawItem(QPainter &p, const QJsonObject &item, const QString &state, const QSizeF &size) const;
    void drawText(QPainter &p, const QRectF &r, const QJsonObject &item, const QColor &c, double size, bool bold,
                  int align) const;
    double fitSize(const QJsonObject &item, const QString &text, const QRectF &r, double size, bool bold) const;
    void drawButton(QPainter &p, const QRectF &r, const QJsonObject &item, const QString &state) const;
    void drawRoundButton(QPainter &p, const QRectF &r, const QJsonObject &item, const QString &state) const;
    void drawRegion(QPainter &p, const QRectF &r, const QJsonObject &item, const QString &state) const;
    void drawArrow(QPainter &p, const QRectF &r, const QString &dir, const QColor &c) const;
    void drawGlyph(QPainter &p, const QRectF &r, const QString &glyph, const QColor &c) const;
    void drawLegend(QPainter &p, const QRectF &r, const QJsonObject &item) const;
    void drawMeter(QPainter &p, const QRectF &r) const;
    void drawMeterArrow(QPainter &p, const QRectF &r) const;
    void drawLogo(QPainter &p, const QRectF &r) const;
    void drawHand(QPainter &p, const QRectF &r) const;
    void drawSun(QPainter &p, const QRectF &r, const QColor &c) const;
    void drawFlame(QPainter &p, const QRectF &r, const QColor &c) const;
    void drawSnow(QPainter &p, const QRectF &r, const QColor &c) const;
    void drawStar(QPainter &p, const QRectF &r, const QColor &c) const;
    void drawWave(QPainter &p, const QRectF &r, double wiggle, const QColor &c) const;

    QJsonObject m_colours;
    QJsonObject m_groups;
};

// Follows up to four aliases in "colours", then parses the name as a colour. With "a" mapped to
// "b" and "b" to "#102030", "a" resolves in two steps. A missing or non-string value uses the
// fallback name, so every fallback used below must be in the table or parse by itself. Anything
// unparsable ends the run.
QColor Artist::colour(const QJsonValue &v, const QString &fallback) const
{
    QString name = v.isString() ? v.toString() : fallback;
    for (int depth = 0; depth < 4 && m_colours.contains(name); ++depth)
        name = m_colours.value(name).toString();
    const QColor c = QColor::fromString(name);
    if (!c.isValid())
        fail("unknown colour " + name);
    return c;
}

// "narrow" and "serif" pick those families, and any other value, including none, gives sans. The
// size is rounded to whole pixels with a floor of 1, and the item's own "bold" overrides the
// caller's.
QFont Artist::font(const QJsonObject &item, double size, bool bold) const
{
    const QString family = item.value("font").toString("sans");
    QFont f(family == "narrow" ? "Liberation Sans Narrow" : family == "serif" ? "Liberation Serif" : "Liberation Sans");
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(size))));
    f.setBold(item.value("bold").toBool(bold));
    f.setItalic(item.value("italic").toBool(false));
    f.setLetterSpacing(QFont::AbsoluteSpacing, item.value("spacing").toDouble(0));
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// A rectangle is x, y, width, height. "tw" wins over "px" when both are present, and an item with
// neither covers the whole picture.
QRectF Artist::rectOf(const QJsonObject &item, const QSizeF &size) const
{
    auto four = [](const QJsonValue &v, double scale) {
        const QJsonArray a = v.toArray();
        if (a.size() != 4)
            fail("a rectangle needs four numbers");
        return QRectF(a[0].toDouble() / scale, a[1].toDouble() / scale, a[2].toDouble() / scale,
                      a[3].toDouble() / scale);
    };
    if (item.contains("tw"))
        return four(item.value("tw"), TwipsPerPixel);
    if (item.contains("px"))
        return four(item.value("px"), 1.0);
    return QRectF(QPointF(0, 0), size);
}

// Precedence is a "fixed" state, then the "as" entry for this look, then "hot". "hot": true draws
// each look as itself; false, or a list without this look, gives "normal". With "hot": ["hover"]
// and look "here" the item draws as "normal"; with no "hot" at all it is always "normal".
QString Artist::stateOf(const QJsonObject &item, const QString &look)
{
    if (item.contains("fixed"))
        return item.value("fixed").toString();
    const QJsonObject as = item.value("as").toObject();
    if (as.contains(look))
        return as.value(look).toString();
    const QJsonValue hot = item.value("hot");
    if (hot.isBool())
        return hot.toBool() ? look : QStringLiteral("normal");
    return hot.toArray().contains(look) ? look : QStringLiteral("normal");
}

// Replaces a "use" of a group by the group's items, ${name} taken from "vars".
QJsonObject Artist::expand(const QJsonObject &entry) const
{
    // Entries without "use" pass through unchanged.
    if (!entry.contains("use"))
        return entry;
    const QString name = entry.value("use").toString();
    if (!m_groups.contains(name))
        fail("unknown group " + name);
    // Substitution works on the group's compact JSON text, not on parsed values.
    QString text = QString::fromUtf8(QJsonDocument(m_groups.value(name).toArray()).toJson(QJsonDocument::Compact));
    const QJsonObject vars = entry.value("vars").toObject();
    // With vars {"label": "Go", "w": 80}, "${label}" inside any string becomes Go. The whole
    // string "${w}" becomes the number 80, so [0, 0, "${w}", 20] turns into [0, 0, 80, 20]. A
    // number placeholder inside a longer string stays and fails the check below.
    for (auto it = vars.begin(); it != vars.end(); ++it) {
        // Serialising the value inside a one-element array and cutting the brackets gives its JSON
        // literal, quoted and escaped for strings.
        QString value = QString::fromUtf8(QJsonDocument(QJsonArray{it.value()}).toJson(QJsonDocument::Compact));
        value = value.mid(1, value.size() - 2);
        if (it.value().isString()) // spliced into a JSON string: keep its escapes, drop its quotes
            text.replace("${" + it.key() + "}", value.mid(1, value.size() - 2));
        else // a whole value: "${name}" stands for it
            text.replace("\"${" + it.key() + "}\"", value);
    }
    // The 20 characters shown start at the first placeholder left over.
    if (text.contains("${"))
        fail("group " + name + " has an unset variable: " + text.mid(text.indexOf("${"), 20));
    QJsonObject out = entry;
    QJsonArray items = QJsonDocument::fromJson(text.toUtf8()).array();
    // "override": {"id": {fields}} changes fields of the group's item of that id.
    const QJsonObject overrides = entry.value("override").toObject();
    // Each override must match at least one item. Every item with that id gets the fields, and
    // keys already present are replaced.
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        bool found = false;
        for (qsizetype i = 0; i < items.size(); ++i) {
            QJsonObject item = items[i].toObject();
            if (item.value("id").toString() != it.key())
                continue;
            const QJsonObject fields = it.value().toObject();
            for (auto f = fields.begin(); f != fields.end(); ++f)
                item.insert(f.key(), f.value());
            items[i] = item;
            found = true;
        }
        if (!found)
            fail("group " + name + " has no item " + it.key());
    }
    // The entry's own "items" come after the group's, so they draw on top.
    for (const QJsonValue &extra : entry.value("items").toArray())
        items.append(extra);
    out.insert("items", items);
    out.remove("use");
    return out;
}

// A [w, h] "size" is required. The background is "none" for transparent, or else a colour
// defaulting to "paper". Items draw in list order, later ones over earlier ones.
QImage Artist::render(const QJsonObject &entry, const QString &look) const
{
    const QJsonArray sizeArr = entry.value("size").toArray();
    const QSize size(sizeArr.at(0).toInt(), sizeArr.at(1).toInt());
    if (size.isEmpty())
        fail("an entry without a size");
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(entry.value("background").isString() && entry.value("background").toString() == "none"
                 ? QColor(Qt::transparent)
                 : colour(entry.value("background"), "paper"));
    QPainter p(&img);
    const bool smooth = entry.value("antialias").toBool(true);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.setRenderHint(QPainter::TextAntialiasing, smooth);
    for (const QJsonValue &v : entry.value("items").toArray()) {
        const QJsonObject item = v.toObject();
        // Save and restore keep pen, brush, clip and hints set by one item from reaching the next.
        // drawMeter turns antialiasing off and stripes set a clip.
        p.save();
        drawItem(p, item, stateOf(item, look), QSizeF(size));
        p.restore();
    }
    p.end();
    // "mono" reduces the picture to one bit per pixel by threshold, without dither patterns.
    if (entry.value("mono").toBool())
        img = img.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
    return img;
}

// Shrinks the size in half-pixel steps until every line fits the width less twice "pad" (default
// 4) and all lines fit the height plus 2. Sizes above 7 stop at 7 at the least; 7 or below, or
// "fit" false, come back unchanged. At 13 in a 60-wide rect, room is 52; if the widest line
// measures 58, 12.5 is tried. font rounds to whole pixels, so 12.5 and 13 measure alike.
double Artist::fitSize(const QJsonObject &item, const QString &text, const QRectF &r, double size, bool bold) const
{
    if (!item.value("fit").toBool(true))
        return size;
    const double room = r.width() - item.value("pad").toDouble(4) * 2;
    while (size > 7) {
        const QFontMetricsF fm(font(item, size, bold));
        double widest = 0;
        for (const QString &line : text.split('\n'))
            widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest <= room && fm.height() * text.count('\n') + fm.height() <= r.height() + 2)
            break;
        size -= 0.5;
    }
    return size;
}

// Draws nothing for an empty "text"; "wrap" lets the text break at words within r.
void Artist::drawText(QPainter &p, const QRectF &r, const QJsonObject &item, const QColor &c, double size, bool bold,
                      int align) const
{
    const QString text = item.value("text").toString();
    if (text.isEmpty())
        return;
    p.setFont(font(item, size, bold));
    p.setPen(c);
    const bool wrap = item.value("wrap").toBool(false);
    p.drawText(r, align | (wrap ? Qt::TextWordWrap : 0), text);
}

// "here" and any unknown state draw as "normal". Colours come from button_, button_edge_ and
// button_text_ plus the state. The half-pixel inset puts the 1-pixel edge on whole pixels. Radius
// defaults to the smaller of 6 and a quarter of the height, so 5 for a 20-pixel button. Text is
// bold, starting at the smaller of 13 and 0.42 of the height and shrinking to fit.
void Artist::drawButton(QPainter &p, const QRectF &r, const QJsonObject &item, const QString &state) const
{
    const QString s = state == "hover" || state == "disabled" ? state : QStringLiteral("normal");
    const QColor fill = colour(QJsonValue(), "button_" + s);
    const QColor edge = colour(QJsonValue(), "button_edge_" + s);
    const QColor ink = colour(QJsonValue(), "button_text_" + s);
    const QRectF box = r.adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = item.value("radius").toDouble(std::min(6.0, r.height() / 4));
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    // A lighter top edge gives the flat button a little depth.
    p.setPen(QPen(fill.lighter(s == "disabled" ? 108 : 130), 1));
    // The highlight runs 1.5 pixels below the top edge, between the corner curves.
    p.drawLine(QPointF(box.left() + radius, box.top() + 1.5), QPointF(box.right() - radius, box.top() + 1.5));
    const QString text = item.value("text").toString();
    const double size = fitSize(item, text, r, item.value("size").toDouble(std::min(13.0, r.height() * 0.42)), true);
    drawText(p, r, item, ink, size, true, Qt::AlignCenter);
}

// Coordinates are in units of u, half the rect's width, around its centre. next and previous are
// one triangle mirrored by d. gallery is four squares of 0.42u with a 0.12u gap, 0.96u across and
// centred. help is a bold question mark at a pixel size of 1.5u. An unknown glyph ends the run.
void Artist::drawGlyph(QPainter &p, const QRectF &r, const QString &glyph, const QColor &c) const
{
    const QPointF m = r.center();
    const double u = r.width() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    if (glyph == "next" || glyph == "previous") {
        const double d = glyph == "next" ? 1 : -1;
        p.drawPolygon(QPolygonF{m + QPointF(-0.45 * u * d, -0.6 * u), m + QPointF(0.6 * u * d, 0),
                                m + QPointF(-0.45 * u * d, 0.6 * u)});
    } else if (glyph == "finish") {
        p.setPen(QPen(c, u * 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF{m + QPointF(-0.55 * u, 0.05 * u), m + QPointF(-0.15 * u, 0.45 * u),
                                 m + QPointF(0.6 * u, -0.45 * u)});
    } else if (glyph == "discard") {
        p.setPen(QPen(c, u * 0.28, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(m + QPointF(-0.45 * u, -0.45 * u), m + QPointF(0.45 * u, 0.45 * u));
        p.drawLine(m + QPointF(0.45 * u, -0.45 * u), m + QPointF(-0.45 * u, 0.45 * u));
    } else if (glyph == "gallery") {
        const double s = 0.42 * u, g = 0.12 * u;
        for (int i = 0; i < 4; ++i)
            p.drawRect(QRectF(m.x() - s - g / 2 + (i % 2) * (s + g), m.y() - s - g / 2 + (i / 2) * (s + g), s, s));
    } else if (glyph == "help") {
        QFont f("Liberation Sans");
        f.setBold(true);
        f.setPixelSize(static_cast<int>(u * 1.5));
        p.setFont(f);
        p.setPen(c);
        p.drawText(r, Qt::AlignCenter, "?");
    } else {
        fail("unknown glyph " + glyph);
    }
}

// The bottom 15 pixels hold the caption. The circle above is the smaller of the width and the
// remaining height, less 4, set 2 pixels below the top and centred across; a 60 by 75 rect gets a
// 56-pixel circle. The glyph takes the middle 60% of the circle.
void Artist::drawRoundButton(QPainter &p, const QRectF &r, const QJsonObject &item, const QString &state) const
{
    const QString s = state == "hover" || state == "disabled" ? state : QStringLiteral("normal");
    const double captionHeight = 15;
    const double d = std::min(r.width(), r.height() - captionHeight) - 4;
    const QRectF circle(r.center().x() - d / 2, r.top() + 2, d, d);
    p.setPen(QPen(colour(QJsonValue(), "button_edge_" + s), 1));
    p.setBrush(colour(QJsonValue(), "button_" + s));
    p.drawEllipse(circle);
    drawGlyph(p, circle.adjusted(d * 0.2, d * 0.2, -d * 0.2, -d * 0.2), item.value("glyph").toString(),
              colour(QJsonValue(), "button_text_" + s));
    const QRectF caption(r.left(), r.bottom() - captionHeight, r.width(), captionHeight);
    // Caption ink is "hi" on hover, "grey_text" when disabled and "ink" otherwise. The caption
    // starts at 11 bold and shrinks to fit.
    const QColor ink = colour(QJsonValue(), s == "hover" ? "hi" : s == "disabled" ? "grey_text" : "ink");
    const QString text = item.value("text").toString();
    drawText(p, caption, item, ink, fitSize(item, text, caption, 11, true), true, Qt::AlignCenter);
}

// Unlike buttons, regions have their own "here" colours. The tile is inset by "inset" (default 2)
// plus half a pixel, and its text starts at "size" (default 11) and shrinks to fit the tile.
void Artist::drawRegion(QPainter &p, const QRectF &r, const QJsonObject &item, const QString &state) const
{
    const QString s = state == "hover" || state == "here" || state == "disabled" ? state : QStringLiteral("normal");
    const double inset = item.value("inset").toDouble(2);
    const QRectF tile = r.adjusted(inset + 0.5, inset + 0.5, -inset - 0.5, -inset - 0.5);
    p.setPen(QPen(colour(QJsonValue(), "region_edge_" + s), 1));
    p.setBrush(colour(QJsonValue(), "region_" + s));
    p.drawRoundedRect(tile, 4, 4);
    const QString text = item.value("text").toString();
    const double size = fitSize(item, text, tile, item.value("size").toDouble(11), true);
    drawText(p, tile, item, colour(QJsonValue(), "region_text_" + s), size, true, Qt::AlignCenter);
}

// Shapes are set in a unit square with the tip at the top. Any dir other than flat, down, left or
// right draws pointing up.
void Artist::drawArrow(QPainter &p, const QRectF &r, const QString &dir, const QColor &c) const
{
    const double w = r.width(), h = r.height();
    QPolygonF arrow;
    if (dir == "flat") {
        // A level bar with a head at each end: no trend either way.
        arrow << QPointF(0, 0.5) << QPointF(0.3, 0.2) << QPointF(0.3, 0.38) << QPointF(0.7, 0.38) << QPointF(0.7, 0.2)
              << QPointF(1, 0.5) << QPointF(0.7, 0.8) << QPointF(0.7, 0.62) << QPointF(0.3, 0.62) << QPointF(0.3, 0.8);
    } else {
        arrow << QPointF(0.5, 0) << QPointF(1, 0.5) << QPointF(0.68, 0.5) << QPointF(0.68, 1) << QPointF(0.32, 1)
              << QPointF(0.32, 0.5) << QPointF(0, 0.5);
    }
    // Read from the last step back: the shape is scaled to w by h, its centre moved to the origin,
    // rotated, then moved to r's centre. Scaling comes before rotating, so a left or right arrow
    // in a 40 by 20 rect spans 20 across and 40 down.
    QTransform t;
    t.translate(r.center().x(), r.center().y());
    if (dir == "down")
        t.rotate(180);
    else if (dir == "left")
        t.rotate(-90);
    else if (dir == "right")
        t.rotate(90);
    t.translate(-w / 2, -h / 2);
    t.scale(w, h);
    p.setPen(QPen(c.darker(150), 1.0 / std::max(w, h)));
    p.setBrush(c);
    p.drawPolygon(t.map(arrow));
}

// A white framed box with a heading and one row per entry of "lines", each [colour, label]. Rows
// share the height below the 17-pixel heading area, at most 12 each: a 53-high box gives 12-pixel
// rows for 3 lines and 6-pixel rows for 6. Each row has an 18 by 4 swatch centred on it and a
// label at up to 10 pixels.
void Artist::drawLegend(QPainter &p, const QRectF &r, const QJsonObject &item) const
{
    p.setPen(QPen(colour(QJsonValue(), "frame"), 1));
    p.setBrush(colour(QJsonValue(), "white"));
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    const QJsonArray lines = item.value("lines").toArray();
    const double lineHeight = std::min(12.0, (r.height() - 17) / std::max<qsizetype>(1, lines.size()));
    QJsonObject heading = item;
    // The heading copies the item so its font fields apply; "Legend" is used when it has no text.
    heading.insert("text", item.value("text").toString("Legend"));
    drawText(p, QRectF(r.left() + 5, r.top() + 1, r.width() - 10, 13), heading, colour(QJsonValue(), "ink"), 11, true,
             Qt::AlignLeft | Qt::AlignVCenter);
    double y = r.top() + 15;
    for (const QJsonValue &v : lines) {
        const QJsonArray line = v.toArray();
        p.fillRect(QRectF(r.left() + 6, y + lineHeight / 2 - 2, 18, 4), colour(line.at(0), "ink"));
        QJsonObject label;
        label.insert("text", line.at(1));
        drawText(p, QRectF(r.left() + 30, y, r.width() - 34, lineHeight), label, colour(QJsonValue(), "ink"),
                 std::min(10.0, lineHeight), false, Qt::AlignLeft | Qt::AlignVCenter);
        y += lineHeight;
    }
}

// The meter background: a grey panel, a scale 0 (bottom) to 10 (top) at the
// left where the arrow points, and a white window at the right.
void Artist::drawMeter(QPainter &p, const QRectF &r) const
{
    // Antialiasing is off so the 1-pixel scale stays sharp, and render restores it after the item.
    // Everything after the fill uses fixed pixel positions, not r.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, colour(QJsonValue(), "meter_grey"));
    const QColor ink = colour(QJsonValue(), "ink");
    p.setPen(ink);
    p.drawLine(QPointF(14, 4), QPointF(14, 64));
    for (int v = 0; v <= 10; ++v) {
        // The arrow of value v has its top at 62 - 6v, its middle 3 below.
        const int y = std::min(64, 65 - 6 * v);
        // Ticks at 0, 5 and 10 start at x 8, the rest at 11. Value 0 would fall at 65 and is held
        // at 64, the foot of the scale line; value 10 lands at 5.
        p.drawLine(QPointF(v % 5 == 0 ? 8 : 11, y), QPointF(14, y));
    }
    p.setPen(QPen(colour(QJsonValue(), "frame_dark"), 1));
    p.setBrush(colour(QJsonValue(), "white"));
    p.drawRect(QRectF(36, 6, 45, 55));
}

void Artist::drawMeterArrow(QPainter &p, const QRectF &r) const
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(r, colour(QJsonValue(), "meter_grey"));
    const QColor yellow = colour(QJsonValue(), "meter_yellow");
    // Points left, at the scale: a head of 6 pixels and a shaft of 2.
    for (int x = 0; x < 6; ++x) {
        // Column x is 2·((x+1)/2) pixels tall, at least 1, centred on row 3. The heights are 1, 2,
        // 2, 4, 4, 6, so the tip is one pixel at (0, 3). The shaft covers x 6 to 13 on rows 2 and
        // 3.
        const int half = (x + 1) / 2;
        p.fillRect(QRect(x, 3 - half, 1, std::max(1, 2 * half)), yellow);
    }
    p.fillRect(QRect(6, 2, 8, 2), yellow);
}

// The word mark of the worksheet header: black on white, tinted when drawn.
void Artist::drawLogo(QPainter &p, const QRectF &r) const
{
    // Positions are pixel offsets from r's top left, reaching x 328 and y 214. Four bars 16 wide
    // on a 24-pixel pitch stand on a base 150 below the top, with a 6-pixel rule 10 below it. The
    // large word sits to their right and the small, spaced word is centred beneath.
    p.fillRect(r, Qt::white);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Rising bars: the mark.
    const double base = r.top() + 150, left = r.left() + 24;
    const double heights[] = {36, 58, 82, 108};
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(left + i * 24, base - heights[i], 16, heights[i]));
    p.setPen(QPen(Qt::black, 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(left - 6, base + 10), QPointF(left + 94, base + 10));
    QFont big("Liberation Sans");
    big.setBold(true);
    big.setPixelSize(72);
    p.setFont(big);
    p.setPen(Qt::black);
    p.drawText(QRectF(r.left() + 128, r.top() + 38, 200, 112), Qt::AlignLeft | Qt::AlignBottom, "ZAVO");
    QFont small("Liberation Sans");
    small.setBold(true);
    small.setPixelSize(34);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setFont(small);
    p.drawText(QRectF(r.left() + 18, r.top() + 170, 310, 44), Qt::AlignHCenter | Qt::AlignVCenter, "QUARRIN");
}

// A pointing hand, outlined, with its finger tip at the hot spot (10, 1).
void Artist::drawHand(QPainter &p, const QRectF &r) const
{
    // The hand ignores r and uses fixed pixel positions, reaching about x 27 and y 27.
    Q_UNUSED(r);
    QPainterPath hand;
    hand.addRoundedRect(QRectF(8, 0.5, 5, 15), 2.5, 2.5);   // index finger
    hand.addRoundedRect(QRectF(13, 8, 4.5, 9), 2.2, 2.2);   // middle
    hand.addRoundedRect(QRectF(17.5, 9, 4.5, 8), 2.2, 2.2); // ring
    hand.addRoundedRect(QRectF(22, 10.5, 4, 7), 2, 2);      // little
    hand.addRoundedRect(QRectF(8, 12, 18, 14), 4, 4);       // palm
    QPainterPath thumb;
    thumb.moveTo(9, 16);
    thumb.lineTo(4, 12.5);
    thumb.quadTo(1.5, 12.5, 2.5, 15.5);
    thumb.lineTo(9, 23);
    // Uniting and simplifying the parts gives one outline, so the pen draws no seams where
    // fingers, palm and thumb overlap. The three short lines then mark the gaps between fingers.
    hand = hand.united(thumb).simplified();
    p.setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    p.setPen(QPen(Qt::black, 0.9));
    p.drawLine(QPointF(13, 12), QPointF(13, 17));
    p.drawLine(QPointF(17.5, 12), QPointF(17.5, 17));
    p.drawLine(QPointF(22, 12), QPointF(22, 17));
}

// A disc with twelve rays.
void Artist::drawSun(QPainter &p, const QRectF &r, const QColor &c) const
{
    const QPointF m = r.center();
    // The radius is half the smaller side. Rays 30 degrees apart run from 0.66 to 0.96 of it
    // around a disc of half the radius, outlined in the darkened colour.
    const double radius = std::min(r.width(), r.height()) / 2;
    p.setPen(QPen(c.darker(130), radius * 0.1, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6;
        p.drawLine(m + QPointF(std::cos(a), std::sin(a)) * radius * 0.66,
                   m + QPointF(std::cos(a), std::sin(a)) * radius * 0.96);
    }
    p.setPen(QPen(c.darker(130), 1));
    p.setBrush(c);
    p.drawEllipse(m, radius * 0.5, radius * 0.5);
}

// A flame: an outer tongue and a lighter inner one.
void Artist::drawFlame(QPainter &p, const QRectF &r, const QColor &c) const
{
    // Each tongue starts and ends at the middle of r's bottom edge and rises to scale times the
    // height, with its tip slightly left of centre. The inner tongue, at half scale, shares that
    // base and is filled in a fixed warm colour without outline.
    const auto tongue = [&](double scale) {
        const double w = r.width() * scale, h = r.height() * scale;
        const QPointF base(r.center().x(), r.bottom());
        QPainterPath path;
        path.moveTo(base);
        path.cubicTo(base + QPointF(-w * 0.55, 0), base + QPointF(-w * 0.5, -h * 0.55), base + QPointF(-w * 0.05, -h));
        path.cubicTo(base + QPointF(w * 0.05, -h * 0.6), base + QPointF(w * 0.3, -h * 0.75),
                     base + QPointF(w * 0.25, -h * 0.45));
        path.cubicTo(base + QPointF(w * 0.5, -h * 0.4), base + QPointF(w * 0.55, 0), base);
        return path;
    };
    p.setPen(QPen(c.darker(140), 1));
    p.setBrush(c);
    p.drawPath(tongue(1.0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 60));
    p.drawPath(tongue(0.5));
}

// Six arms, each with a pair of twigs.
void Artist::drawSnow(QPainter &p, const QRectF &r, const QColor &c) const
{
    const QPointF m = r.center();
    const double radius = std::min(r.width(), r.height()) / 2;
    // Arms every 60 degrees reach the full radius. At 60% along each arm, two twigs branch 45
    // degrees to either side, 0.3 of the radius long.
    p.setPen(QPen(c, radius * 0.12, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 6; ++i) {
        const double a = i * std::numbers::pi / 3;
        const QPointF dir(std::cos(a), std::sin(a));
        p.drawLine(m, m + dir * radius);
        const QPointF at = m + dir * radius * 0.6;
        for (const double side : {-1.0, 1.0}) {
            const double b = a + side * std::numbers::pi / 4;
            p.drawLine(at, at + QPointF(std::cos(b), std::sin(b)) * radius * 0.3);
        }
    }
}

// A five-pointed star.
void Artist::drawStar(QPainter &p, const QRectF &r, const QColor &c) const
{
    // Ten points alternate between the outer radius and 0.4 of it, 36 degrees apart, starting
    // straight up. The star reaches the full radius above its centre but only about 0.81 of it
    // below. For a square rect of height h it would span -0.5h to 0.405h, and moving the centre
    // down 0.05h balances it.
    const QPointF m = r.center() + QPointF(0, r.height() * 0.05);
    const double outer = std::min(r.width(), r.height()) / 2, inner = outer * 0.4;
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << m + QPointF(std::cos(a), std::sin(a)) * (i % 2 ? inner : outer);
    }
    p.setPen(QPen(c.darker(150), 1));
    p.setBrush(c);
    p.drawPolygon(star);
}

// A rising line, zigzagging by `wiggle` (0 smooth, 1 wild), over a faint grid.
void Artist::drawWave(QPainter &p, const QRectF &r, double wiggle, const QColor &c) const
{
    // Three faint lines split the rect into quarters.
    p.setPen(QPen(colour(QJsonValue(), "frame_light"), 1));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(r.left(), r.top() + r.height() * i / 4), QPointF(r.right(), r.top() + r.height() * i / 4));
    QPolygonF line;
    const int steps = 9;
    // Ten points run across the rect, and the trend rises from 15% to 85% of the height. Every
    // point but the two ends moves by 0.3 × wiggle × height, odd points up and even ones down;
    // with wiggle 1 and height 40, point 1 sits 12 pixels above the trend. All points are held 2
    // pixels inside r.
    for (int i = 0; i <= steps; ++i) {
        const double x = r.left() + r.width() * i / steps;
        const double trend = r.bottom() - r.height() * (0.15 + 0.7 * i / steps);
        const double swing = (i % 2 ? -1 : 1) * (i == 0 || i == steps ? 0 : 1) * wiggle * r.height() * 0.3;
        line << QPointF(x, std::clamp(trend + swing, r.top() + 2, r.bottom() - 2));
    }
    p.setPen(QPen(c, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(line);
}

// Dispatches on "kind", with r taken from rectOf; an unknown kind ends the run. Each kind has its
// own fallback colour.
void Artist::drawItem(QPainter &p, const QJsonObject &item, const QString &state, const QSizeF &size) const
{
    const QString kind = item.value("kind").toString();
    const QRectF r = rectOf(item, size);
    if (kind == "fill") {
        p.fillRect(r, colour(item.value("colour"), "paper"));
    } else if (kind == "stripes") {
        p.fillRect(r, colour(item.value("colour"), "frame"));
        p.setClipRect(r);
        p.setPen(QPen(colour(item.value("colour2"), "frame_light"), 3));
        for (double x = r.left() - r.height(); x < r.right(); x += 8)
            p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
    } else if (kind == "panel") {
        const double radius = item.value("radius").toDouble(10);
        // The panel gets an outline only when "border" is present.
        p.setPen(item.contains("border") ? QPen(colour(item.value("border"), "frame_dark"), 1) : QPen(Qt::NoPen));
        p.setBrush(colour(item.value("colour"), "white"));
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    } else if (kind == "frame") {
        p.setPen(QPen(colour(item.value("colour"), "frame_dark"), item.value("width").toDouble(1)));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (kind == "field") {
        p.fillRect(r, Qt::white);
        p.setPen(QPen(colour(QJsonValue(), "frame_dark"), 1));
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (kind == "line") {
        const QJsonArray a = item.value("from").toArray(), b = item.value("to").toArray();
        p.setPen(QPen(colour(item.value("colour"), "frame_dark"), item.value("width").toDouble(1), Qt::SolidLine,
                      Qt::FlatCap));
        p.drawLine(QPointF(a.at(0).toDouble(), a.at(1).toDouble()), QPointF(b.at(0).toDouble(), b.at(1).toDouble()));
    } else if (kind == "text") {
        QColor c = colour(item.value("colour"), "ink");
        // "here" shares the hover colour. Alignment defaults to left and top.
        if (state == "hover" || state == "here")
            c = colour(item.value("hover"), "hi");
        else if (state == "disabled")
            c = colour(QJsonValue(), "grey_text");
        int align = Qt::AlignTop;
        const QString h = item.value("align").toString("left"), v = item.value("valign").toString("top");
        align = (h == "center"  ? Qt::AlignHCenter
                 : h == "right" ? Qt::AlignRight
                                : Qt::AlignLeft) |
                (v == "middle"   ? Qt::AlignVCenter
                 : v == "bottom" ? Qt::AlignBottom
                                 : Qt::AlignTop);
        const bool bold = item.value("bold").toBool(false);
        double pt = item.value("size").toDouble(12);
        // Wrapped text keeps its size; other text shrinks to fit.
        if (!item.value("wrap").toBool(false))
            pt = fitSize(item, item.value("text").toString(), r, pt, bold);
        drawText(p, r, item, c, pt, bold, align);
        // The underline spans the whole text measured as one line. It sits one pixel above a line
        // height below the top, or, for middle alignment, one pixel above the bottom of a line
        // centred in r.
        if (item.value("underline_on_hover").toBool() && state == "hover") {
            const QFontMetricsF fm(font(item, pt, bold));
            const double w = fm.horizontalAdvance(item.value("text").toString());
            const double y = r.top() + (v == "middle" ? (r.height() + fm.height()) / 2 : fm.height()) - 1;
            p.setPen(QPen(c, 1));
            p.drawLine(QPointF(r.left(), y), QPointF(r.left() + w, y));
        }
    } else if (kind == "title") {
        p.setPen(Qt::NoPen);
        p.setBrush(colour(item.value("colour"), "title_grey"));
        // The title text is bold at 14 by default, centred, and never shrunk.
        p.drawEllipse(r);
        drawText(p, r, item, colour(QJsonValue(), "ink"), item.value("size").toDouble(14), true, Qt::AlignCenter);
    } else if (kind == "button") {
        drawButton(p, r, item, state);
    } else if (kind == "roundbutton") {
        drawRoundButton(p, r, item, state);
    } else if (kind == "region") {
        drawRegion(p, r, item, state);
    } else if (kind == "box") {
        const QColor c = colour(item.value("colour"), "ink");
        p.setPen(QPen(c.darker(160), 1));
        p.setBrush(c);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    } else if (kind == "arrow") {
        drawArrow(p, r, item.value("dir").toString("up"), colour(item.value("colour"), "ink"));
    } else if (kind == "check") {
        p.setPen(QPen(colour(QJsonValue(), "frame_dark"), 1));
        p.setBrush(Qt::white);
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        // The tick runs from the left middle, down to 42% of the width near the bottom, and up to
        // the top right.
        if (item.value("checked").toBool()) {
            p.setPen(QPen(colour(QJsonValue(), "hi"), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF{QPointF(r.left() + 3, r.center().y()),
                                     QPointF(r.left() + r.width() * 0.42, r.bottom() - 3),
                                     QPointF(r.right() - 2.5, r.top() + 3)});
        }
    } else if (kind == "legend") {
        drawLegend(p, r, item);
    } else if (kind == "meter") {
        drawMeter(p, r);
    } else if (kind == "meter_arrow") {
        drawMeterArrow(p, r);
    } else if (kind == "logo") {
        drawLogo(p, r);
    } else if (kind == "hand") {
        drawHand(p, r);
    } else if (kind == "sun") {
        drawSun(p, r, colour(item.value("colour"), "yellow"));
    } else if (kind == "flame") {
        drawFlame(p, r, colour(item.value("colour"), "red"));
    } else if (kind == "snow") {
        drawSnow(p, r, colour(item.value("colour"), "blue"));
    } else if (kind == "star") {
        drawStar(p, r, colour(item.value("colour"), "green"));
    } else if (kind == "wave") {
        drawWave(p, r, item.value("wiggle").toDouble(0), colour(item.value("colour"), "green"));
    } else {
        fail("unknown kind " + kind);
    }
}

// ---------------------------------------------------------------------------

QString formatOf(const QString &path, const QJsonObject &entry)
{
    // The lower-cased extension decides the format, with jpeg read as jpg, so "Logo.JPEG" gives
    // jpg. Only a path without an extension takes the entry's "format".
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!suffix.isEmpty())
        return suffix == "jpeg" ? QStringLiteral("jpg") : suffix;
    const QString f = entry.value("format").toString();
    if (f.isEmpty())
        fail(path + " has no extension and no format");
    return f;
}

QByteArray encode(const QImage &img, const QString &format, const QJsonObject &entry)
{
    QByteArray bytes;
    // The run ends unless Qt's own reader decodes the bytes to the same pixels as the quantized
    // image, both compared as RGB32.
    if (format == "gif") {
        const QImage indexed = GifWriter::quantize(img);
        bytes = GifWriter::encode(indexed);
        // Our own encoder: check that a reader gets the same pixels back.
        QImage back;
        if (!back.loadFromData(bytes, "GIF"))
            fail("GIF did not read back");
        if (back.convertToFormat(QImage::Format_RGB32) != indexed.convertToFormat(QImage::Format_RGB32))
            fail("GIF read back with other pixels");
        return bytes;
    }
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (format == "cur") {
        if (!img.save(&buf, "ICO"))
            fail("cannot write a cursor");
        // An icon file becomes a cursor file: type 2, and the hot spot where
        // an icon keeps its planes and bit count.
        const QJsonArray hot = entry.value("hotspot").toArray();
        bytes[2] = 2;
        // Offsets 10 and 12 belong to the first directory entry. Only the low byte of each
        // hot-spot number is kept and the high bytes are zeroed, so hot spots range from 0 to 255.
        bytes[10] = static_cast<char>(hot.at(0).toInt());
        bytes[11] = 0;
        bytes[12] = static_cast<char>(hot.at(1).toInt());
        bytes[13] = 0;
        return bytes;
    }
    // Qt's writer is named by the upper-case format, with JPEG for jpg.
    QImageWriter w(&buf, format == "jpg" ? QByteArray("JPEG") : format.toUpper().toLatin1());
    if (format == "jpg") {
        w.setQuality(95);
        w.setOptimizedWrite(true);
    }
    // JPEG and colour BMP get RGB32, which drops alpha. A 1-bit image from "mono" stays 1-bit in
    // BMP, and other formats keep the image as rendered.
    const QImage out = format == "jpg" || (format == "bmp" && img.format() != QImage::Format_Mono)
                           ? img.convertToFormat(QImage::Format_RGB32)
                           : img;
    if (!w.write(out))
        fail("cannot write " + format + ": " + w.errorString());
    return bytes;
}

// Every picture at its own size, in rows, each with its file name below it.
QImage contactSheet(const QList<Output> &outputs)
{
    // Pictures go left to right in a sheet 1400 wide with 12-pixel gaps. Each cell is at least 150
    // wide for its label and 16 taller than its image. A picture that would cross the right margin
    // starts a new row unless it is first in its row, so an over-wide picture gets a row to
    // itself. The sheet's height is known only after this layout pass.
    const int sheetWidth = 1400, labelHeight = 16, gap = 12;
    QList<QPoint> places;
    int x = gap, y = gap, rowHeight = 0;
    for (const Output &o : outputs) {
        const int w = std::max(o.image.width(), 150), h = o.image.height() + labelHeight;
        if (x + w > sheetWidth - gap && x > gap) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places << QPoint(x, y);
        rowHeight = std::max(rowHeight, h);
        x += w + gap;
    }
    QImage sheet(sheetWidth, y + rowHeight + gap, QImage::Format_RGB32);
    sheet.fill(QColor(90, 90, 96));
    QPainter p(&sheet);
    QFont f("Liberation Sans");
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(Qt::white);
    for (int i = 0; i < outputs.size(); ++i) {
        const Output &o = outputs[i];
        p.drawImage(places[i], o.image);
        // The label baseline sits 11 pixels below the image and gives path, pixel size and look.
        p.drawText(QPoint(places[i].x(), places[i].y() + o.image.height() + 11),
                   QStringLiteral("%1 %2x%3 %4").arg(o.path).arg(o.image.width()).arg(o.image.height()).arg(o.look));
    }
    return sheet;
}

} // namespace

int main(int argc, char **argv)
{
    // With no platform set, the offscreen one is used so the run needs no display. A
    // QGuiApplication must exist before fonts and painters are used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program, so the list and the resources folder are both required.
    if (args.size() < 3)
        fail("usage: quarrin-artwork <pictures.json> <resources folder> [--sheet contact.png]");
    QFile listFile(args[1]);
    if (!listFile.open(QIODevice::ReadOnly))
        fail("cannot read " + args[1]);
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(listFile.readAll(), &err);
    // Reports the parser's message and the byte offset where it stopped.
    if (doc.isNull())
        fail(QStringLiteral("%1 at offset %2").arg(err.errorString()).arg(err.offset));
    const QDir root(args[2]);
    const QJsonObject list = doc.object();
    const Artist artist(list);

    QList<Output> outputs;
    QSet<QString> written;
    for (const QJsonValue &v : list.value("pictures").toArray()) {
        const QJsonObject entry = artist.expand(v.toObject());
        // "looks" maps a look name, passed to render and stateOf, to an output path.
        const QJsonObject looks = entry.value("looks").toObject();
        if (looks.isEmpty())
            fail("an entry without looks");
        for (auto it = looks.begin(); it != looks.end(); ++it) {
            // The pages name their pictures in mixed case, and a page folder
            // on disk tells letter cases apart: those keep theirs.
            QString path = it.value().toString();
            if (!path.startsWith("companyviews/images/"))
                path = path.toLower();
            // Every path must lie under one of the three folders.
            if (!path.startsWith("custom/") && !path.startsWith("pictures/") &&
                !path.startsWith("companyviews/images/"))
                fail(path + " is under none of custom/, pictures/ and companyviews/images/");
            // A path named by a second look or entry ends the run before the earlier file is
            // overwritten.
            if (written.contains(path))
                fail(path + " is made twice");
            written.insert(path);
            const QImage img = artist.render(entry, it.key());
            const QByteArray bytes = encode(img, formatOf(path, entry), entry);
            root.mkpath(QFileInfo(path).path());
            QFile out(root.filePath(path));
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                fail("cannot write " + out.fileName());
            QImage shown;
            // The bytes are decoded again so the sheet shows what the file holds after JPEG loss
            // or palette reduction.
            shown.loadFromData(bytes);
            outputs.append({path, it.key(), shown.convertToFormat(QImage::Format_ARGB32)});
        }
    }
    // Files that no entry makes any more are reported, not deleted.
    for (const QString &folder :
         {QStringLiteral("custom"), QStringLiteral("pictures"), QStringLiteral("companyviews/images")}) {
        // Only files directly inside each folder are listed, and each is compared by exact name
        // with the written paths.
        for (const QString &name : QDir(root.filePath(folder)).entryList(QDir::Files))
            if (!written.contains(folder + "/" + name))
                std::fprintf(stderr, "quarrin-artwork: %s/%s is not in the list\n", qPrintable(folder),
                             qPrintable(name));
    }
    const int sheetAt = args.indexOf("--sheet");
    // "--sheet" must be followed by a file name; index 0 is the program itself.
    if (sheetAt > 0 && sheetAt + 1 < args.size()) {
        if (!contactSheet(outputs).save(args[sheetAt + 1], "PNG"))
            fail("cannot write the contact sheet");
    }
    // The count is one per written file, that is, one per look.
    std::printf("%lld pictures written\n", static_cast<long long>(outputs.size()));
    return 0;
}
