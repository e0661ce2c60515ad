/*
 * Shared fixtures for the finder tests: hooks that pin the database manager's volume search and
 * clock, a data-folder fixture built on them, and helpers that read, write and fill finder
 * database files through connections of their own. fillFinder installs the empty seed and then
 * inserts companies, industries and name words. finderDump reads all of it back as text, so two
 * states can be compared. execOn runs ad hoc statements. seedAsOnAFullDisk swaps in a seed that
 * fails on write, and resetFinderHooks, run in teardown, puts the real seed back.
 */
#include "FinderTest.h"

#include "clsCompanyDBMgr.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

void fixFinderHooks()
{
    // An empty list of roots leaves only the data folder to search, and the clock returns one
    // fixed moment, so backup names come out the same on every run.
    clsCompanyDBMgr::setVolumeRoots([] { return QStringList(); });
    clsCompanyDBMgr::setClock([] { return QDateTime(QDate(2024, 3, 5), QTime(14, 25, 1)); });
}

void resetFinderHooks()
{
    clsCompanyDBMgr::setVolumeRoots(nullptr);
    clsCompanyDBMgr::setClock(nullptr);
    // Restores the seed that seedAsOnAFullDisk may have replaced, so one test's broken seed never
    // reaches the next.
    clsCompanyDBMgr::setSeedPath(QStringLiteral(":/seeds/Company.sql"));
}

void FinderDirTest::SetUp()
{
    // The base fixture runs first so the data folder exists before the hooks are set; TearDown
    // undoes the two in the reverse order.
    DataDirTest::SetUp();
    fixFinderHooks();
}

void FinderDirTest::TearDown()
{
    resetFinderHooks();
    DataDirTest::TearDown();
}

void seedAsOnAFullDisk(const QString &folder)
{
    QFile real(QStringLiteral(":/seeds/Company.sql"));
    ASSERT_TRUE(real.open(QIODevice::ReadOnly));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/full-disk.sql");
    QFile seed(path);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    seed.write("PRAGMA max_page_count = 1;\n" + real.readAll());
    seed.close();
    clsCompanyDBMgr::setSeedPath(path);
}

QStringList shownTexts(const RecordingNotifier &notes)
{
    QStringList out;
    for (const auto &s : notes.shown)
        out << s.text;
    return out;
}

