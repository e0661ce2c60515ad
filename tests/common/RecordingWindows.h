#pragma once

#include "ConnectionCheck.h"
#include "DataSourceWindows.h"

#include <QStringList>
#include <functional>

// Stands in for the data source's windows while it lives: the connection
// check runs unseen, saves and overwrite questions are noted, and the
// question is answered as the test says.
class RecordingWindows : public DataSourceWindows
{
  public:
    RecordingWindows() { DataSourceWindows::install(this); }
    ~RecordingWindows() override { DataSourceWindows::install(nullptr); }

    void checkConnection(clsCollector &bag) override
    {
        ++checks;
        ConnectionCheck::run(bag);
    }
    void confirmSave(const QString &companyName) override { confirmed << companyName; }
    bool askOverwrite(const QString &companyName) override
    {
        asked << companyName;
        if (onAsk)
            onAsk();
        return overwrite;
    }

    int checks = 0;
    QStringList confirmed;
    QStringList asked;
    bool overwrite = true;
    std::function<void()> onAsk; // runs while the question is up
};
