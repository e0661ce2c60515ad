/*
 * Lets only one running copy own a data folder. acquire takes a lock file there and, if it gets
 * it, listens on a local socket named from the folder; if not, it sends "activate" to that socket
 * and returns false. The server's handler emits activationRequested for a read that contains the
 * word. Both copies must derive the same name, so serverName hashes the data folder's path.
 */
#include "SingleInstance.h"

#include "AppPaths.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>
#include <QLocalSocket>

SingleInstance::SingleInstance(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_server.nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().contains("activate"))
                    emit activationRequested();
            });
        }
    });
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

QString SingleInstance::serverName() const
{
    // One name per data folder, so separate folders (tests) never meet.
    const QByteArray hash = QCryptographicHash::hash(AppPaths::dataDir().toUtf8(), QCryptographicHash::Sha1);
    const QString name = QStringLiteral("quarrin-") + QString::fromLatin1(hash.toHex().left(16));
    // The runtime folder is the user's own; elsewhere Qt's temporary folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime + QLatin1Char('/') + name : name;
}

bool SingleInstance::acquire()
{
    m_lock = std::make_unique<QLockFile>(AppPaths::file(QStringLiteral("quarrin.lock")));
    // With a stale time of 0 a lock never goes stale by age; QLockFile still takes over a lock
    // whose recorded process is gone.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        QLocalSocket socket;
        socket.connectToServer(serverName());
        if (socket.waitForConnected(2000)) {
            socket.write("activate\n");
            socket.waitForBytesWritten(2000);
            socket.disconnectFromServer();
        }
        m_lock.reset();
        return false;
    }
    // The lock names this machine and process: the owner's alone.
    AppPaths::makeOwnerOnly(m_lock->fileName());
    // Removes a socket left by a copy that ended without closing it, which would make listen fail.
    QLocalServer::removeServer(serverName());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(serverName()))
        qWarning().noquote() << QStringLiteral("A second start of Quarrin cannot reach this one: ") +
                                    m_server.errorString();
    return true;
}
