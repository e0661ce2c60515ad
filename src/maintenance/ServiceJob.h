#pragma once

#include "Service.h"
#include "Variant.h"

#include <QObject>
#include <QString>
#include <memory>

// What the three long jobs share: the status event taken from the event
// registry under the job's name for the job's life, the canceled flag that
// the job's own "CANCEL" sets, and a run that always ends with "DONE".
//
// The job runs on the user-interface thread. Each progress text and each
// checkpoint lets pending events through, so that the status window repaints
// and takes its Cancel click also in a job that downloads nothing.
class ServiceJob : public QObject, public Service
{
    Q_OBJECT
  public:
    ~ServiceJob() override;
    ServiceJob(const ServiceJob &) = delete;
    ServiceJob &operator=(const ServiceJob &) = delete;

    void setStatusText(const QString &text) override;
    std::shared_ptr<clsEvent> StatusChangeEvent() const override { return statusEvent; }
    void cancelService() override;
    // A body that fails is reported in a message box; "DONE" follows in any case.
    void RunService() override;
    bool canceled() override;

    QString eventName() const { return m_eventName; }

  protected:
    explicit ServiceJob(const QString &eventName);
    // The job's work, given the job itself.
    virtual void body(Service &job) = 0;

  private:
    void statusEvent_notification(const QString &Tag, const Variant &parameters);

    QString m_eventName;
    std::shared_ptr<clsEvent> statusEvent;
    bool m_canceled = false;
    bool m_registered = false;
};
