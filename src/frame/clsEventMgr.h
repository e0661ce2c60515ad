#pragma once

#include "clsEvent.h"

#include <QHash>
#include <QString>
#include <memory>

// The registry of named status events: one shared clsEvent per name (letter
// case ignored), counted by its holders. Holders keep the shared pointer, so an
// event stays usable by them after the registry has dropped it.
class clsEventMgr
{
  public:
    clsEventMgr() = default;
    clsEventMgr(const clsEventMgr &) = delete;
    clsEventMgr &operator=(const clsEventMgr &) = delete;

    // Creates the event on first use; counts one more holder either way.
    std::shared_ptr<clsEvent> GetEventHandleFromId(const QString &EventName);
    // One holder fewer; the event leaves the registry when none is left.
    // An unknown name is ignored.
    void Release(const QString &EventName);

    bool isRegistered(const QString &EventName) const;

  private:
    QHash<QString, std::shared_ptr<clsEvent>> m_events;
};

// The registry of the run (start-up creates it and releases it at shutdown).
extern clsEventMgr *theEventMgr;
