#include "clsCompanyDBMgr.h"

#include "AppPaths.h"
#include "CollectorKeys.h"
#include "CompanyDatabase.h"
#include "FinderWindows.h"
#include "LibTransaction.h"
#include "Module1.h"
#include "Notifier.h"
#include "clsCollector.h"
#include "clsLibMgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QtDebug>
#include <filesystem>
#include <system_error>

namespace
{

QString g_seedPath = QStringLiteral(":/seeds/Company.sql");
std::function<QStringList()> g_volumeRoots;
std::function<QDateTime()> g_clock;

const QString kFileName = QStringLiteral("Company.mdb");
const QString kErrorSource = QStringLiteral("Quarrin.clsCompanyDBMgr");

QStringList systemVolumeRoots()
{
    QStringList roots;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            roots << v.rootPath();
    return roots;
}

QString canonicalFolder(const QString &folder)
{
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

// A name in CompDB that no backup has taken yet.
QString freeBackupName(const QString &folder, const QDateTime &when)
{
    const QString stem = folder + QLatin1Char('/') + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem + QStringLiteral("db.mdb");
    for (int n = 2; QFileInfo::exists(target) || QFileInfo::exists(target + QStringLiteral(".part")); ++n)
        target = stem + QStringLiteral("-%1db.mdb").arg(n);
    return target;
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
    bool ok = openFinderDatabaseFile(databasePath()) && validateFinderDatabase();
    if (ok)
        adoptDatabase();
    else
        ok = recoverOrEnd();
    answer->setItem(CollectorKeys::Result, ok);
    if (ok)
        answer->setObject(CollectorKeys::Database, m_open);
    return answer;
}

bool clsCompanyDBMgr::openFinderDatabaseFile(const QString &path)
{
    // A missing file is the state of a new installation, not a damage: the
    // empty database the program carries takes its place without a word.
    if (!Module1::fileExists(path) && !installSeed(path))
        return false;
    QSqlError error;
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
    return checkFinderTables() && upgradeFinderSchema();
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

void clsCompanyDBMgr::adoptDatabase()
{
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
        if (answer != 1)
            continue;
        m_attemptError.reset();
        if (getNewLibFromCD())
            return true;
        if (m_attemptError)
            Msg::box(QStringLiteral("Error has occurred") + m_attemptError->description + QLatin1Char(' ') +
                     QString::number(m_attemptError->number) + QLatin1Char(' ') + m_attemptError->source);
    }
}

bool clsCompanyDBMgr::getNewLibFromCD()
{
    FinderWindows *windows = FinderWindows::installed();
    std::unique_ptr<FinderQuestion> prompt = windows ? windows->mediaQuestion() : nullptr;
    QString copy = findDatabaseOnDrives();
    bool ok = false;
    if (!copy.isEmpty()) {
        ok = openAndCheck(copy);
    } else if (!m_attemptError && prompt) {
        QString text = QStringLiteral(
            "The process needs your Quarrin CD.  Please insert your CD and click OK.  Otherwise, please click Cancel");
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
    const QString own = canonicalFolder(AppPaths::dataDir());
    const QStringList roots = g_volumeRoots ? g_volumeRoots() : systemVolumeRoots();
    for (const QString &root : roots) {
        const QString source = QDir(root).filePath(kFileName);
        if (!Module1::fileExists(source) || canonicalFolder(root) == own)
            continue;
        return copyDatabaseFromDrive(source);
    }
    return copyProgramsOwnDatabase();
}

QString clsCompanyDBMgr::copyDatabaseFromDrive(const QString &source)
{
    // Copied beside the target first, so that a failed copy leaves the file
    // that was there.
    const QString target = databasePath();
    const QString copy = target + QStringLiteral(".restore");
    QFile::remove(copy);
    QFile from(source);
    if (!from.copy(copy)) {
        m_attemptError = AttemptError{from.errorString(), static_cast<int>(from.error()), kErrorSource};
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
    const QString copy = target + QStringLiteral(".restore");
    if (g_seedPath.isEmpty())
        return QString();
    QFile::remove(copy);
    if (!installSeed(copy)) {
        m_attemptError = AttemptError{QStringLiteral("The program's copy of the database could not be made as ") + copy,
                                      static_cast<int>(QFileDevice::WriteError), kErrorSource};
        return QString();
    }
    return putInPlace(copy, target) ? target : QString();
}

bool clsCompanyDBMgr::putInPlace(const QString &copy, const QString &target)
{
    // Every connection to the old file closes first (the main window's name
    // completion keeps one), and its journal goes with it: a journal left
    // beside the new file would be played into it.
    releaseConnections();
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(target + QLatin1String(suffix));
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(copy).toStdString(), QFile::encodeName(target).toStdString(), ec);
    if (ec) {
        m_attemptError = AttemptError{QString::fromStdString(ec.message()), ec.value(), kErrorSource};
        QFile::remove(copy);
        return false;
    }
    return true;
}

void clsCompanyDBMgr::releaseConnections()
{
    CompanyDatabase::closeAllOn(databasePath());
    m_open.reset();
    m_accepted.reset();
    m_acceptedPath.clear();
}

bool clsCompanyDBMgr::BackupDatabase(QString *failure)
{
    QString why;
    bool made = false;
    if (!m_accepted || !m_accepted->isOpen()) {
        why = QStringLiteral("the database is not open");
    } else {
        const QString folder = AppPaths::file(QStringLiteral("CompDB"));
        QDir().mkpath(folder);
        const QString target = freeBackupName(folder, g_clock ? g_clock() : QDateTime::currentDateTime());
        // Compacted into a file of its own name only once it is whole.
        const QString part = target + QStringLiteral(".part");
        QSqlQuery q(m_accepted->db());
        made = q.prepare(QStringLiteral("VACUUM INTO ?"));
        if (made) {
            q.addBindValue(part);
            made = q.exec();
        }
        if (!made)
            why = q.lastError().text();
        else if (!(made = QFile::rename(part, target)))
            why = QStringLiteral("the copy could not be named ") + QFileInfo(target).fileName();
        if (!made)
            QFile::remove(part);
    }
    if (failure)
        *failure = why;

    if (m_accepted)
        m_accepted->close();
    OpenCompanyDB();
    return made;
}
