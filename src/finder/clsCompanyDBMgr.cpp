/*
 * Opens, checks and upgrades the finder's database file in the data folder, and replaces it when
 * it fails with a copy from a mounted volume or from the program's seed. OpenCompanyDB runs the
 * open, the table check and the schema upgrade; success adopts the connection, and failure leads
 * to the restore question unless a fault message has already been shown. A restore copies to a
 * temporary name beside the target, releases the connections, moves the old file into CompDB under
 * a dated name and renames the copy in. The seed path, volume roots and clock are file-scope
 * globals shared by every manager.
 */
#include "clsCompanyDBMgr.h"

#include "AppPaths.h"
#include "CollectorKeys.h"
#include "CompanyDatabase.h"
#include "FileFault.h"
#include "FinderWindows.h"
#include "LibTransaction.h"
#include "Module1.h"
#include "Notifier.h"
#include "TempNames.h"
#include "clsCollector.h"
#include "clsLibMgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QtDebug>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

namespace
{

// Process-wide, so setSeedPath affects every manager; an empty path turns off seeding both at the
// first open and in copyProgramsOwnDatabase.
QString g_seedPath = QStringLiteral(":/seeds/Company.sql");
// Both are empty by default, which falls back to the mounted volumes and the current time.
std::function<QStringList()> g_volumeRoots;
std::function<QDateTime()> g_clock;

const QString kFileName = QStringLiteral("Company.mdb");
const QString kErrorSource = QStringLiteral("Quarrin.clsCompanyDBMgr");

QStringList systemVolumeRoots()
{
    QStringList roots;
    // Volumes that are not ready, such as an empty drive, are skipped.
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            roots << v.rootPath();
    return roots;
}

QString canonicalFolder(const QString &folder)
{
    // canonicalFilePath is empty for a missing path, so the cleaned path takes its place and
    // comparisons still work.
    const QString c = QFileInfo(folder).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(folder) : c;
}

// Whether a schema listing (table_info, index_list) of the table names the
// item; the listing and the table are our own constants.
bool schemaLists(QSqlDatabase db, const char *pragma, const char *table, const QString &item)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("PRAGMA %1(%2)").arg(QLatin1String(pragma), QLatin1String(table))))
        while (q.next())
            if (q.value(1).toString().compare(item, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

// A dated name in CompDB that nothing has taken yet: the backups end in
// "db.mdb", the invalid files kept aside before a restore in "-invalid.mdb".
QString freeBackupName(const QString &folder, const QDateTime &when, const QString &ending)
{
    const QString stem = folder + QLatin1Char('/');
    // Counts up from 1 until neither the name nor TempNames::part of it exists; with runs 1 and 2
    // already taken, the third name is used.
    int n = 1;
    QString target = TempNames::dated(stem, when, n, ending);
    while (QFileInfo::exists(target) || QFileInfo::exists(TempNames::part(target)))
        target = TempNames::dated(stem, when, ++n, ending);
    return target;
}

QString backupFolder()
{
    return AppPaths::file(QStringLiteral("CompDB"));
}

// Makes CompDB when it is missing; the cause when it cannot be had.
QString makeBackupFolder()
{
    const QString folder = backupFolder();
    // Mode 0700 makes the folder owner-only; errno is read at once, before another call can change
    // it, and a directory that already exists counts as success.
    const int error = ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 ? 0 : errno;
    if (error == 0 || QFileInfo(folder).isDir())
        return QString();
    // EEXIST without a directory means that a file of that name stands in the folder's place.
    return error == EEXIST ? FileFault::inTheWay(QStringLiteral("CompDB")) : FileFault::cause(error);
}

QDateTime now()
{
    return g_clock ? g_clock() : QDateTime::currentDateTime();
}

std::error_code renameFile(const QString &from, const QString &to)
{
    std::error_code ec;
    // std::filesystem::rename reports failure through the error_code instead of throwing.
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), ec);
    return ec;
}

} // namespace

