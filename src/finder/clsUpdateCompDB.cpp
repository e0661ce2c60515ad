/*
 * Runs the finder database's online update as one guarded pass. A check first compares the
 * announced version with the database's first DBVersion row; when it is newer, the archive is
 * fetched, the log is taken out of it, and the log is applied line by line. While the log is
 * applied, members hold the run's state: the open database, the prepared Statements, the open
 * section transaction with its version text, the last database error and an industry id cache. All
 * of these are dropped when applyUpdateLog ends. Progress goes both to m_log and to the log
 * window, with event pumps in between so the window repaints.
 */
#include "clsUpdateCompDB.h"

#include "AppPaths.h"
#include "BlockingWork.h"
#include "CollectorKeys.h"
#include "CompanyDatabase.h"
#include "CompanyLogRecord.h"
#include "FinderWindows.h"
#include "LibTransaction.h"
#include "Notifier.h"
#include "SettingsKeys.h"
#include "UpdateArchive.h"
#include "VbMath.h"
#include "clsCollector.h"
#include "clsCompanyDBMgr.h"
#include "clsHTTP.h"
#include "clsWebResourceMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace
{

// Set and cleared only by RunFlag for the span of UpdateCompanyDB; isRunning reads it, and
// UpdateCompanyDB reads it to refuse a second run.
bool g_running = false;

const QString kCrLf = QStringLiteral("\r\n");
const QString kIni = QLatin1String(SettingsKeys::FinderUpdateFile);
const QString kZip = QStringLiteral("Company.zip");
const QString kLog = QStringLiteral("company.log");
// The SQL compares industries by substr(Industry, 1, 25), so cache keys, lookups, stored
// industries and name words are all cut to this length.
constexpr int kWordLength = 25;
// The shortest gap between pumps asked for with onlyNowAndThen, so a long run of additions does
// not pump on every line.
constexpr int kPumpEveryMs = 50;

// Scope guard: the flag falls back on every return path of UpdateCompanyDB, the early aborts
// included.
class RunFlag
{
  public:
    RunFlag() { g_running = true; }
    ~RunFlag() { g_running = false; }
    RunFlag(const RunFlag &) = delete;
    RunFlag &operator=(const RunFlag &) = delete;
};

// Prefers the driver's own message and falls back to the combined text when the driver gave none.
QString errorText(const QSqlError &e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// The first row's version; a table without a row, or a row without a
// number, reads 0.
double readVersion(QSqlQuery &q)
{
    double v = 0;
    if (q.exec() && q.next())
        v = q.value(0).toDouble();
    // Frees the driver's result so the same prepared query can be executed again.
    q.finish();
    return v;
}

// Taking the lowest rowid reads the same row that setVersion writes (the min(rowid) row), so the
// version read back is the one stored.
const char kReadVersion[] = "SELECT dbversion FROM DBVersion ORDER BY rowid LIMIT 1";

} // namespace

// The update's statements, prepared once per run; every outside value is bound.
struct clsUpdateCompDB::Statements {
    explicit Statements(const QSqlDatabase &db)
        : readVersion(db), setVersion(db), addVersion(db), findIndustry(db), addIndustry(db), addCompany(db),
          addWord(db), deleteWords(db), deleteCompanies(db)
    {
        // findIndustry takes the lowest id when several stored industries share their first 25
        // characters regardless of case.
        const std::pair<QSqlQuery *, const char *> all[] = {
            {&readVersion, kReadVersion},
            {&setVersion, "UPDATE DBVersion SET dbversion = ? WHERE rowid = (SELECT min(rowid) FROM DBVersion)"},
            {&addVersion, "INSERT INTO DBVersion (dbversion) VALUES (?)"},
            {&findIndustry, "SELECT id FROM Industries WHERE substr(Industry, 1, 25) = ? COLLATE NOCASE "
                            "ORDER BY id LIMIT 1"},
            {&addIndustry, "INSERT INTO Industries (Industry) VALUES (?)"},
            {&addCompany, "INSERT INTO Company (company, Ticker, Exchange, IndustryId) VALUES (?, ?, ?, ?)"},
            {&addWord, "INSERT INTO LineWords (LineID, Word) VALUES (?, ?)"},
            {&deleteWords, "DELETE FROM LineWords WHERE LineID IN (SELECT CompanyID FROM Company WHERE Ticker = ?)"},
            {&deleteCompanies, "DELETE FROM Company WHERE Ticker = ?"},
        };
        // Statements are prepared in order, and the first failure stops the loop with its message
        // in error, leaving the later ones unprepared; so error must be checked before any
        // statement is used.
        for (const auto &[q, sql] : all) {
            if (!q->prepare(QLatin1String(sql))) {
                error = errorText(q->lastError());
                return;
            }
        }
    }

    // Bound by position before each exec and reused for every record of the run.
    QSqlQuery readVersion, setVersion, addVersion, findIndustry, addIndustry, addCompany, addWord, deleteWords,
        deleteCompanies;
    QString error; // empty when every statement was prepared
};

clsUpdateCompDB::clsUpdateCompDB() = default;

// Ends an open section before the statements that ran in it; both go before m_db, which is
// released with the other members.
clsUpdateCompDB::~clsUpdateCompDB()
{
    m_section.reset();
    m_sql.reset();
}

bool clsUpdateCompDB::isRunning()
{
    return g_running;
}

bool clsUpdateCompDB::UpdateCompanyDB()
{
    // A call made while a run is under way, including one reached through an event pumped by
    // letMessagesThrough, returns false at once and leaves that run alone.
    if (g_running)
        return false;
    const RunFlag running;
    // A close of the main window at any time of the run, even while the log of
    // a completed run waits for Close, makes the program end: the run stops
    // at its next step, and a log that waits is dismissed with the program.
    const BlockingWork::EndListener ending;
    // The program's other windows stay still until the run has ended; its own
    // windows (the log, a restore's prompts) work.
    std::optional<BlockingWork> busy(std::in_place);
    // A check that found no connection, could not fetch the announcement or could not open the
    // database leaves m_checkFailed set and so returns false; any other check with nothing newer
    // counts as up to date and returns true.
    if (!isUpdateAvailable()) {
        // Released before the message box, so the box is shown without the program's windows being
        // held still.
        busy.reset();
        // No log is open yet to say it.
        if (!m_fileProblem.isEmpty())
            Msg::box(m_fileProblem + QStringLiteral(". The Company Finder database was not brought up to date."));
        return !m_checkFailed;
    }

    FinderWindows *windows = FinderWindows::installed();
    m_form = windows ? windows->newUpdateLog() : nullptr;
    // A raw pointer kept apart from m_form, so form() still reaches a window left open after
    // endAborted has released ownership; m_shown turns null once that window is gone.
    m_shownForm = m_form.get();
    m_shown = m_form ? m_form->lifetime() : nullptr;
    // Each run's log starts empty, so logText covers only this run.
    m_log.clear();
    appendText(QStringLiteral("Beginning The Update Process") + kCrLf +
               QStringLiteral("Getting Company update from the web...") + kCrLf);
    if (m_form)
        m_form->showRunning();
    // Lets the window show before the download begins.
    letMessagesThrough();

    if (!downloadUpdate()) {
        appendLog(QStringLiteral("Could not Download the Update File..."));
        if (!m_fileProblem.isEmpty())
            appendLog(m_fileProblem + QLatin1Char('.'));
        appendText(QStringLiteral("Update ABORTED!"));
        endAborted();
        return false;
    }
    appendLog(QStringLiteral("Unzipping the Update File..."));
    letMessagesThrough();
    if (!unzipUpdate()) {
        appendText(QStringLiteral("Could not Unzip the Update File...") + kCrLf + QStringLiteral("Update ABORTED!"));
        endAborted();
        return false;
    }
    letMessagesThrough();
    appendLog(QStringLiteral("Processing the updates..."));
    letMessagesThrough();
    // A close of the main window during the unzip is caught here, before any database work starts.
    if (BlockingWork::programEnding() || !applyUpdateLog()) {
        appendText(QStringLiteral("Update ABORTED!"));
        endAborted();
        return false;
    }
    appendLog(QStringLiteral("Company Update Processing Completed!"));
    letMessagesThrough();
    busy.reset(); // the modal log keeps the rest still from here, with the arrow
    // Closed meanwhile: the log goes with the program instead of waiting.
    if (m_form && !BlockingWork::programEnding())
        m_form->showCompleted();
    // Destroys the log window of a completed run once showCompleted has returned.
    m_form.reset();
    return true;
}

// Gives up ownership of an aborted run's window, so the window outlives this run; form() can still
// reach it through m_shownForm while m_shown holds.
void clsUpdateCompDB::endAborted()
{
    letMessagesThrough();
    // It stays open, modeless, until the user closes it.
    if (m_form)
        m_form.release()->leaveOpen();
}

void clsUpdateCompDB::appendLog(const QString &line)
{
    appendText(line + kCrLf);
}

// m_log and the window get the same text, so logText matches what the window shows.
void clsUpdateCompDB::appendText(const QString &text)
{
    m_log += text;
    if (m_form)
        m_form->appendLogText(text);
}

// Example: with onlyNowAndThen, a call 30 ms after the last pump returns at once, and one 50 ms or
// later pumps and restarts the timer; the very first call always pumps, because the timer is not
// yet valid.
void clsUpdateCompDB::letMessagesThrough(bool onlyNowAndThen)
{
    if (onlyNowAndThen && m_sincePump.isValid() && m_sincePump.elapsed() < kPumpEveryMs)
        return;
    // The log repaints; the run's BlockingWork keeps input from the rest of
    // the program, so nobody starts a second run or a find meanwhile.
    QCoreApplication::processEvents();
    m_sincePump.start();
}

QString clsUpdateCompDB::updateUrl(const QString &file) const
{
    return QStringLiteral("http://") + theWebResourceMgr->tessalyDNS() + QStringLiteral("/updates/ZAVO/companydb/") +
           file;
}

// Only the directory's names are lowered, so callers must pass their names in lower case; hidden
// and system entries are matched too.
void clsUpdateCompDB::removeUpdateFiles(const QStringList &lowerNames)
{
    // Names compare without regard to letter case; a planted link goes, its
    // target stays.
    QDir dir(AppPaths::dataDir());
    for (const QString &name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden))
        if (lowerNames.contains(name.toLower()))
            dir.remove(name);
}

