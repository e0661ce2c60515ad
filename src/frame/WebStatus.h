#pragma once

#include <optional>

// What the bond rate needs to know of the web data service manager.
class IWebStatus
{
  public:
    virtual ~IWebStatus() = default;
    // A connection check has succeeded in this run.
    virtual bool hasConnected() const = 0;
    // The status file's bond rate once the file has been loaded in this run,
    // else nullopt. Never starts a download: it is read in every recalculation.
    virtual std::optional<double> BondRate() const = 0;
};