clsCompanyDBMgr::~clsCompanyDBMgr() = default;

QString clsCompanyDBMgr::databasePath()
{
    return AppPaths::file(kFileName);
}

void clsCompanyDBMgr::setSeedPath(const QString &path)
{
    g_seedPath = path;
}

bool clsCompanyDBMgr::installSeed(const QString &path)
{
    return clsLibMgr::installSeedFrom(g_seedPath, path);
}

void clsCompanyDBMgr::setVolumeRoots(std::function<QStringList()> roots)
{
    g_volumeRoots = std::move(roots);
}

void clsCompanyDBMgr::setClock(std::function<QDateTime()> clock)
{
    g_clock = std::move(clock);
}

std::shared_ptr<clsCollector> clsCompanyDBMgr::OpenCompanyDB()
{
    auto answer = std::make_shared<clsCollector>();
    // Reset on each call, so only a fault message from this attempt keeps the restore question
    // from being asked.
    m_faultTold = false;
    bool ok = openFinderDatabaseFile(databasePath()) && validateFinderDatabase();
    if (ok)
        adoptDatabase();
    else if (!m_faultTold) // a restore cannot mend what the data folder refuses
        ok = recoverOrEnd();
    answer->setItem(CollectorKeys::Result, ok);
    if (ok)
        answer->setObject(CollectorKeys::Database, m_open);
    return answer;
}

bool clsCompanyDBMgr::openFinderDatabaseFile(const QString &path)
{
    const QFileInfo info(path);
    // A directory under the file's name is reported once, and the report keeps OpenCompanyDB from
    // offering a restore.
    if (info.exists() && !info.isFile()) {
        tellFault(QStringLiteral("opened"), FileFault::cause(EISDIR));
        return false;
    }
    // A missing file is the state of a new installation, not a damage: the
    // empty database the program carries takes its place without a word.
    if (!info.exists()) {
        QString why;
        // Without a seed a missing file fails with no message, and the restore question follows.
        if (g_seedPath.isEmpty())
            return false;
        if (!clsLibMgr::installSeedFrom(g_seedPath, path, &why)) {
            tellFault(QStringLiteral("made"), why);
            return false;
        }
    }
    QSqlError error;
    // m_open is replaced even on failure, and is then null.
    m_open = CompanyDatabase::open(path, &error);
    if (!m_open) {
        Msg::box(QStringLiteral("An error occurred opening the Company Finder database.  ") +
                 clsLibMgr::engineErrorText(error, QStringLiteral(" ")));
        return false;
    }
    return true;
}

bool clsCompanyDBMgr::validateFinderDatabase()
{
    if (!checkFinderTables())
        return false;
    // Permissions are narrowed only after the tables check out, and before any upgrade step
    // writes.
    clsLibMgr::makeOwnerOnly(m_open->path());
    return upgradeFinderSchema();
}

bool clsCompanyDBMgr::checkFinderTables()
{
    // Names are our own constants, never outside text.
    for (const char *table : {"Company", "LineWords", "Industries", "DBVersion"}) {
        QSqlQuery q(m_open->db());
        if (!q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(QLatin1String(table))))
            return false;
    }
    return true;
}

