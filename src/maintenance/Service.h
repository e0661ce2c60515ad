#pragma once

#include <QString>
#include <memory>

class clsEvent;

// A long job that works through many companies one after the other and can
// be asked to stop. It reports on its named status event: "UpdateText" with
// the progress text, "CANCEL" when asked to stop and "DONE" at its end.
class Service
{
  public:
    virtual ~Service() = default;

    // Reports the progress text.
    virtual void setStatusText(const QString &text) = 0;
    virtual std::shared_ptr<clsEvent> StatusChangeEvent() const = 0;
    virtual void cancelService() = 0;
    // Runs the job to its end, then reports "DONE".
    virtual void RunService() = 0;
    // True once a cancel request has reached the job. A body reads it between
    // companies: its checkpoint.
    virtual bool canceled() = 0;
};