bool clsUpdateCompDB::isUpdateAvailable()
{
    // Every result member is reset first, so a check that fails early never leaves values from an
    // earlier check.
    m_announced.reset();
    m_checkFailed = true;
    m_fileProblem.clear();
    m_databaseUnusable = false;
    if (!theWebResourceMgr || !theWebResourceMgr->isConnected())
        return false;
    // Nothing of an earlier run is ever read as fresh.
    removeUpdateFiles({kIni.toLower(), kZip.toLower(), kLog});
    const QString ini = AppPaths::file(kIni);
    if (!theWebResourceMgr->requestFileFromURL(updateUrl(QStringLiteral("company.ini")), ini, kAnnouncementBounds)) {
        m_fileProblem = theWebResourceMgr->http().fileProblem();
        return false;
    }

    clsCompanyDBMgr mgr;
    if (!mgr.OpenCompanyDB()->itemIsTrue(CollectorKeys::Result)) {
        m_databaseUnusable = true;
        return false;
    }
    // From here the check counts as made. A version query that cannot be prepared leaves current
    // at 0, so any positive announced version then counts as newer.
    m_checkFailed = false;
    QSqlQuery q(mgr.theDatabase()->db());
    double current = 0;
    if (q.prepare(QLatin1String(kReadVersion)))
        current = readVersion(q);
    // Example: announced 3.2 over a database at 3.1 returns true; an announced 3.1, or a version
    // that cannot be read (nullopt), returns false.
    m_announced = CompanyLogRecord::versionNumber(SettingsKeys::text(SettingsKeys::FinderVersion));
    return m_announced && *m_announced > current;
}