bool clsCompanyDBMgr::upgradeFinderSchema()
{
    const QSqlDatabase db = m_open->db();
    bool ran = false;
    bool ok = true;
    QSqlError error;
    // Each upgrade is recognised by its trace in the schema rather than by a stored version, so a
    // step runs only while its column or index is absent.
    if (!schemaLists(db, "table_info", "DBVersion", QStringLiteral("dbversion"))) {
        // "4.0": the version as a decimal number; a row that had none reads 0.
        ran = true;
        ok = runSchemaStep({QStringLiteral("ALTER TABLE DBVersion ADD COLUMN dbversion REAL DEFAULT 0")}, &error);
    }
    if (ok && !schemaLists(db, "index_list", "Company", QStringLiteral("Ticker"))) {
        // "4.1": the finder's ticker ranges, and its name-word searches.
        ran = true;
        ok = runSchemaStep({QStringLiteral("CREATE INDEX Ticker ON Company (Ticker)"),
                            QStringLiteral("CREATE INDEX IF NOT EXISTS LineWords_Word ON LineWords (Word, LineID)"),
                            QStringLiteral("CREATE INDEX IF NOT EXISTS LineWords_LineID ON LineWords (LineID, Word)")},
                           &error);
    }
    // A required step that failed makes the file count as invalid, which leads OpenCompanyDB on to
    // the restore question.
    if (!ok) {
        Msg::box(QStringLiteral("An error occurred: ") + clsLibMgr::engineErrorText(error, QStringLiteral(" ,")));
        return false;
    }
    if (!schemaLists(db, "index_list", "Company", QStringLiteral("CompanyName"))) {
        // The indexes of the sorted searches: they only speed the finder up,
        // so the step is silent, and a file that refuses them is still used.
        QSqlError indexError;
        if (!runSchemaStep(
                {QStringLiteral("CREATE INDEX IF NOT EXISTS CompanyName ON Company (company)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS CompanyExchange ON Company (Exchange, company)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS CompanyIndustry ON Company (IndustryId, company)"),
                 QStringLiteral("CREATE INDEX IF NOT EXISTS IndustryName ON Industries (Industry)")},
                &indexError))
            qWarning().noquote()
                << QStringLiteral("The finder's sort indexes could not be made: %1").arg(indexError.text());
    }
    // The success message appears only when a required step ran, never for the optional indexes
    // alone.
    if (ran)
        Msg::box(QStringLiteral("Database was successfully updated!"));
    return true;
}

bool clsCompanyDBMgr::runSchemaStep(const QStringList &statements, QSqlError *error)
{
    // A step lands whole or not at all; the transaction rolls back when it
    // goes out of scope uncommitted.
    LibTransaction t(m_open->db());
    if (!t.active()) {
        *error = t.error();
        return false;
    }
    for (const QString &s : statements) {
        QSqlQuery q(m_open->db());
        if (!q.exec(s)) {
            *error = q.lastError();
            return false;
        }
    }
    if (!t.commit()) {
        *error = t.error();
        return false;
    }
    return true;
}

void clsCompanyDBMgr::tellFault(const QString &what, const QString &cause, const QString &after)
{
    // The flag makes OpenCompanyDB skip the restore question after this message.
    m_faultTold = true;
    Msg::box(QStringLiteral("The Company Finder database %1 could not be %2: %3.")
                 .arg(QDir::toNativeSeparators(databasePath()), what, cause) +
             after);
}

void clsCompanyDBMgr::adoptDatabase()
{
    // Adopting the same connection again does not close it; a different earlier one is closed
    // before it is replaced.
    if (m_accepted && m_accepted != m_open)
        m_accepted->close();
    m_accepted = m_open;
    m_acceptedPath = m_open->path();
}

bool clsCompanyDBMgr::recoverOrEnd()
{
    // Refusing the restore leaves the program running: a find without its
    // database must not cost the user an unsaved study.
    return askForNewDatabase();
}

