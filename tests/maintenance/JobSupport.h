#pragma once

#include "DataSourceStore.h"
#include "Service.h"
#include "clsCompanies.h"
#include "clsEvent.h"
#include "clsEventMgr.h"
#include "clsLibMgr.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;
class clsCompany;

// A body's view of a running job: the texts it reported and a cancel flag the
// test sets. Its checkpoints let no events through, so whatever a test
// schedules can only run while the body itself waits (in a download).
class FakeJob : public Service
{
  public:
    void setStatusText(const QString &text) override
    {
        texts << text;
        if (onText)
            onText(static_cast<int>(texts.size()));
    }
    std::shared_ptr<clsEvent> StatusChangeEvent() const override { return m_event; }
    void cancelService() override { cancel = true; }
    void RunService() override {}
    bool canceled() override
    {
        ++checkpoints;
        return cancel;
    }

    QStringList texts;
    // Called with the number of texts so far, after each one.
    std::function<void(int)> onText;
    bool cancel = false;
    int checkpoints = 0;
    // What the test schedules for the job goes with it.
    QObject context;

  private:
    std::shared_ptr<clsEvent> m_event = std::make_shared<clsEvent>();
};

// The global objects a maintenance list works with, in a data folder the test
// set up: the data source as the companies' store, a fresh library, the
// companies facade and the event registry.
class JobGlobals
{
  public:
    JobGlobals();
    ~JobGlobals();
    JobGlobals(const JobGlobals &) = delete;
    JobGlobals &operator=(const JobGlobals &) = delete;

    bool open();
    // A company row with the figures the list shows; its id.
    qint64 addRow(const QString &ticker, const QString &name, const QVariant &quality, const QVariant &hvr,
                  const QVariant &buyPrice, const QVariant &price);
    // Saves a company as the library keeps it; its id.
    qint64 save(clsCompany &company);

    DataSourceStore::Installed store;
    clsLibMgr lib;
    clsEventMgr events;
    std::unique_ptr<clsCompanies> companies;
};

// Runs `action` once the event loop next turns (inside a modal window's own
// loop or a download's), unless `context` has gone by then.
void later(QObject *context, std::function<void()> action);