bool clsUpdateCompDB::downloadUpdate()
{
    m_fileProblem.clear();
    if (!theWebResourceMgr || !theWebResourceMgr->isConnected())
        return false;
    // Clears an earlier archive and log, but not the announcement just fetched.
    removeUpdateFiles({kZip.toLower(), kLog});
    if (theWebResourceMgr->requestFileFromURL(updateUrl(QStringLiteral("company.zip")), AppPaths::file(kZip),
                                              kArchiveBounds))
        return true;
    m_fileProblem = theWebResourceMgr->http().fileProblem();
    return false;
}

bool clsUpdateCompDB::unzipUpdate()
{
    const UpdateArchive::Result r = UpdateArchive::extractLog(AppPaths::file(kZip), AppPaths::file(kLog));
    // The archive's own messages go to the log before the success line.
    for (const QString &line : r.lines)
        appendLog(line);
    if (r.ok)
        appendLog(QStringLiteral("Files unzipped successfully..."));
    return r.ok;
}

bool clsUpdateCompDB::applyUpdateLog()
{
    clsCompanyDBMgr mgr;
    if (!mgr.OpenCompanyDB()->itemIsTrue(CollectorKeys::Result)) {
        appendLog(QStringLiteral("The finder database could not be opened."));
        return false;
    }
    QString why;
    // A missing backup is only logged; the update goes on without it.
    if (!mgr.BackupDatabase(&why))
        appendLog(QStringLiteral("No backup copy of the finder database was made: ") + why + QLatin1Char('.'));
    m_db = mgr.theDatabase();
    if (!m_db || !m_db->isOpen()) {
        appendLog(QStringLiteral("The finder database could not be opened."));
        m_db.reset();
        return false;
    }
    // The statements are tied to this run's connection and must go before m_db does.
    m_sql = std::make_unique<Statements>(m_db->db());
    bool ok = m_sql->error.isEmpty();
    if (!ok)
        appendLog(QStringLiteral("The finder database cannot take the update: ") + m_sql->error + QLatin1Char('.'));

    QFile file(AppPaths::file(kLog));
    if (ok && file.open(QIODevice::ReadOnly)) { // a missing log is an empty one
        // False until a Version record newer than the database; any deletion or addition before
        // that, or inside a section that is not newer, is skipped.
        bool applying = false;
        int lineNo = 0;
        while (ok && !file.atEnd()) {
            // A close of the main window stops the run here, as a line that
            // cannot be applied does: the section in work is undone.
            if (BlockingWork::programEnding()) {
                // A line number of 0 logs no line, only the undoing of the open section.
                ok = stopAt(0, QString());
                break;
            }
            QByteArray line = file.readLine();
            ++lineNo;
            // Cuts LF and then CR, so LF and CR LF files parse the same.
            if (line.endsWith('\n'))
                line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            const CompanyLogRecord r = CompanyLogRecord::parse(line);
            switch (r.kind) {
            case CompanyLogRecord::Kind::Version: {
                // The previous section is committed before the next version is looked at, so each
                // version's changes are saved on their own; a failed commit ends the run and keeps
                // the sections saved before it.
                ok = endSection();
                if (!ok)
                    break;
                appendLog(QStringLiteral("Checking Version Information..."));
                letMessagesThrough();
                if (!r.problem.isEmpty()) {
                    ok = stopAt(lineNo, r.problem);
                    break;
                }
                const std::optional<bool> newer = applyVersionRecord(r);
                if (!newer) {
                    ok = stopAt(lineNo, m_engineError);
                    break;
                }
                // A version that is not newer leaves no transaction open, and its records are
                // skipped.
                applying = *newer;
                if (applying)
                    appendLog(QStringLiteral("Updating Database to Version ") + r.versionText);
                break;
            }
            case CompanyLogRecord::Kind::Deletion:
                appendLog(QStringLiteral("Processing Deletions..."));
                letMessagesThrough();
                // The record's own problem is reported ahead of a database error; the two progress
                // lines are logged even when the section is skipped.
                if (applying && !applyDeletionRecord(r)) {
                    ok = stopAt(lineNo, r.problem.isEmpty() ? m_engineError : r.problem);
                    break;
                }
                appendLog(QStringLiteral("Processing Additions"));
                break;
            case CompanyLogRecord::Kind::Addition:
                // Pumps at most once per kPumpEveryMs, because additions make up most of the
                // lines.
                letMessagesThrough(true);
                if (applying && !applyAdditionRecord(r))
                    ok = stopAt(lineNo, r.problem.isEmpty() ? m_engineError : r.problem);
                break;
            case CompanyLogRecord::Kind::Other:
                break;
            }
        }
        // Checked only when no record stopped the run; a read error undoes the section in work,
        // exactly as a bad line does.
        if (ok && file.error() != QFileDevice::NoError) {
            appendLog(QStringLiteral("company.log could not be read to its end: ") + file.errorString() +
                      QLatin1Char('.'));
            ok = stopAt(0, QString());
        }
        // The last section is committed only when every line was applied.
        ok = ok && endSection();
    }
    // Runs before m_sql is reset, because databaseVersion needs the readVersion statement; it
    // reports even after a stopped run.
    reportVersionShortfall();
    // Ids cached this run can belong to inserts that were rolled back, so the cache does not
    // outlive the run.
    m_industries.clear();
    m_section.reset();
    m_sql.reset();
    m_db.reset();
    return ok;
}

