#pragma once

#include <QString>
#include <functional>
#include <memory>

// Host-name resolution for the connection check: started without blocking,
// answered later on the user-interface thread. Tests put in a scripted one.
class HostLookup
{
  public:
    // ok false when the name did not resolve; `address` is the numeric text.
    using Done = std::function<void(bool ok, const QString &address)>;

    virtual ~HostLookup() = default;
    // Starts a look-up; `done` runs later, never from inside lookUp().
    virtual void lookUp(const QString &host, Done done) = 0;
    // Drops every pending look-up: their `done` never runs.
    virtual void abort() = 0;
};

// The system's resolver; the first IPv4 address is preferred.
std::unique_ptr<HostLookup> makeSystemHostLookup();
