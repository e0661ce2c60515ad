#pragma once

#include <utility>

// A program-wide hook set through its setter for as long as this lives, and
// set to none again when it goes, so that a test ended early by a failed
// assertion leaves no hook behind for the next one:
//     const ScopedHook list(&clsViewMgr::setMaintenanceWindow, [] { ... });
template <typename Setter> class ScopedHook
{
  public:
    template <typename Value> ScopedHook(Setter set, Value &&value) : m_set(set) { m_set(std::forward<Value>(value)); }
    ~ScopedHook() { m_set({}); }
    ScopedHook(const ScopedHook &) = delete;
    ScopedHook &operator=(const ScopedHook &) = delete;

  private:
    Setter m_set;
};

template <typename Setter, typename Value> ScopedHook(Setter, Value &&) -> ScopedHook<Setter>;
