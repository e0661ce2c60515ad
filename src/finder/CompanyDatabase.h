#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <memory>

// One connection to a finder database file, shared by whoever holds it: it
// closes when its last holder lets it go, or when the file is about to be
// replaced (every connection to that file is closed then, so that nobody goes
// on reading the old file once a new one has taken its name).
class CompanyDatabase
{
  public:
    ~CompanyDatabase();
    CompanyDatabase(const CompanyDatabase &) = delete;
    CompanyDatabase &operator=(const CompanyDatabase &) = delete;

    enum class Access { ReadWrite, ReadOnly };

    // Opens the file shared, for reading and writing unless told otherwise,
    // and reads it at once: a file that is no database, or none at all, fails
    // here, and no file is ever made. Null with the engine's error.
    static std::shared_ptr<CompanyDatabase> open(const QString &path, QSqlError *error,
                                                 Access access = Access::ReadWrite);
    // Closes every open connection to the file.
    static void closeAllOn(const QString &path);

    QSqlDatabase db() const;
    QString path() const { return m_path; }
    bool isOpen() const;
    void close();

  private:
    CompanyDatabase(QString connection, QString path);

    QString m_connection;
    QString m_path;
};
