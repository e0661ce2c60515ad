#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <optional>
#include <utility>

// Owns the library database QN.MDB for the whole run: opens it exclusively at
// start (installing the compiled-in seed when the file is missing), checks its
// tables, brings the company table up to the current column set and hands the
// open database to every reader and writer.
class clsLibMgr
{
  public:
    // Version mark of a library at the base schema, and of one that has every
    // schema step of this program. A file marked higher was written by a newer
    // program and is refused untouched.
    static constexpr int baseSchemaMark = 40000;
    static constexpr int currentSchemaMark = 40011;

    clsLibMgr();
    ~clsLibMgr();
    clsLibMgr(const clsLibMgr &) = delete;
    clsLibMgr &operator=(const clsLibMgr &) = delete;

    // Opens the data folder's QN.MDB, checks and upgrades it. False after the
    // failure has been shown; start-up then ends the process.
    bool LibOpenInitialDBFromAppPath();
    // The same for a library file of any name.
    bool openLibrary(const QString &path);
    void close();

    // The open library; not valid until a library has been opened.
    QSqlDatabase theDatabase() const;
    // The path the library was opened with.
    QString path() const { return m_path; }
    // The library file cannot be written: it is open for reading only, and
    // every save says so.
    bool readOnly() const { return m_readOnly; }
    // "your Quarrin database <file> is read-only ...", for the messages of a
    // save or a delete refused for that reason.
    QString cannotBeWrittenText() const;
    // The file opened is still the one at the library's path: a data folder
    // removed (a clean-up) or a file put in its place while the program runs
    // takes every later write with it.
    bool stillAtPath() const;
    // "your Quarrin database is no longer at <path>", for the message of a
    // save that could not be kept for that reason.
    QString noLongerAtPathText() const;
    // Declared size of a text column of the company table; -1 when it has none.
    int companyColumnSize(const QString &column) const;

    // Builds a library at the base schema from the seed; false when there is
    // no seed or the file cannot be made. Never overwrites an existing file.
    static bool installSeed(const QString &path);
    // The same from the statements of any seed file (";" between statements,
    // "--" comment lines); `why` gets the cause of a failure.
    static bool installSeedFrom(const QString &seedPath, const QString &path, QString *why = nullptr);
    // The seed is a compiled-in resource; tests point it elsewhere (an empty
    // path means the program carries none).
    static void setSeedPath(const QString &path);
    // A compacted copy of the open database `db`, made by the engine. It is
    // written under a temporary name, owner-only from the start, and takes
    // `target` only once whole and on the disk, so a copy cut short never
    // passes for one; false, with the reason, when it could not be made.
    static bool compactedCopy(QSqlDatabase db, const QString &target, QSqlError *error);
    // A database this program writes made its owner's alone, with the journal
    // and the log, which the engine makes in the database's mode.
    static void makeOwnerOnly(const QString &database);
    // "An error occurred: " message parts as the engine gives them.
    static QString engineErrorText(const QSqlError &e, const QString &separator);

    // Adds one column of a schema step to the company table (another table:
    // nothing to do). False, with the reason, when it could not be added or
    // its type is not known, so that the step is not marked as done.
    bool addCompanyField(const QString &table, const QString &column, QSqlError *error);

  private:
    struct SchemaStep;

    bool openLibraryDatabase(const QString &path);
    bool checkLibraryTables();
    bool validateLibraryDatabase();
    bool upgradeLibrarySchema();
    bool applySchemaStep(const SchemaStep &step, QSqlError *error);

    bool backupBeforeUpgrade(QSqlError *error, QString *copy);
    void tidyDatedCopies() const;
    void readColumnSizes();
    int schemaMark() const;

    QString m_connection;
    QString m_path;
    // Device and inode of the file opened.
    std::optional<std::pair<quint64, quint64>> m_fileId;
    bool m_freshlySeeded = false;
    bool m_readOnly = false;
    QHash<QString, int> m_sizes; // lower-case column name -> declared size
};

// The one library of the run (start-up creates it and releases it at shutdown).
extern clsLibMgr *theLibMgr;