void FinderDirTest::writeFile(const QString &name, const QByteArray &bytes) const
{
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Comparing the byte count fails the test on a short write instead of leaving a truncated file
    // behind unnoticed.
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList FinderDirTest::dataFiles() const
{
    // The Hidden and System flags make dot files and other leftovers count too, so a test sees
    // every stray file; folders are left out.
    return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

namespace
{

template <typename F> void withConnection(const QString &path, F work)
{
    // Each call gets a fresh connection name, so repeated or nested uses never clash in Qt's
    // connection registry.
    static int count = 0;
    const QString name = QStringLiteral("finder-test-%1").arg(++count);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // If the file cannot be opened the work is skipped, and callers keep whatever result they
        // held before, such as execOn's false.
        if (db.open())
            work(db);
        db.close();
    }
    // The inner block has already destroyed the QSqlDatabase handle, which Qt requires before it
    // can remove the connection without a still-in-use warning.
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QString finderDump(const QString &path)
{
    QString out;
    withConnection(path, [&](QSqlDatabase db) {
        QSqlQuery q(db);
        // The inner subquery keeps each company's words in insertion order before they are joined
        // with '/', so sample company 1 dumps as "1 [ABC] [Abc Widgets Inc] [NYSE] [Steel]
        // Abc/Widgets/Inc"; the left join keeps a company whose industry is gone, with empty
        // brackets.
        q.exec(QStringLiteral(
            "SELECT c.CompanyID, c.Ticker, c.company, c.Exchange, i.Industry, "
            "(SELECT group_concat(Word, '/') FROM (SELECT Word FROM LineWords w WHERE w.LineID = c.CompanyID "
            "ORDER BY rowid)) FROM Company c LEFT JOIN Industries i ON i.id = c.IndustryId ORDER BY c.CompanyID"));
        while (q.next())
            out += QStringLiteral("%1 [%2] [%3] [%4] [%5] %6\n")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString());
        q.exec(QStringLiteral("SELECT id, Industry FROM Industries ORDER BY id"));
        while (q.next())
            out += QStringLiteral("industry %1 [%2]\n").arg(q.value(0).toString(), q.value(1).toString());
        q.exec(QStringLiteral("SELECT count(*) FROM LineWords WHERE LineID NOT IN (SELECT CompanyID FROM Company)"));
        // The orphan line appears only when words outlive their company, so dumps of sound
        // databases carry no such line.
        if (q.next() && q.value(0).toInt() > 0)
            out += QStringLiteral("orphan words %1\n").arg(q.value(0).toInt());
        q.exec(QStringLiteral("SELECT dbversion FROM DBVersion ORDER BY rowid"));
        while (q.next())
            out += QStringLiteral("version %1\n").arg(q.value(0).toString());
    });
    return out;
}

bool execOn(const QString &path, const QStringList &statements)
{
    // Stays false when the file cannot be opened, since the work then never runs.
    bool ok = false;
    withConnection(path, [&](QSqlDatabase db) {
        ok = true;
        for (const QString &s : statements) {
            QSqlQuery q(db);
            // A failing statement is reported but the rest still run; the result is false if any
            // one of them failed.
            if (!q.exec(s)) {
                ADD_FAILURE() << s.toStdString() << ": " << q.lastError().text().toStdString();
                ok = false;
            }
        }
    });
    return ok;
}

void fillFinder(const QString &path, const QList<FinderRow> &rows, const QStringList &extraIndustries)
{
    // The seed must be installed before the connection opens, or the inserts below find no tables.
    ASSERT_TRUE(clsCompanyDBMgr::installSeed(path));
    withConnection(path, [&](QSqlDatabase db) {
        QHash<QString, qint64> industries;
        // Caches each industry's id by name, so an industry is inserted only once, at its first
        // use, and ids follow the order of first appearance.
        auto industryId = [&](const QString &name) {
            if (!industries.contains(name)) {
                QSqlQuery q(db);
                q.prepare(QStringLiteral("INSERT INTO Industries (Industry) VALUES (?)"));
                q.addBindValue(name);
                EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
                industries.insert(name, q.lastInsertId().toLongLong());
            }
            return industries.value(name);
        };
        for (const FinderRow &r : rows) {
            QSqlQuery q(db);
            q.prepare(
                QStringLiteral("INSERT INTO Company (Ticker, company, Exchange, IndustryId) VALUES (?, ?, ?, ?)"));
            q.addBindValue(QString::fromUtf8(r.ticker));
            q.addBindValue(QString::fromUtf8(r.name));
            q.addBindValue(QString::fromUtf8(r.exchange));
            q.addBindValue(industryId(QString::fromUtf8(r.industry)));
            EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
            const qint64 id = q.lastInsertId().toLongLong();
            // Name words are split on single blanks with empty pieces dropped, then cut to 25
            // characters, so "  a  b" yields "a" and "b".
            for (const QString &word : QString::fromUtf8(r.name).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                QSqlQuery w(db);
                w.prepare(QStringLiteral("INSERT INTO LineWords (LineID, Word) VALUES (?, ?)"));
                w.addBindValue(id);
                w.addBindValue(word.left(25));
                EXPECT_TRUE(w.exec()) << w.lastError().text().toStdString();
            }
        }
        // Extra industries come after every company's industry, so they take the highest ids and
        // no company points at them.
        for (const QString &name : extraIndustries)
            industryId(name);
    });
}

const QList<FinderRow> &finderSamples()
{
    // Industries get ids 1 to 8 in this order; "Paper Products" is 9.
    static const QList<FinderRow> rows{
        {"ABC", "Abc Widgets Inc", "NYSE", "Steel"},
        {"ABCD", "Abcd Holdings Corp", "NASDAQ", "Regional Banks"},
        {"AB", "Ab Tools", "AMEX", "Machinery"},
        {"GENL", "General Instruments Corp", "NYSE", "Scientific Instruments"},
        {"ONL", "O'Neil Brothers Bank", "NASDAQ", "Regional Banks"},
        {"FNBK", "First National Bank of Calder", "NASDAQ", "Regional Banks"},
        {"MNST", "Mountain State Power and Light", "NYSE", "Electric Utilities"},
        {"CAFE", "Caf\xc3\xa9 Lumi\xc3\xa8re Inc", "NASDAQ", "Packaged Foods"},
        {"BNKS", "Banque Nationale", "NYSE", "Banks"},
        {"Z", "Zed Co", "NYSE", "Software"},
        {"ZA", "Zeta Alpha Software", "NASDAQ", "Software"},
    };
    return rows;
}

const QStringList &finderSampleExtraIndustries()
{
    static const QStringList extra{QStringLiteral("Paper Products")};
    return extra;
}
