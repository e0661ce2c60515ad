#pragma once

#include "DataSourceStore.h"
#include "SampleService.h"
#include "TestSupport.h"

#include <QHash>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class clsWebResourceMgr;

// The requests the program makes, by path, counted where it makes them. The
// service may see one twice: Qt sends a request once more by itself when its
// connection closes before it has read the answer.
class MadeRequests : public QNetworkAccessManager
{
  public:
    int to(const QString &path) const { return m_made.value(path); }

  protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *data) override;
    // The answer to a request made: the network's.
    virtual QNetworkReply *answer(Operation op, const QNetworkRequest &request, QIODevice *data);

  private:
    QHash<QString, int> m_made;
};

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
    // The run's requests from now on go through `access` (a new MadeRequests
    // when none is given), which is taken over.
    MadeRequests *countRequests(MadeRequests *access = nullptr);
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
