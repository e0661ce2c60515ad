#include "clsLibMgr.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "Clock.h"
#include "FileFault.h"
#include "LibTransaction.h"
#include "Notifier.h"
#include "TempNames.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUrl>
#include <cerrno>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

clsLibMgr *theLibMgr = nullptr;

namespace
{

QString g_seedPath = QStringLiteral(":/seeds/QN.sql");
int g_connectionCount = 0;

const QString kSupport = QStringLiteral("(555) 010-4477");

// Runs one statement; false with its error when it fails.
bool run(QSqlDatabase db, const QString &sql, QSqlError *error)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return true;
    if (error)
        *error = q.lastError();
    return false;
}

// SQLite's numbers for a file the engine cannot write any further, and for
// a library another program holds.
constexpr int kFull = 13;
constexpr int kBusy = 5;

int primaryCode(const QSqlError &e)
{
    return e.nativeErrorCode().toInt() & 0xff;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Why a file the open needs cannot be used, when that can be told: the
// engine refuses a file it keeps beside the library (its log, its journal)
// that is a link, and needs every file it keeps to be a file this user may
// read, and write unless the library is only read. None when nothing is
// there, or nothing is wrong with it that can be seen.
std::optional<QString> unusable(const QString &file, bool beside, bool readOnly)
{
    struct stat info {
    };
    const QByteArray name = QFile::encodeName(file);
    if ((beside ? ::lstat(name.constData(), &info) : ::stat(name.constData(), &info)) != 0)
        return std::nullopt;
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("it is a link");
    if (!S_ISREG(info.st_mode))
        return FileFault::cause(EISDIR);
    if (::faccessat(AT_FDCWD, name.constData(), readOnly ? R_OK : R_OK | W_OK, AT_EACCESS) != 0)
        return FileFault::cause(errno);
    return std::nullopt;
}

// The file at fault when the library cannot be opened, and why, as far as
// it can be told; the library is never changed by a failed open.
QString openFault(const QSqlError &e, const QString &path, bool readOnly)
{
    const QString leftAsItWas = QStringLiteral(" was left as it was.");
    if (const auto why = unusable(path, false, readOnly))
        return native(path) + QStringLiteral(" could not be opened: ") + *why + QStringLiteral(". It") + leftAsItWas;
    for (const char *beside : {"-wal", "-journal", "-shm"}) {
        const QString file = path + QLatin1String(beside);
        if (const auto why = unusable(file, true, readOnly))
            return native(file) + QStringLiteral(" could not be opened: ") + *why + QStringLiteral(". ") +
                   native(path) + leftAsItWas;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (!readOnly && ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return native(folder) + QStringLiteral(" cannot be written: ") + FileFault::cause(errno) +
               QStringLiteral(". ") + native(path) + leftAsItWas;
    if (primaryCode(e) == kBusy)
        return native(path) + QStringLiteral(" could not be opened: another program holds it open. It") + leftAsItWas;
    return native(path) + QStringLiteral(" could not be opened. It") + leftAsItWas;
}

void showOpenError(const QSqlError &e, const QString &path, bool readOnly)
{
    Msg::box(QStringLiteral("An error occurred opening the database. Please Contact Technical Support at ") + kSupport +
                 QStringLiteral(" with the following information:  ") +
                 clsLibMgr::engineErrorText(e, QStringLiteral(" ")) + QStringLiteral("\n\n") +
                 openFault(e, path, readOnly),
             MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Quarrin Database is invalid"));
}

// An upgrade stopped by an error: which file could not be written (the
// library, or the copy made before the upgrade), a full disk named as such,
// and what became of the library. `kept`: steps finished before the error
// stay in the library.
void showUpgradeError(const QSqlError &e, const QString &file, const QString &library, bool kept = false)
{
    const QString engine = clsLibMgr::engineErrorText(e, QStringLiteral(" ,"));
    const QString cause = primaryCode(e) == kFull ? QStringLiteral(": ") + FileFault::cause(ENOSPC) : QString();
    QString text = QStringLiteral("An error occurred: ") + engine + QStringLiteral("\n\n");
    if (file != library) {
        if (!engine.contains(native(file)))
            text += QStringLiteral("The copy of your Quarrin database made before it is brought up to date, ") +
                    native(file) + QStringLiteral(", could not be written") + cause + QStringLiteral(". ");
        text += native(library) + QStringLiteral(" was left as it was.");
    } else {
        text += native(library) + QStringLiteral(" could not be brought up to date") + cause +
                (kept ? QStringLiteral(". It keeps what was brought up to date before the error.")
                      : QStringLiteral(". It was left as it was."));
    }
    Msg::box(text);
}

// Why the engine could not make a new file: it says "database or disk is
// full" where the disk is, a new file having no ids to run out of.
QString seedFailureCause(const QSqlError &e)
{
    if (primaryCode(e) == kFull)
        return FileFault::cause(ENOSPC);
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// The seed's statements, one per ";", without "--" comment lines.
QStringList seedStatements(const QByteArray &text)
{
    QStringList lines;
    for (const QString &line : QString::fromUtf8(text).split(QLatin1Char('\n')))
        if (!line.trimmed().startsWith(QLatin1String("--")))
            lines << line;
    QStringList statements;
    for (const QString &s : lines.join(QLatin1Char('\n')).split(QLatin1Char(';')))
        if (!s.trimmed().isEmpty())
            statements << s.trimmed();
    return statements;
}

// SQLite opens anything and fails only at the first read, and locks only when
// it must: take the exclusive lock and read now, so that a file that is no
// database or that another program holds is refused here, unchanged.
bool lockAndRead(QSqlDatabase db, QSqlError *error)
{
    if (!run(db, QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"), error) ||
        !run(db, QStringLiteral("BEGIN EXCLUSIVE"), error))
        return false;
    bool ok = false;
    {
        QSqlQuery q(db);
        ok = q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next();
        if (!ok)
            *error = q.lastError();
    }
    if (!ok) {
        run(db, QStringLiteral("ROLLBACK"), nullptr);
        return false;
    }
    return run(db, QStringLiteral("COMMIT"), error);
}

// A file this program may write, asked as the open itself would be (with the
// effective user and privileges). Opening and closing it to find out would
// drop the locks this process holds on it.
bool isWritable(const QString &path)
{
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), W_OK, AT_EACCESS) == 0;
}

// Device and inode of the file at `path`; none when nothing is there.
std::optional<std::pair<quint64, quint64>> fileIdentity(const QString &path)
{
    struct stat info {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::pair<quint64, quint64>(info.st_dev, info.st_ino);
}

// A library that is only read: a file that is no database fails here.
bool readSchema(QSqlDatabase db, QSqlError *error)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && q.next())
        return true;
    *error = q.lastError();
    return false;
}

// Write-ahead logging: a save costs one sync to the disk instead of four. In
// exclusive mode its index lives in memory (the library is this program's
// alone); FULL syncs the log at every commit, so that a save that has
// returned survives a power cut. Where the log cannot be had, the rollback
// journal stays, as durable and slower.
void useWriteAheadLog(QSqlDatabase db)
{
    run(db, QStringLiteral("PRAGMA journal_mode = WAL"), nullptr);
    run(db, QStringLiteral("PRAGMA synchronous = FULL"), nullptr);
}

// The main list reads its companies in name order from this index alone,
// without sorting them or reading their wide rows. The name keeps its own
// collation, the one the list's order uses. The index holds nothing of its
// own, so a library gets it without a copy or a word, and one that cannot be
// written lists the same rows without it; a failure here costs speed only.
void indexCompanyList(QSqlDatabase db)
{
    run(db,
        QStringLiteral("CREATE INDEX IF NOT EXISTS companyList ON company (name, QualityIndex, HVR, BuyPrice, "
                       "ciPECurrentPrice)"),
        nullptr);
}

} // namespace

struct clsLibMgr::SchemaStep {
    const char *name;
    int mark;
    const char *probe;
    QStringList columns;
};

clsLibMgr::clsLibMgr() : m_connection(QStringLiteral("library-%1").arg(++g_connectionCount))
{
}

clsLibMgr::~clsLibMgr()
{
    close();
}

QString clsLibMgr::engineErrorText(const QSqlError &e, const QString &separator)
{
    const QString text = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    return e.nativeErrorCode() + separator + text;
}

void clsLibMgr::setSeedPath(const QString &path)
{
    g_seedPath = path;
}

bool clsLibMgr::installSeed(const QString &path)
{
    return !g_seedPath.isEmpty() && installSeedFrom(g_seedPath, path);
}

bool clsLibMgr::installSeedFrom(const QString &seedPath, const QString &path, QString *why)
{
    const auto fail = [why](const QString &cause) {
        if (why)
            *why = cause;
        return false;
    };
    if (seedPath.isEmpty())
        return fail(QStringLiteral("the program carries no copy of it"));
    if (QFileInfo::exists(path))
        return fail(FileFault::inTheWay(QFileInfo(path).fileName()));
    QFile seed(seedPath);
    if (!seed.open(QIODevice::ReadOnly))
        return fail(seed.errorString());
    const QStringList statements = seedStatements(seed.readAll());

    // Built beside the target under another name and renamed into place, so
    // that a half-made library never carries the real name.
    const QString temp = TempNames::seed(path);
    QFile::remove(temp);
    // A journal an interrupted seeding left would be played into the new file.
    QFile::remove(TempNames::journal(temp));
    // Made owner-only before the engine writes into it, which keeps the mode.
    if (const int made = AtomicFile::makeEmpty(temp))
        return fail(FileFault::cause(made));
    const QString connection = QStringLiteral("seed-%1").arg(++g_connectionCount);
    QSqlError error;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(temp);
        ok = db.open();
        if (!ok)
            error = db.lastError();
        for (const QString &s : statements)
            ok = ok && run(db, s, &error);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile::remove(TempNames::journal(temp));
    // On the disk before it takes the name: a power cut never leaves an empty
    // file there that would then be refused as no library.
    const int placed = ok ? AtomicFile::putInPlace(temp, path) : 0;
    if (ok && placed == 0)
        return true;
    QFile::remove(temp);
    return fail(ok ? FileFault::cause(placed) : seedFailureCause(error));
}

bool clsLibMgr::LibOpenInitialDBFromAppPath()
{
    return openLibrary(AppPaths::file(QStringLiteral("QN.MDB")));
}

bool clsLibMgr::openLibrary(const QString &path)
{
    if (!openLibraryDatabase(path))
        return false;
    if (!validateLibraryDatabase()) {
        close();
        return false;
    }
    // Only once the library has been accepted: a refused file stays untouched.
    if (!m_readOnly) {
        useWriteAheadLog(theDatabase());
        indexCompanyList(theDatabase());
    }
    readColumnSizes();
    return true;
}

void clsLibMgr::close()
{
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
    m_sizes.clear();
}

QSqlDatabase clsLibMgr::theDatabase() const
{
    return QSqlDatabase::database(m_connection, false);
}

QString clsLibMgr::cannotBeWrittenText() const
{
    return QStringLiteral("your Quarrin database ") + QDir::toNativeSeparators(m_path) +
           QStringLiteral(" is read-only and cannot be written");
}

bool clsLibMgr::stillAtPath() const
{
    return m_fileId && fileIdentity(m_path) == m_fileId;
}

QString clsLibMgr::noLongerAtPathText() const
{
    return QStringLiteral("your Quarrin database is no longer at ") + QDir::toNativeSeparators(m_path);
}

int clsLibMgr::companyColumnSize(const QString &column) const
{
    return m_sizes.value(column.toLower(), -1);
}

bool clsLibMgr::openLibraryDatabase(const QString &path)
{
    m_freshlySeeded = false;
    if (!QFileInfo::exists(path)) {
        if (!installSeed(path)) {
            Msg::box(QStringLiteral("Your database is missing. Please Contact Technical Support at ") + kSupport +
                         QStringLiteral("."),
                     MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Quarrin Database missing"));
            return false;
        }
        m_freshlySeeded = true;
    }
    close();
    m_path = path;
    m_readOnly = !isWritable(path);
    m_fileId.reset();

    QSqlError error;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        if (m_readOnly) {
            // Read as it lies: no lock, log or index file is made beside it.
            // Changes a crash left in the log would be missed that way, so a
            // log that is there is read too.
            const bool logged = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
            db.setDatabaseName(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                               (logged ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=ro&immutable=1")));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=0"));
        } else {
            db.setDatabaseName(path);
            // Another holder of the file is an error at once, not a wait.
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        }
        ok = db.open();
        if (!ok)
            error = db.lastError();
        else
            // An empty file holds no library and is refused as it lies: a
            // write lock would have the engine write its first page into it.
            ok = m_readOnly || QFileInfo(path).size() == 0 ? readSchema(db, &error) : lockAndRead(db, &error);
    }
    if (!ok) {
        showOpenError(error, path, m_readOnly);
        close();
        return false;
    }

    if (schemaMark() > currentSchemaMark) {
        Msg::box(path + QStringLiteral(" was written by a newer version of this program and cannot be opened by this "
                                       "one. The file has been left as it was."),
                 MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Quarrin Database is invalid"));
        close();
        return false;
    }
    if (!m_readOnly)
        tidyDatedCopies();
    // Taken once the engine holds the file, so that it names the file read.
    m_fileId = fileIdentity(path);
    return true;
}

bool clsLibMgr::validateLibraryDatabase()
{
    if (!checkLibraryTables())
        return false;
    if (!m_readOnly)
        makeOwnerOnly(m_path);
    return upgradeLibrarySchema();
}

bool clsLibMgr::checkLibraryTables()
{
    // Names are our own constants, never outside text.
    for (const char *table : {"annualData", "company", "extraData", "quarterlyData"}) {
        QSqlQuery q(theDatabase());
        if (!q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QLatin1String(table)))) {
            Msg::box(m_path + QStringLiteral(" doesnt appear to be a valid Quarrin database!  Contact Technical "
                                             "support at (555)010-4477."));
            return false;
        }
    }
    return true;
}

int clsLibMgr::schemaMark() const
{
    QSqlQuery q(theDatabase());
    if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
        return q.value(0).toInt();
    return 0;
}

bool clsLibMgr::upgradeLibrarySchema()
{
    static const SchemaStep steps[] = {
        {"4.0.1", 40001, "IgnoreProfitTrend", {QStringLiteral("IgnoreProfitTrend")}},
        {"4.0.6", 40006, "UseRelevantGrowth", {QStringLiteral("UseRelevantGrowth")}},
        {"4.0.7",
         40007,
         "AnalystEst",
         {QStringLiteral("AnalystEst"), QStringLiteral("Exchange"), QStringLiteral("Industry"),
          QStringLiteral("Reference"), QStringLiteral("PreferredStock"), QStringLiteral("CommonIssued"),
          QStringLiteral("Perc_inside_owner"), QStringLiteral("InstOwner"), QStringLiteral("TotalDebt"),
          QStringLiteral("Full_Dil_Shares")}},
        {"4.0.8", 40008, "currentPriceDate", {QStringLiteral("CurrentPriceDate")}},
        {"4.0.9", 40009, "Weeklow52", {QStringLiteral("Weekhigh52"), QStringLiteral("Weeklow52")}},
        {"4.0.10", 40010, "CurrentDiv", {QStringLiteral("CurrentDiv")}},
        // The judgment wizard's answers, which change the study; rows saved
        // before hold Null there and read as unanswered.
        {"4.0.11",
         40011,
         "wizQuestion1",
         {QStringLiteral("wizQuestion1"), QStringLiteral("wizQuestion2"), QStringLiteral("wizQuestion3"),
          QStringLiteral("wizQuestion4"), QStringLiteral("wizQuestion5"), QStringLiteral("wizOthergrowth"),
          QStringLiteral("wizOtherPE")}},
    };

    QStringList present;
    {
        QSqlQuery q(theDatabase());
        if (q.exec(QStringLiteral("PRAGMA table_info(Company)")))
            while (q.next())
                present << q.value(1).toString().toLower();
    }
    QList<const SchemaStep *> pending;
    for (const SchemaStep &step : steps)
        if (!present.contains(QString::fromLatin1(step.probe).toLower()))
            pending << &step;

    if (m_readOnly && !pending.isEmpty()) {
        // Read as it is when all it lacks is the wizard's answers, which then
        // read as unanswered; without an earlier step its companies cannot
        // be read at all.
        if (pending.size() == 1 && pending.first() == &steps[std::size(steps) - 1])
            return true;
        Msg::box(QDir::toNativeSeparators(m_path) +
                     QStringLiteral(" must be brought up to date for this version of Quarrin, but the file is "
                                    "read-only. Make it writable and start Quarrin again."),
                 MsgButtons::Ok, MsgIcon::Critical);
        return false;
    }
    if (pending.isEmpty()) {
        // A library that already has every column but not the mark gets it.
        if (!m_readOnly && schemaMark() < currentSchemaMark) {
            LibTransaction t(theDatabase());
            QSqlError error;
            if (!t.active() ||
                !run(theDatabase(), QStringLiteral("PRAGMA user_version = %1").arg(currentSchemaMark), &error) ||
                !t.commit()) {
                t.rollback();
                showUpgradeError(t.error().isValid() ? t.error() : error, m_path, m_path);
                return false;
            }
        }
        return true;
    }

    // A library just installed from the seed has nothing to keep a copy of,
    // and its user nothing to be told: it is brought up to date quietly, as a
    // library installed with this program would have come.
    if (!m_freshlySeeded) {
        QSqlError error;
        QString copy;
        if (!backupBeforeUpgrade(&error, &copy)) {
            showUpgradeError(error, copy, m_path);
            return false;
        }
    }
    for (const SchemaStep *step : pending) {
        QSqlError error;
        if (!applySchemaStep(*step, &error)) {
            showUpgradeError(error, m_path, m_path, step != pending.first());
            return false;
        }
    }
    if (!m_freshlySeeded)
        Msg::box(QStringLiteral("Database was successfully updated!"));
    return true;
}

bool clsLibMgr::applySchemaStep(const SchemaStep &step, QSqlError *error)
{
    // The step's columns and its version mark land together or not at all, so
    // that a failed step leaves the file as the previous step left it.
    LibTransaction t(theDatabase());
    bool ok = t.active();
    for (const QString &column : step.columns)
        ok = ok && addCompanyField(QStringLiteral("company"), column, error);
    if (ok && schemaMark() < step.mark)
        ok = run(theDatabase(), QStringLiteral("PRAGMA user_version = %1").arg(step.mark), error);
    ok = ok && t.commit();
    if (!ok) {
        t.rollback();
        if (!error->isValid())
            *error = t.error();
        return false;
    }
    return true;
}

bool clsLibMgr::addCompanyField(const QString &table, const QString &column, QSqlError *error)
{
    static const QHash<QString, QString> types = {
        {QStringLiteral("ignoreprofittrend"), QStringLiteral("SMALLINT")},
        {QStringLiteral("userelevantgrowth"), QStringLiteral("BOOLEAN")},
        {QStringLiteral("analystest"), QStringLiteral("FLOAT")},
        {QStringLiteral("preferredstock"), QStringLiteral("FLOAT")},
        {QStringLiteral("commonissued"), QStringLiteral("FLOAT")},
        {QStringLiteral("perc_inside_owner"), QStringLiteral("FLOAT")},
        {QStringLiteral("instowner"), QStringLiteral("FLOAT")},
        {QStringLiteral("totaldebt"), QStringLiteral("FLOAT")},
        {QStringLiteral("full_dil_shares"), QStringLiteral("FLOAT")},
        {QStringLiteral("weekhigh52"), QStringLiteral("FLOAT")},
        {QStringLiteral("weeklow52"), QStringLiteral("FLOAT")},
        {QStringLiteral("currentdiv"), QStringLiteral("FLOAT")},
        {QStringLiteral("exchange"), QStringLiteral("VARCHAR(50)")},
        {QStringLiteral("industry"), QStringLiteral("VARCHAR(28)")},
        {QStringLiteral("reference"), QStringLiteral("VARCHAR(10)")},
        {QStringLiteral("currentpricedate"), QStringLiteral("REAL")},
        {QStringLiteral("wizquestion1"), QStringLiteral("SMALLINT")},
        {QStringLiteral("wizquestion2"), QStringLiteral("SMALLINT")},
        {QStringLiteral("wizquestion3"), QStringLiteral("SMALLINT")},
        {QStringLiteral("wizquestion4"), QStringLiteral("SMALLINT")},
        {QStringLiteral("wizquestion5"), QStringLiteral("SMALLINT")},
        {QStringLiteral("wizothergrowth"), QStringLiteral("FLOAT")},
        {QStringLiteral("wizotherpe"), QStringLiteral("FLOAT")},
    };
    if (table.toUpper() != QLatin1String("COMPANY"))
        return true;
    const QString type = types.value(column.toLower());
    if (type.isEmpty()) {
        // A step whose column is not made must not be marked as done.
        if (error)
            *error = QSqlError(QStringLiteral("No column type is known for %1.").arg(column), QString(),
                               QSqlError::StatementError);
        return false;
    }
    return run(theDatabase(), QStringLiteral("ALTER TABLE company ADD COLUMN %1 %2").arg(column, type), error);
}

bool clsLibMgr::backupBeforeUpgrade(QSqlError *error, QString *copy)
{
    // A dated copy beside the file, made by SQLite itself from the open
    // connection; a name already taken gets a counter, never overwritten.
    const QFileInfo info(m_path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('-');
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QDateTime when = Clock::now();
    int n = 1;
    QString target = TempNames::dated(stem, when, n, suffix);
    while (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        target = TempNames::dated(stem, when, ++n, suffix);

    *copy = target;
    return compactedCopy(theDatabase(), target, error);
}

void clsLibMgr::tidyDatedCopies() const
{
    const QFileInfo info(m_path);
    const QString ending = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString copies = TempNames::datedPattern(info.completeBaseName() + QLatin1Char('-'), ending);
    const QRegularExpression copy(QRegularExpression::anchoredPattern(copies));
    const QRegularExpression partly(QRegularExpression::anchoredPattern(TempNames::partPattern(copies)));
    QDir folder = info.absoluteDir();
    const QDir::Filters files = QDir::Files | QDir::Hidden | QDir::System;
    for (const QString &name : folder.entryList(files)) {
        // What a copy stopped half way left (a program killed during an
        // upgrade): nothing of it is a copy, and it would pass for one.
        if (partly.match(name).hasMatch())
            folder.remove(name);
        // Copies an earlier version left readable by all.
        else if (copy.match(name).hasMatch())
            AppPaths::makeOwnerOnly(folder.filePath(name));
    }
}

void clsLibMgr::makeOwnerOnly(const QString &database)
{
    for (const char *beside : {"", "-journal", "-wal", "-shm"})
        AppPaths::makeOwnerOnly(database + QLatin1String(beside));
}

bool clsLibMgr::compactedCopy(QSqlDatabase db, const QString &target, QSqlError *error)
{
    const QString part = TempNames::part(target);
    const auto fileError = [&](int cause) {
        *error = QSqlError(QString(), FileFault::couldNotBeWritten(target, cause), QSqlError::UnknownError,
                           QString::number(cause));
        return false;
    };
    if (const int made = AtomicFile::makeEmpty(part))
        return fileError(made);
    // The engine fills the empty file and keeps its mode.
    QSqlQuery q(db);
    bool ok = q.prepare(QStringLiteral("VACUUM INTO ?"));
    if (ok) {
        q.addBindValue(part);
        ok = q.exec();
    }
    if (!ok)
        *error = q.lastError();
    const int placed = ok ? AtomicFile::putInPlace(part, target) : 0;
    QFile::remove(TempNames::journal(part));
    if (ok && placed == 0)
        return true;
    QFile::remove(part);
    return ok ? fileError(placed) : false;
}

void clsLibMgr::readColumnSizes()
{
    static const QRegularExpression size(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    m_sizes.clear();
    QSqlQuery q(theDatabase());
    if (!q.exec(QStringLiteral("PRAGMA table_info(company)")))
        return;
    while (q.next()) {
        const auto m = size.match(q.value(2).toString());
        if (m.hasMatch())
            m_sizes.insert(q.value(1).toString().toLower(), m.captured(1).toInt());
    }
}
