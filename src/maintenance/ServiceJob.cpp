#include "ServiceJob.h"

#include "BlockingWork.h"
#include "Notifier.h"
#include "clsEvent.h"
#include "clsEventMgr.h"

#include <QCoreApplication>
#include <exception>

namespace
{

void letEventsThrough()
{
    QCoreApplication::processEvents();
}

} // namespace

ServiceJob::ServiceJob(const QString &eventName) : m_eventName(eventName)
{
    if (theEventMgr) {
        statusEvent = theEventMgr->GetEventHandleFromId(eventName);
        m_registered = true;
    } else {
        // Without the registry of the run the job still reports, to its own listeners.
        statusEvent = std::make_shared<clsEvent>();
        statusEvent->EventName = eventName;
    }
    connect(statusEvent.get(), &clsEvent::notification, this, &ServiceJob::statusEvent_notification);
}

ServiceJob::~ServiceJob()
{
    disconnect(statusEvent.get(), nullptr, this, nullptr);
    statusEvent.reset();
    if (m_registered && theEventMgr)
        theEventMgr->Release(m_eventName);
}

void ServiceJob::setStatusText(const QString &text)
{
    statusEvent->FireEvent(QStringLiteral("UpdateText"), Variant(text));
    letEventsThrough();
}

void ServiceJob::cancelService()
{
    statusEvent->FireEvent(QStringLiteral("CANCEL"));
}

void ServiceJob::RunService()
{
    QString failure;
    try {
        body(*this);
    } catch (const std::exception &e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
        failure = QStringLiteral("an unknown error");
    }
    // The status window closes only on "DONE": a failed body must still end.
    if (!failure.isNull())
        Msg::box(QStringLiteral("The job stopped on an error (%1). What it finished before is kept.").arg(failure),
                 MsgButtons::Ok, MsgIcon::Exclamation);
    statusEvent->FireEvent(QStringLiteral("DONE"));
}

bool ServiceJob::canceled()
{
    letEventsThrough();
    // A close of the main window ends the job as its Cancel does.
    return m_canceled || BlockingWork::programEnding();
}

void ServiceJob::statusEvent_notification(const QString &Tag, const Variant &)
{
    // Exactly so: the status window reads tags in any case, the job does not.
    if (Tag == QLatin1String("CANCEL"))
        m_canceled = true;
}