bool clsCompanyDBMgr::askForNewDatabase()
{
    FinderWindows *windows = FinderWindows::installed();
    // Without windows no question can be asked, so the restore counts as refused.
    if (!windows)
        return false;
    const std::unique_ptr<FinderQuestion> prompt = windows->invalidDatabaseQuestion();
    for (;;) {
        const int answer = prompt->ask(QStringLiteral(
            "Your current Company Database is invalid.  Please place your Quarrin CD in your CD Drive and "
            "click Ok so a new database can be retrieved.  If you do not wish to use the new database "
            "please click cancel."));
        if (answer == 2)
            return false;
        // A window closed without an answer (0) asks again instead of counting as Cancel.
        if (answer != 1)
            continue;
        // Cleared before each attempt, so an earlier failure does not decide this round.
        m_attemptError.reset();
        if (getNewLibFromCD())
            return true;
        // Asking again cannot help while the data folder takes no copy.
        if (m_attemptError && m_attemptError->inDataFolder) {
            tellFault(QStringLiteral("replaced"), m_attemptError->description,
                      QStringLiteral(" The invalid file is left as it was."));
            return false;
        }
        // Any other failure is shown, and the question repeats.
        if (m_attemptError)
            Msg::box(QStringLiteral("Error has occurred") + m_attemptError->description + QLatin1Char(' ') +
                     QString::number(m_attemptError->number) + QLatin1Char(' ') + m_attemptError->source);
    }
}

bool clsCompanyDBMgr::getNewLibFromCD()
{
    FinderWindows *windows = FinderWindows::installed();
    // Made before the search, so one window serves every retry below.
    std::unique_ptr<FinderQuestion> prompt = windows ? windows->mediaQuestion() : nullptr;
    QString copy = findDatabaseOnDrives();
    bool ok = false;
    if (!copy.isEmpty()) {
        ok = openAndCheck(copy);
    } else if (!m_attemptError && prompt) {
        QString text = QStringLiteral(
            "The process needs your Quarrin CD.  Please insert your CD and click OK.  Otherwise, please click Cancel");
        // Loops while the user answers OK and no copy has passed the check; a failed copy breaks
        // out, and an empty search turns the text into the invalid-media warning.
        while (!ok && prompt->ask(text) == 1) {
            copy = findDatabaseOnDrives();
            if (m_attemptError)
                break;
            if (copy.isEmpty())
                text = QStringLiteral("The media you provided appears to be invalid.  Please re-insert valid media.");
            else
                ok = openAndCheck(copy);
        }
    }
    prompt.reset();
    if (ok)
        adoptDatabase();
    return ok;
}

bool clsCompanyDBMgr::openAndCheck(const QString &path)
{
    return openFinderDatabaseFile(path) && validateFinderDatabase();
}

QString clsCompanyDBMgr::findDatabaseOnDrives()
{
    // A volume whose root is the data folder itself is skipped, since its Company.mdb is the file
    // being replaced.
    const QString own = canonicalFolder(AppPaths::dataDir());
    const QStringList roots = g_volumeRoots ? g_volumeRoots() : systemVolumeRoots();
    for (const QString &root : roots) {
        const QString source = QDir(root).filePath(kFileName);
        if (!Module1::fileExists(source) || canonicalFolder(root) == own)
            continue;
        // The first volume that holds the file decides: a failed copy there returns empty without
        // trying later volumes or the seed.
        return copyDatabaseFromDrive(source);
    }
    // With no volume holding the file, the program's seed is the fallback.
    return copyProgramsOwnDatabase();
}

QString clsCompanyDBMgr::copyDatabaseFromDrive(const QString &source)
{
    // Copied beside the target first, so that a failed copy leaves the file
    // that was there.
    const QString target = databasePath();
    const QString copy = TempNames::restore(target);
    QFile from(source);
    // Opening first gives the QFile error and its code before any copy is made; that error is not
    // a folder error, so the asking goes on.
    if (!from.open(QIODevice::ReadOnly)) {
        m_attemptError = AttemptError{from.errorString(), static_cast<int>(from.error()), kErrorSource};
        return QString();
    }
    from.close();
    // A copy left from an earlier run is removed; if it is still there, something that cannot be
    // removed is in the way.
    QFile::remove(copy);
    if (QFileInfo::exists(copy)) {
        m_attemptError = folderError(FileFault::inTheWay(QFileInfo(copy).fileName()));
        return QString();
    }
    std::error_code ec;
    std::filesystem::copy_file(QFile::encodeName(source).toStdString(), QFile::encodeName(copy).toStdString(), ec);
    if (ec) {
        m_attemptError = folderError(FileFault::cause(ec));
        // A partial copy is removed, so the next attempt does not meet it.
        QFile::remove(copy);
        return QString();
    }
    // Media are often read-only; the update must be able to write the copy.
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return putInPlace(copy, target) ? target : QString();
}

