#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

// Keeps the program to one instance per data folder: a lock file there, and
// a local server through which a second start asks the first to come forward.
// The server's socket lies in the user's runtime folder when there is one,
// and only its user can reach it; a server that cannot listen is reported
// (the instance runs on, a second start just cannot bring it forward).
class SingleInstance : public QObject
{
    Q_OBJECT
  public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only instance: the lock is held and the server
    // listens. False when another instance runs; it has been asked to come
    // forward.
    bool acquire();
    // Where the server's socket lies; empty while it does not listen.
    QString address() const { return m_server.fullServerName(); }

  signals:
    // Another start asked this instance to come forward.
    void activationRequested();

  private:
    QString serverName() const;

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
