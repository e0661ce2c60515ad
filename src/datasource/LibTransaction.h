#pragma once

#include <QSqlDatabase>
#include <QSqlError>

// One transaction on the library. It rolls back when it goes out of scope
// unless commit() succeeded: a commit that failed (with Qt's SQLite driver it
// fails while a query is still open) must not leave half a save behind.
class LibTransaction
{
  public:
    explicit LibTransaction(QSqlDatabase db);
    ~LibTransaction();
    LibTransaction(const LibTransaction &) = delete;
    LibTransaction &operator=(const LibTransaction &) = delete;

    // The transaction was begun and has not ended yet.
    bool active() const { return m_active; }
    bool commit();
    void rollback();
    // Why begin or commit failed.
    QSqlError error() const { return m_error; }

  private:
    QSqlDatabase m_db;
    bool m_active = false;
    QSqlError m_error;
};
