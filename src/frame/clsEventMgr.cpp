/*
 * Keeps one counted event per upper-cased name, making it on first request and dropping it once
 * its count reaches zero.
 */
#include "clsEventMgr.h"

clsEventMgr *theEventMgr = nullptr;

std::shared_ptr<clsEvent> clsEventMgr::GetEventHandleFromId(const QString &EventName)
{
    // operator[] inserts an empty pointer for a new name; the first caller's spelling becomes
    // EventName.
    std::shared_ptr<clsEvent> &slot = m_events[EventName.toUpper()];
    if (!slot) {
        slot = std::make_shared<clsEvent>();
        slot->EventName = EventName;
    }
    slot->IncUsage(1);
    return slot;
}

void clsEventMgr::Release(const QString &EventName)
{
    const auto it = m_events.find(EventName.toUpper());
    if (it == m_events.end())
        return;
    (*it)->IncUsage(-1);
    if (!(*it)->Inuse())
        m_events.erase(it);
}

bool clsEventMgr::isRegistered(const QString &EventName) const
{
    return m_events.contains(EventName.toUpper());
}