std::optional<bool> clsUpdateCompDB::applyVersionRecord(const CompanyLogRecord &r)
{
    // The version and the section's records land together, or none of them.
    auto section = std::make_unique<LibTransaction>(m_db->db());
    if (!section->active()) {
        fail(section->error());
        return std::nullopt;
    }
    // Example: a database at 3.1 skips a 3.1 record and applies a 3.2 record.
    if (!(*r.version > databaseVersion()))
        return false;
    m_sql->setVersion.bindValue(0, *r.version);
    if (!m_sql->setVersion.exec()) {
        fail(m_sql->setVersion.lastError());
        return std::nullopt;
    }
    // Zero rows means DBVersion has no row yet, so the version is inserted as its first row.
    if (m_sql->setVersion.numRowsAffected() == 0) {
        m_sql->addVersion.bindValue(0, *r.version);
        if (!m_sql->addVersion.exec()) {
            fail(m_sql->addVersion.lastError());
            return std::nullopt;
        }
    }
    // Kept only once the version is written; from here, endSection commits it and stopAt rolls it
    // back.
    m_section = std::move(section);
    m_sectionVersion = r.versionText;
    return true;
}

bool clsUpdateCompDB::applyDeletionRecord(const CompanyLogRecord &r)
{
    if (!r.problem.isEmpty())
        return false;
    // The name words go first, while their companies still say which they are.
    for (const QString &ticker : r.tickers) {
        m_sql->deleteWords.bindValue(0, ticker);
        if (!m_sql->deleteWords.exec())
            return fail(m_sql->deleteWords.lastError());
        m_sql->deleteCompanies.bindValue(0, ticker);
        if (!m_sql->deleteCompanies.exec())
            return fail(m_sql->deleteCompanies.lastError());
    }
    return true;
}

