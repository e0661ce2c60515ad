/*
 * Wraps a named Qt SQLite connection. open gives each wrapper a unique connection name, opens the
 * file with or without write access, and runs a query to prove it is a database before handing
 * back a shared pointer. Each wrapper stays in a list for its lifetime, so closeAllOn can find the
 * ones on a given file by comparing resolved paths and close their connections. A closed wrapper
 * stays listed until it is destroyed.
 */
#include "CompanyDatabase.h"

#include <QFileInfo>
#include <QList>
#include <QSqlQuery>
#include <QUrl>

namespace
{

// This counter only grows, so the names finder-1, finder-2 and so on never repeat within a run.
int g_connectionCount = 0;
QList<CompanyDatabase *> g_open; // the user-interface thread's connections, all of them

// canonicalFilePath is empty for a file that does not exist, and the absolute path is used then;
// for an existing file, links and ".." parts resolve to one spelling.
QString samePath(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

CompanyDatabase::CompanyDatabase(QString connection, QString path)
    : m_connection(std::move(connection)), m_path(std::move(path))
{
    g_open.append(this);
}

CompanyDatabase::~CompanyDatabase()
{
    close();
    g_open.removeAll(this);
}

std::shared_ptr<CompanyDatabase> CompanyDatabase::open(const QString &path, QSqlError *error, Access access)
{
    const QString name = QStringLiteral("finder-%1").arg(++g_connectionCount);
    // The holder is made before the connection exists, so when open fails, its destructor removes
    // the connection through close().
    std::shared_ptr<CompanyDatabase> held(new CompanyDatabase(name, path));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        if (access == Access::ReadOnly) {
            db.setDatabaseName(path);
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        } else {
            // Read and write, never create: the engine would otherwise leave an
            // empty file under the database's name, which the next open takes
            // for a damaged database.
            db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=rw"));
            // The URI option is what lets the file URL's mode=rw parameter reach SQLite.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
        }
        ok = db.open();
        if (ok) {
            // SQLite opens anything and fails only at the first read.
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next();
            if (!ok && error)
                *error = q.lastError();
        } else if (error) {
            *error = db.lastError();
        }
    }
    if (!ok)
        return nullptr;
    return held;
}

void CompanyDatabase::closeAllOn(const QString &path)
{
    const QString target = samePath(path);
    for (CompanyDatabase *c : std::as_const(g_open))
        if (samePath(c->m_path) == target)
            c->close();
}

QSqlDatabase CompanyDatabase::db() const
{
    // false keeps a closed connection from being reopened by this call.
    return QSqlDatabase::database(m_connection, false);
}

bool CompanyDatabase::isOpen() const
{
    // After close() the name is removed, so contains() is checked before the handle is asked.
    return QSqlDatabase::contains(m_connection) && db().isOpen();
}

void CompanyDatabase::close()
{
    // A second close finds the name gone and returns, so close may run from both closeAllOn and
    // the destructor.
    if (!QSqlDatabase::contains(m_connection))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}
