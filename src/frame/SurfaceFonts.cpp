#include "SurfaceFonts.h"

#include <QFontMetrics>
#include <cmath>
#include <map>
#include <tuple>

namespace SurfaceFonts
{

namespace
{

struct StandIn {
    const char *windows;
    const char *here;
};

constexpr StandIn standIns[] = {
    {"Arial", "Liberation Sans"},
    {"Arial Narrow", "Liberation Sans Narrow"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"MS Sans Serif", "Liberation Sans"},
};

// The last font measured: pages measure many texts in one font in a row.
// Kept for the whole run (never destroyed after the application object).
const QFontMetrics &metrics(const SurfaceFont &font, double twipsPerPixel)
{
    struct Last {
        SurfaceFont font;
        double twips = 0;
        QFontMetrics metrics{QFont()};
    };
    static auto *last = new Last;
    if (last->twips != twipsPerPixel || !(last->font == font)) {
        last->metrics = QFontMetrics(qfont(font, screenPixelSize(font, twipsPerPixel)));
        last->font = font;
        last->twips = twipsPerPixel;
    }
    return last->metrics;
}

double positive(double twipsPerPixel)
{
    return twipsPerPixel > 0 ? twipsPerPixel : 15.0;
}

} // namespace

QString family(const QString &name)
{
    for (const StandIn &s : standIns)
        if (name.compare(QLatin1String(s.windows), Qt::CaseInsensitive) == 0)
            return QLatin1String(s.here);
    return name;
}

void registerSubstitutes()
{
    for (const StandIn &s : standIns)
        QFont::insertSubstitution(QLatin1String(s.windows), QLatin1String(s.here));
}

QFont qfont(const SurfaceFont &font, int pixelSize)
{
    // A page asks for a handful of fonts hundreds of times: each is made once
    // and its copies share what Qt looked up for it. Kept for the whole run
    // (never destroyed after the application object); a window resized many
    // times starts the table afresh.
    using Key = std::tuple<QString, bool, bool, int>;
    static auto *made = new std::map<Key, QFont>;
    Key key(font.name, font.bold, font.italic, pixelSize < 1 ? 1 : pixelSize);
    if (const auto it = made->find(key); it != made->end())
        return it->second;
    if (made->size() >= 256)
        made->clear();
    QFont f(family(font.name));
    f.setPixelSize(std::get<3>(key));
    f.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    f.setItalic(font.italic);
    // Widths as the font's design has them, alike on every device.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return made->emplace(std::move(key), f).first->second;
}

int screenPixelSize(const SurfaceFont &font, double twipsPerPixel)
{
    // A point is 20 twips.
    return static_cast<int>(std::lround(font.size * 20.0 / positive(twipsPerPixel)));
}

double screenTextWidth(const SurfaceFont &font, const QString &text, double twipsPerPixel)
{
    return metrics(font, twipsPerPixel).horizontalAdvance(text) * positive(twipsPerPixel);
}

double screenLineHeight(const SurfaceFont &font, double twipsPerPixel)
{
    return metrics(font, twipsPerPixel).height() * positive(twipsPerPixel);
}

} // namespace SurfaceFonts
