#include "HtmlPane.h"

QString HtmlPane::findElement(const QString &id) const
{
    if (id.isEmpty())
        return QString();
    for (const QString &own : elementIds())
        if (own.compare(id, Qt::CaseInsensitive) == 0)
            return own;
    return QString();
}
