#pragma once

// The hourglass while an operation runs on the user's behalf without waiting
// in an event loop (one that does wait holds a BlockingWork instead). Nothing
// happens in a program without a display.
class WaitCursor
{
  public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

  private:
    bool m_set = false;
};
