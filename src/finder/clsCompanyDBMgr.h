#pragma once

#include <QDateTime>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class CompanyDatabase;
class clsCollector;

// The finder database Company.mdb of the data folder: opens it, checks its
// tables, brings an older schema up to date, puts a fresh copy in place when
// the file is damaged (the damaged one kept aside in CompDB), and keeps dated
// backup copies. One manager serves one
// use (a find, an update check, an update run); the connection it hands out
// outlives it as long as someone holds it.
class clsCompanyDBMgr
{
  public:
    clsCompanyDBMgr() = default;
    ~clsCompanyDBMgr();
    clsCompanyDBMgr(const clsCompanyDBMgr &) = delete;
    clsCompanyDBMgr &operator=(const clsCompanyDBMgr &) = delete;

    // Opens and checks the data folder's Company.mdb, restoring it when it is
    // damaged. "result" is True with the open database under "Database"; False
    // (and no database) when the user refused the restore, or when the data
    // folder cannot make or hold the file (a full disk, a folder of that
    // name), which one message has said.
    std::shared_ptr<clsCollector> OpenCompanyDB();
    // The connection this manager opened last.
    std::shared_ptr<CompanyDatabase> theDatabase() const { return m_open; }
    // One restore attempt from the mounted volumes and then the program's own
    // copy; true when the copy in place opens and passes the check.
    bool getNewLibFromCD();
    // A compacted copy of the accepted database under CompDB, then a fresh
    // OpenCompanyDB. False with the reason when no copy was made (the database
    // is reopened all the same).
    bool BackupDatabase(QString *failure = nullptr);

    static QString databasePath();
    // The empty database the program carries; tests point it elsewhere (an
    // empty path means the program carries none).
    static void setSeedPath(const QString &path);
    static bool installSeed(const QString &path);
    // Roots of the mounted volumes in the system's order; tests give their own.
    static void setVolumeRoots(std::function<QStringList()> roots);
    // The clock that names backups; tests give their own.
    static void setClock(std::function<QDateTime()> clock);

  private:
    struct AttemptError {
        QString description;
        int number = 0;
        QString source;
        bool inDataFolder = false; // see folderError
    };

    bool openFinderDatabaseFile(const QString &path);
    bool validateFinderDatabase();
    bool checkFinderTables();
    bool upgradeFinderSchema();
    bool runSchemaStep(const QStringList &statements, QSqlError *error);
    void adoptDatabase();
    bool recoverOrEnd();
    bool askForNewDatabase();
    bool openAndCheck(const QString &path);
    // The path of the copy now in place; empty when no source had one, or
    // when copying failed (`m_attemptError` says why).
    QString findDatabaseOnDrives();
    QString copyDatabaseFromDrive(const QString &source);
    QString copyProgramsOwnDatabase();
    bool putInPlace(const QString &copy, const QString &target);
    // Moves the invalid file under a dated name into CompDB.
    bool keepAside(const QString &target, QString *keptAs);
    // The data folder took no copy: no restore can help, so it ends the asking.
    static AttemptError folderError(const QString &cause);
    void releaseConnections();
    // One message for a database file that the data folder cannot make or
    // hold ("made", "opened", "replaced"), naming the file and the cause.
    void tellFault(const QString &what, const QString &cause, const QString &after = QString());

    std::shared_ptr<CompanyDatabase> m_open;
    std::shared_ptr<CompanyDatabase> m_accepted;
    QString m_acceptedPath;
    std::optional<AttemptError> m_attemptError;
    bool m_faultTold = false;
};
