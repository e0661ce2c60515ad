#pragma once

#include "DataSourceStore.h"
#include "SampleService.h"
#include "TestSupport.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class clsWebResourceMgr;

// A data folder, the sample data service on a loopback port with the feed's
// account required, the service configuration pointing at it, and the web
// manager of the run, bound as the program binds it, the data source as the
// companies' store. Messages are recorded.
class WebFixture : public DataDirTest
{
  protected:
    static const QString kFeedUser;
    static const QString kFeedPassword;

    void SetUp() override;
    void TearDown() override;

    // A new web manager in place of the run's, bound as the program binds
    // it: its connection check is made anew.
    void renewWeb();
    // Restarts the service on the sample companies as changed by `edit`.
    void restartService(const std::function<void(QJsonObject &data)> &edit);
    // The requests the service received whose path starts with `path`.
    QStringList requestsTo(const QString &path) const;
    // Messages shown so far, as "title: text".
    QStringList messages() const;
    // Points the configuration at a port where nothing listens, and back.
    void goOffline();
    void goOnline();

    DataSourceStore::Installed store;
    std::unique_ptr<SampleService> service;
    std::unique_ptr<clsWebResourceMgr> web;
    RecordingNotifier notes;

  private:
    void pointAt(const QString &hostPort);
    QStringList m_envSet;
};

// The sample companies' tickers.
QStringList sampleTickers();
