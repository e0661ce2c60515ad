/*
 * Case-insensitive lookups over the pane's virtual element lists, returning the page's own
 * spelling of the id.
 */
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

QString HtmlPane::findNamedElement(const QString &nameOrId) const
{
    const QString own = findElement(nameOrId);
    // An id match wins over an anchor name; an empty query skips the name scan.
    if (!own.isEmpty() || nameOrId.isEmpty())
        return own;
    for (const auto &[name, id] : elementNames())
        if (name.compare(nameOrId, Qt::CaseInsensitive) == 0)
            return id;
    return QString();
}
