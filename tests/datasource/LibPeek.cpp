/*
 * Opens a second SQLite connection to a library file, under a name unique to each instance, so a
 * test can read or change the file apart from the manager's connection. The constructor registers
 * and opens it, db() finds it again by name, and the destructor closes and unregisters it.
 */
#include "LibPeek.h"

#include <QSqlQuery>

namespace
{
// Numbers the connection names; Qt keys connections by name, so two live instances need different
// ones.
int g_count = 0;
}

LibPeek::LibPeek(const QString &path) : m_connection(QStringLiteral("peek-%1").arg(++g_count))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(path);
    // A zero busy timeout makes a locked file fail at once instead of waiting.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    db.open();
}

LibPeek::~LibPeek()
{
    {
        // The handle is scoped so it is gone before removeDatabase runs, which Qt expects of every
        // copy.
        QSqlDatabase d = db();
        d.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase LibPeek::db() const
{
    // false: only looks the connection up, never opens it.
    return QSqlDatabase::database(m_connection, false);
}

bool LibPeek::exec(const QString &sql)
{
    QSqlQuery q(db());
    return q.exec(sql);
}

QVariant LibPeek::value(const QString &sql)
{
    QSqlQuery q(db());
    if (q.exec(sql) && q.next())
        return q.value(0);
    return {};
}

QStringList LibPeek::columns(const QString &table)
{
    QStringList names;
    QSqlQuery q(db());
    if (q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        while (q.next())
            names << q.value(1).toString();
    return names;
}

int LibPeek::mark()
{
    return value(QStringLiteral("PRAGMA user_version")).toInt();
}

QString LibPeek::integrity()
{
    return value(QStringLiteral("PRAGMA integrity_check")).toString();
}
