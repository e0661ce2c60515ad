/*
 * Stores and reads plain values under upper-cased keys, so letter case never splits an entry.
 */
#include "clsCollector.h"

Variant clsCollector::item(const QString &key) const
{
    const auto it = m_entries.constFind(key.toUpper());
    return it == m_entries.constEnd() ? Variant::null() : it->value;
}

void clsCollector::setItem(const QString &key, const Variant &value)
{
    m_entries.insert(key.toUpper(), Entry{value, {}});
}
