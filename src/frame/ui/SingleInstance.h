#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

// Keeps the program to one instance per data folder: a lock file there, and
// a local server through which a second start asks the first to come forward.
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

signals:
    // Another start asked this instance to come forward.
    void activationRequested();

private:
    QString serverName() const;

    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
};
