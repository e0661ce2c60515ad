#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// A library file read and written through a connection of its own, for tests
// that look at a file the manager has let go of, or prepare one for it.
class LibPeek
{
  public:
    explicit LibPeek(const QString &path);
    ~LibPeek();
    LibPeek(const LibPeek &) = delete;
    LibPeek &operator=(const LibPeek &) = delete;

    QSqlDatabase db() const;
    bool exec(const QString &sql);
    // First column of the first row, invalid when there is none.
    QVariant value(const QString &sql);
    QStringList columns(const QString &table);
    int mark();
    QString integrity();

  private:
    QString m_connection;
};
