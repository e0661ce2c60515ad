#include "WindowFont.h"

#include "SurfaceFonts.h"

#include <QStringList>

namespace WindowFont
{

QFont make(const char *family, double points, bool bold)
{
    const QString name = QLatin1String(family);
    const QString standIn = SurfaceFonts::family(name);
    QFont font;
    font.setFamilies(standIn == name ? QStringList{name} : QStringList{name, standIn});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace WindowFont
