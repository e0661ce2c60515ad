/*
 * Relays fired tags to listeners and keeps the signed holder count.
 */
#include "clsEvent.h"

void clsEvent::FireEvent(const QString &Tag, const Variant &parameters)
{
    emit notification(Tag, parameters);
}

void clsEvent::IncUsage(int16_t Direction)
{
    m_usage = static_cast<int16_t>(m_usage + Direction);
}