QString clsCompanyDBMgr::copyProgramsOwnDatabase()
{
    const QString target = databasePath();
    const QString copy = TempNames::restore(target);
    if (g_seedPath.isEmpty())
        return QString();
    QFile::remove(copy);
    QString why;
    if (!clsLibMgr::installSeedFrom(g_seedPath, copy, &why)) {
        m_attemptError = folderError(why);
        return QString();
    }
    return putInPlace(copy, target) ? target : QString();
}

bool clsCompanyDBMgr::putInPlace(const QString &copy, const QString &target)
{
    // Every connection to the old file closes first (the main window's name
    // completion keeps one), and the file is kept aside. Its journal goes: one
    // left beside the new file would be played into it.
    releaseConnections();
    QString keptAs;
    // Only a regular file is moved aside; if that fails, the copy is removed and the old file
    // stays where it was.
    if (QFileInfo(target).isFile() && !keepAside(target, &keptAs)) {
        QFile::remove(copy);
        return false;
    }
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(target + QLatin1String(suffix));
    // When the rename fails, the kept file is renamed back from CompDB, so the data folder keeps
    // its old database.
    if (const std::error_code ec = renameFile(copy, target)) {
        m_attemptError = folderError(FileFault::cause(ec));
        QFile::remove(copy);
        if (!keptAs.isEmpty())
            renameFile(keptAs, target);
        return false;
    }
    if (!keptAs.isEmpty())
        qInfo().noquote() << QStringLiteral("The invalid finder database was kept as %1").arg(keptAs);
    return true;
}

bool clsCompanyDBMgr::keepAside(const QString &target, QString *keptAs)
{
    if (const QString why = makeBackupFolder(); !why.isEmpty()) {
        m_attemptError = folderError(why);
        return false;
    }
    // The injectable clock decides the dated name, so tests get names they can predict.
    const QString aside = freeBackupName(backupFolder(), now(), QStringLiteral("-invalid.mdb"));
    if (const std::error_code ec = renameFile(target, aside)) {
        m_attemptError = folderError(FileFault::cause(ec));
        return false;
    }
    *keptAs = aside;
    return true;
}

clsCompanyDBMgr::AttemptError clsCompanyDBMgr::folderError(const QString &cause)
{
    // inDataFolder marks the error as one on which askForNewDatabase stops instead of asking
    // again; the number stays 0.
    return AttemptError{cause, 0, kErrorSource, true};
}

void clsCompanyDBMgr::releaseConnections()
{
    // Connections are closed through CompanyDatabase for the data folder's path, and this
    // manager's own handles are dropped with them.
    CompanyDatabase::closeAllOn(databasePath());
    m_open.reset();
    m_accepted.reset();
    m_acceptedPath.clear();
}

bool clsCompanyDBMgr::BackupDatabase(QString *failure)
{
    QString why;
    bool made = false;
    // A missing or closed database gives a reason and no copy, but the reopen below still runs.
    if (!m_accepted || !m_accepted->isOpen()) {
        why = QStringLiteral("the database is not open");
    } else {
        makeBackupFolder();
        const QString target = freeBackupName(backupFolder(), now(), QStringLiteral("db.mdb"));
        QSqlError error;
        made = clsLibMgr::compactedCopy(m_accepted->db(), target, &error);
        if (!made)
            why = error.text();
    }
    if (failure)
        *failure = why;

    // The connection closes before OpenCompanyDB runs again; that call replaces m_open and, when
    // it succeeds, m_accepted.
    if (m_accepted)
        m_accepted->close();
    OpenCompanyDB();
    return made;
}