bool clsUpdateCompDB::applyAdditionRecord(const CompanyLogRecord &r)
{
    if (!r.problem.isEmpty())
        return false;
    const std::optional<qint64> industry = getIndustryId(r.industry);
    if (!industry)
        return false;
    QSqlQuery &add = m_sql->addCompany;
    add.bindValue(0, r.name);
    add.bindValue(1, r.ticker);
    add.bindValue(2, r.exchange);
    add.bindValue(3, *industry);
    if (!add.exec())
        return fail(add.lastError());
    // The new company's rowid links its name words.
    return addLineWords(add.lastInsertId().toLongLong(), r.name);
}

std::optional<qint64> clsUpdateCompDB::getIndustryId(const QString &industry)
{
    // Stored industries keep 25 characters, so 25 characters are compared.
    const QString key = industry.left(kWordLength);
    // Letter case folded as the database compares (ASCII letters only). The
    // run is the database's only writer, and a section undone ends the run.
    QString folded = key;
    for (QChar &c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    if (const auto known = m_industries.constFind(folded); known != m_industries.constEnd())
        return *known;
    const std::optional<qint64> id = lookUpIndustry(key);
    if (id)
        m_industries.insert(folded, *id);
    return id;
}

// Returns the stored id when one matches; otherwise it inserts the 25-character key, so new
// industries are stored already cut.
std::optional<qint64> clsUpdateCompDB::lookUpIndustry(const QString &key)
{
    QSqlQuery &find = m_sql->findIndustry;
    find.bindValue(0, key);
    if (!find.exec()) {
        fail(find.lastError());
        return std::nullopt;
    }
    if (find.next()) {
        const qint64 id = find.value(0).toLongLong();
        // Finished before returning, so the statement can be executed for the next industry.
        find.finish();
        return id;
    }
    find.finish();
    QSqlQuery &add = m_sql->addIndustry;
    add.bindValue(0, key);
    if (!add.exec()) {
        fail(add.lastError());
        return std::nullopt;
    }
    return add.lastInsertId().toLongLong();
}

bool clsUpdateCompDB::addLineWords(qint64 companyId, const QString &name)
{
    return addNameWords(companyId, name);
}

// Example: "  Acme   Widgets Inc. " gives three rows: "Acme", "Widgets" and "Inc.". The first word
// that fails stops the loop, and words already added stay in the open section.
bool clsUpdateCompDB::addNameWords(qint64 companyId, const QString &name)
{
    // Words are what blanks separate, however many; case and punctuation stay.
    for (const QString &word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!addLineWord(companyId, word))
            return false;
    return true;
}

bool clsUpdateCompDB::addLineWord(qint64 companyId, const QString &word)
{
    QSqlQuery &add = m_sql->addWord;
    add.bindValue(0, companyId);
    add.bindValue(1, word.left(kWordLength));
    // fail runs only when exec fails, and its false becomes the result.
    return add.exec() || fail(add.lastError());
}

// Always returns false so that callers can return it directly; the text is kept for stopAt.
bool clsUpdateCompDB::fail(const QSqlError &error)
{
    m_engineError = QStringLiteral("the database refused it (") + errorText(error) + QLatin1Char(')');
    return false;
}

bool clsUpdateCompDB::endSection()
{
    // With no section open there is nothing to save.
    if (!m_section)
        return true;
    // Moved out first, so m_section is empty whatever commit returns.
    std::unique_ptr<LibTransaction> section = std::move(m_section);
    if (section->commit())
        return true;
    appendLog(QStringLiteral("The changes for version ") + m_sectionVersion +
              QStringLiteral(" could not be saved and were undone: ") + errorText(section->error()) + QLatin1Char('.'));
    return false;
}

// Always returns false, so callers assign it to ok; a line number of 0 skips the line message.
bool clsUpdateCompDB::stopAt(int lineNo, const QString &why)
{
    if (lineNo > 0)
        appendLog(QStringLiteral("Line %1 was not applied: %2.").arg(lineNo).arg(why));
    if (m_section) {
        m_section->rollback();
        m_section.reset();
        appendLog(QStringLiteral("The changes for version ") + m_sectionVersion + QStringLiteral(" were undone."));
    }
    return false;
}

// Uses the prepared statement, so it works only while m_sql exists; the query is reached through
// the pointer, which lets a const method execute it.
double clsUpdateCompDB::databaseVersion() const
{
    return readVersion(m_sql->readVersion);
}

void clsUpdateCompDB::reportVersionShortfall()
{
    // Silent when nothing was announced or the statements were never made.
    if (!m_announced || !m_sql)
        return;
    const double now = databaseVersion();
    if (now < *m_announced)
        appendLog(QStringLiteral("The finder database is at version %1, below the announced version %2.")
                      .arg(Vb::numberToText(now), Vb::numberToText(*m_announced)));
}
