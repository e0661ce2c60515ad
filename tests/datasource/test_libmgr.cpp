/*
 * Tests how clsLibMgr opens the library file. It installs the file from a seed when it is missing
 * and runs the schema steps that are still due, making a dated copy first. It refuses files it
 * cannot use, with one message caught by RecordingNotifier, and reads a read-only file as it lies.
 * Each test works in the DataDirTest folder: it places a library at some point of its history,
 * either with makeBase and raw SQL through LibPeek or with a first openLibrary, then opens it with
 * a fresh clsLibMgr. It then checks the messages, the schema mark, the company columns and the
 * files left in the folder. SHA-256 hashes taken before and after prove that a refused or
 * read-only file was not changed.
 */
#include "LibPeek.h"
#include "TestSupport.h"
#include "clsLibMgr.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <memory>
#include <optional>

namespace
{

// The text shown when steps ran on a library that already existed; some tests compare it whole,
// others only as the start of a longer message.
const QString kUpdated = QStringLiteral("Database was successfully updated!");

// Hashes the whole file in memory; a file that cannot be opened gives an empty array, so two looks
// at a missing file compare equal.
QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Takes the list by value and returns it lower-cased, so column checks pass whatever letter case a
// step or a probe used.
QStringList lower(QStringList names)
{
    for (QString &n : names)
        n = n.toLower();
    return names;
}

// Each test gets its own data folder from DataDirTest; path() names a file inside it and m_dir is
// the folder itself.
class LibMgrTest : public DataDirTest
{
  protected:
    void TearDown() override
    {
        // One refusal case clears the seed path; restoring it here, before the base TearDown,
        // keeps later tests of the run able to install a library.
        clsLibMgr::setSeedPath(QStringLiteral(":/seeds/QN.sql"));
        DataDirTest::TearDown();
    }
    // The library under test, always at the same name inside the test folder.
    QString lib() const { return path(QStringLiteral("QN.MDB")); }
    // Dated copies made beside the library before an upgrade.
    QStringList backups() const { return QDir(m_dir.path()).entryList({QStringLiteral("QN-*.MDB")}, QDir::Files); }
    // Installs the seed, which leaves the base schema with no steps run, then runs the extra SQL
    // straight on the file, bypassing clsLibMgr. A failed ASSERT here returns only from this
    // helper, not from the test that called it.
    void makeBase(const QStringList &extraSql = {})
    {
        ASSERT_TRUE(clsLibMgr::installSeed(lib()));
        // LibPeek works on the file by itself, so the file is as the extra SQL left it when
        // clsLibMgr first sees it.
        LibPeek peek(lib());
        for (const QString &sql : extraSql)
            ASSERT_TRUE(peek.exec(sql)) << qPrintable(sql);
    }
};

// The company columns the steps add, in the order the steps add them; the first test checks that
// they end the table in exactly this order.
const QStringList kLastColumns = {
    QStringLiteral("ignoreprofittrend"), QStringLiteral("userelevantgrowth"), QStringLiteral("analystest"),
    QStringLiteral("exchange"),          QStringLiteral("industry"),          QStringLiteral("reference"),
    QStringLiteral("preferredstock"),    QStringLiteral("commonissued"),      QStringLiteral("perc_inside_owner"),
    QStringLiteral("instowner"),         QStringLiteral("totaldebt"),         QStringLiteral("full_dil_shares"),
    QStringLiteral("currentpricedate"),  QStringLiteral("weekhigh52"),        QStringLiteral("weeklow52"),
    QStringLiteral("currentdiv"),        QStringLiteral("wizquestion1"),      QStringLiteral("wizquestion2"),
    QStringLiteral("wizquestion3"),      QStringLiteral("wizquestion4"),      QStringLiteral("wizquestion5"),
    QStringLiteral("wizothergrowth"),    QStringLiteral("wizotherpe")};

} // namespace

TEST_F(LibMgrTest, MissingFileIsInstalledFromTheSeedAndBroughtToTheLastStep)
{
    // Messages shown while n lives are collected in n.shown; it is made before the manager so it
    // spans the whole open.
    RecordingNotifier n;
    clsLibMgr mgr;
    // With no library file present, this call installs it from the seed and runs every step, as
    // the checks on lib() below show.
    ASSERT_TRUE(mgr.LibOpenInitialDBFromAppPath());
    EXPECT_TRUE(n.shown.isEmpty()) << "a library just installed is brought up to date quietly";
    // The declared size of a company column, matched whatever the letter case of the name
    // ("NAME"), and -1 for a column the table lacks.
    EXPECT_EQ(mgr.companyColumnSize(QStringLiteral("Industry")), 28);
    EXPECT_EQ(mgr.companyColumnSize(QStringLiteral("NAME")), 50);
    EXPECT_EQ(mgr.companyColumnSize(QStringLiteral("URL")), -1);
    mgr.close();

    // Neither a dated copy nor the installer's ".seed" file is left beside a fresh library.
    EXPECT_TRUE(backups().isEmpty()) << "nothing to keep of a library just installed";
    EXPECT_FALSE(QFile::exists(lib() + QStringLiteral(".seed")));
    LibPeek peek(lib());
    EXPECT_EQ(peek.mark(), clsLibMgr::currentSchemaMark);
    const QStringList columns = lower(peek.columns(QStringLiteral("company")));
    for (const QString &c : kLastColumns)
        EXPECT_TRUE(columns.contains(c)) << qPrintable(c);
    // The program's order of steps is the order in which the columns were added.
    EXPECT_EQ(columns.mid(columns.size() - kLastColumns.size()), kLastColumns);
}

// Saves go through a log synced at every commit, so that one that returned
// survives a power cut; the library is this program's alone, so no shared
// index file stands beside it.
TEST_F(LibMgrTest, SavesAreLoggedAheadAndSyncedAtEveryCommit)
{
    RecordingNotifier n;
    clsLibMgr mgr;
    ASSERT_TRUE(mgr.openLibrary(lib()));
    QSqlQuery q(mgr.theDatabase());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
    // SQLite reports synchronous as a number; 2 stands for FULL.
    EXPECT_EQ(q.value(0).toInt(), 2) << "FULL";
    // The statement is ended before the folder is looked at.
    q.finish();
    EXPECT_FALSE(QFile::exists(lib() + QStringLiteral("-shm")));
}

// A column whose type this program does not know fails its step, which is then
// not marked as done; a column of another table is not this step's business.
TEST_F(LibMgrTest, AColumnOfUnknownTypeFailsItsStep)
{
    // The recorder is in place although no message is expected here.
    RecordingNotifier n;
    clsLibMgr mgr;
    ASSERT_TRUE(mgr.openLibrary(lib()));
    QSqlError error;
    // On failure the step fills the given QSqlError with a text naming the column.
    EXPECT_FALSE(mgr.addCompanyField(QStringLiteral("Company"), QStringLiteral("Mystery"), &error));
    EXPECT_EQ(error.text(), QStringLiteral("No column type is known for Mystery."));
    // The same unknown column passes for another table: the step looks up a type only for columns
    // of the company table.
    EXPECT_TRUE(mgr.addCompanyField(QStringLiteral("annualData"), QStringLiteral("Mystery"), &error));
}

// Libraries at some point of the schema's history, opened by this program.
TEST_F(LibMgrTest, UpgradeRunsTheMissingStepsEachWholeOrNotAtAll)
{
    // prepare is SQL run on the base schema before the open; message is the expected text, empty
    // for none, with %1 standing for the library path; mark is the expected user_version
    // afterwards.
    struct Case {
        const char *what;
        QStringList prepare;
        bool opens;
        QString message;
        int mark;
        QStringList present, absent;
    };
    // The probe case adds the first column of several steps in other letter cases. Those steps
    // count as done and are skipped whole, so their other columns (exchange, weekhigh52) never
    // appear, no message is shown and no copy is made. The two failing cases show that a step that
    // fails leaves none of its own columns (analystest, weeklow52) and runs no later step, while
    // the columns and mark of the steps before it stay.
    const QList<Case> cases = {
        {"base schema", {}, true, kUpdated, 40011, kLastColumns, {}},
        {"probe columns in another letter case",
         {QStringLiteral("ALTER TABLE company ADD COLUMN ignoreprofittrend SMALLINT"),
          QStringLiteral("ALTER TABLE company ADD COLUMN USERELEVANTGROWTH BOOLEAN"),
          QStringLiteral("ALTER TABLE company ADD COLUMN analystest FLOAT"),
          QStringLiteral("ALTER TABLE company ADD COLUMN currentpricedate REAL"),
          QStringLiteral("ALTER TABLE company ADD COLUMN weeklow52 FLOAT"),
          QStringLiteral("ALTER TABLE company ADD COLUMN currentdiv FLOAT"),
          QStringLiteral("ALTER TABLE company ADD COLUMN WIZQUESTION1 SMALLINT")},
         true,
         QString(),
         40011,
         {},
         {QStringLiteral("exchange"), QStringLiteral("weekhigh52")}},
        {"Weekhigh52 without Weeklow52",
         {QStringLiteral("ALTER TABLE company ADD COLUMN Weekhigh52 FLOAT")},
         false,
         QStringLiteral("An error occurred: 1 ,duplicate column name: Weekhigh52\n\n%1 could not be brought up to "
                        "date. It keeps what was brought up to date before the error."),
         40008,
         {QStringLiteral("currentpricedate"), QStringLiteral("industry")},
         {QStringLiteral("weeklow52"), QStringLiteral("currentdiv")}},
        {"a column of step 4.0.7 already there, so the step fails half way",
         {QStringLiteral("ALTER TABLE company ADD COLUMN Reference TEXT")},
         false,
         QStringLiteral("An error occurred: 1 ,duplicate column name: Reference\n\n%1 could not be brought up to "
                        "date. It keeps what was brought up to date before the error."),
         40006,
         {QStringLiteral("userelevantgrowth")},
         {QStringLiteral("analystest"), QStringLiteral("exchange"), QStringLiteral("industry"),
          QStringLiteral("currentpricedate")}},
    };
    // Each case starts from nothing, with no library and no dated copies.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lib());
        for (const QString &b : backups())
            QFile::remove(path(b));
        makeBase(c.prepare);
        // This hash is only checked to be non-empty, proving makeBase wrote a readable file.
        const QByteArray before = fileHash(lib());

        RecordingNotifier n;
        clsLibMgr mgr;
        EXPECT_EQ(mgr.openLibrary(lib()), c.opens);
        // One message when one is expected and none otherwise; ASSERT stops the case before
        // n.shown[0] could be read out of range.
        ASSERT_EQ(n.shown.size(), c.message.isEmpty() ? 0 : 1);
        if (!c.message.isEmpty()) {
            // Only messages that name the file carry %1, so arg() is applied just to those.
            EXPECT_EQ(n.shown[0].text, c.message.contains(QLatin1String("%1")) ? c.message.arg(lib()) : c.message);
            EXPECT_EQ(n.shown[0].title, Msg::appTitle());
            EXPECT_EQ(n.shown[0].icon, MsgIcon::None);
        }
        mgr.close();

        {
            // The inner scope closes this LibPeek before the copies are listed and reopened.
            LibPeek peek(lib());
            EXPECT_EQ(peek.mark(), c.mark);
            EXPECT_EQ(peek.integrity(), QStringLiteral("ok"));
            const QStringList columns = lower(peek.columns(QStringLiteral("company")));
            for (const QString &p : c.present)
                EXPECT_TRUE(columns.contains(p)) << qPrintable(p);
            for (const QString &a : c.absent)
                EXPECT_FALSE(columns.contains(a)) << qPrintable(a);
        }

        // A step that ran was preceded by a copy of the file as it was.
        const bool stepsRan = c.mark != clsLibMgr::currentSchemaMark || !c.message.isEmpty();
        ASSERT_EQ(backups().size(), stepsRan ? 1 : 0);
        if (stepsRan) {
            // The copy is the library as makeBase left it: base mark and no column of the first
            // step.
            const QString backup = path(backups().first());
            LibPeek peek(backup);
            EXPECT_EQ(peek.integrity(), QStringLiteral("ok"));
            EXPECT_EQ(peek.mark(), clsLibMgr::baseSchemaMark);
            EXPECT_FALSE(lower(peek.columns(QStringLiteral("company"))).contains(QStringLiteral("ignoreprofittrend")));
            // A readable copy hashes to something non-empty; an unreadable one would give the
            // empty array.
            EXPECT_NE(fileHash(backup), QByteArray());
        }

        // Opening again changes nothing further: the same answer, and a file
        // that has every step stays byte for byte as it was.
        const QByteArray afterFirst = fileHash(lib());
        // A second manager on the same file must find every step done, or, after a failure, fail
        // again with one message.
        RecordingNotifier again;
        clsLibMgr second;
        EXPECT_EQ(second.openLibrary(lib()), c.opens);
        second.close();
        EXPECT_EQ(again.shown.size(), c.opens ? 0 : 1);
        // Only a library that opened is checked byte for byte, since a failing step is retried on
        // every open.
        if (c.opens) {
            EXPECT_EQ(fileHash(lib()), afterFirst);
        }
        EXPECT_NE(before, QByteArray());
    }
}

TEST_F(LibMgrTest, RefusedFilesGiveTheirMessageAndStayUntouched)
{
    struct Case {
        const char *what;
        std::function<void()> prepare;
        QString text;
        QString title;
        MsgIcon icon;
    };
    // The fixed start of an open error; the SQLite error code and text follow it, then a line that
    // names the file.
    const QString openError = QStringLiteral("An error occurred opening the database. Please Contact Technical "
                                             "Support at (555) 010-4477 with the following information:  ");
    // An empty file is refused as invalid rather than taken as missing, so no seed is installed
    // over it. The newer-program case sets user_version one above 40011, the mark the steps end at
    // in the upgrade cases.
    const QList<Case> cases = {
        {"not a database",
         [&] {
             QFile f(lib());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // About 4 KB of comma-separated text, which SQLite reports as code 26, not a
             // database.
             f.write(QByteArray("name,ticker\nAcme,ACME\n").repeated(200));
         },
         openError + QStringLiteral("26 file is not a database\n\n") + lib() +
             QStringLiteral(" could not be opened. It was left as it was."),
         QStringLiteral("Quarrin Database is invalid"), MsgIcon::Critical},
        {"an empty file",
         [&] {
             QFile f(lib());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         lib() + QStringLiteral(" doesnt appear to be a valid Quarrin database!  Contact Technical support at "
                                "(555)010-4477."),
         Msg::appTitle(), MsgIcon::None},
        {"written by a newer program", [&] { makeBase({QStringLiteral("PRAGMA user_version = 40012")}); },
         lib() + QStringLiteral(" was written by a newer version of this program and cannot be opened by this one. "
                                "The file has been left as it was."),
         QStringLiteral("Quarrin Database is invalid"), MsgIcon::Critical},
        {"a table missing", [&] { makeBase({QStringLiteral("DROP TABLE extraData")}); },
         lib() + QStringLiteral(" doesnt appear to be a valid Quarrin database!  Contact Technical support at "
                                "(555)010-4477."),
         Msg::appTitle(), MsgIcon::None},
        {"missing, and no seed to install", [&] { clsLibMgr::setSeedPath(QString()); },
         QStringLiteral("Your database is missing. Please Contact Technical Support at (555) 010-4477."),
         QStringLiteral("Quarrin Database missing"), MsgIcon::Critical},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(lib());
        c.prepare();
        // Only the missing-file case leaves no file; then both hashes are empty and the last check
        // expects an empty folder.
        const bool existed = QFile::exists(lib());
        const QByteArray before = fileHash(lib());

        RecordingNotifier n;
        clsLibMgr mgr;
        EXPECT_FALSE(mgr.openLibrary(lib()));
        ASSERT_EQ(n.shown.size(), 1);
        EXPECT_EQ(n.shown[0].text, c.text);
        EXPECT_EQ(n.shown[0].title, c.title);
        EXPECT_EQ(n.shown[0].icon, c.icon);
        EXPECT_FALSE(mgr.theDatabase().isOpen());
        EXPECT_EQ(QFile::exists(lib()), existed);
        EXPECT_EQ(fileHash(lib()), before);
        EXPECT_TRUE(backups().isEmpty());
        // Counts every file in the folder: the library, or nothing, with no journal or copy beside
        // it.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files).size(), existed ? 1 : 0) << "no journal or copy left";
    }
}

// The dated copy before an upgrade takes its name only once whole: a copy
// that could not be finished leaves nothing, and what a copy cut short by a
// killed program left is gone at the next start.
TEST_F(LibMgrTest, ACopyCutShortNeverPassesForOne)
{
    // A partly written copy as a killed program would leave it; the dated name without ".part" is
    // given only to a copy that was finished.
    const QString cutShort = path(QStringLiteral("QN-20240101-090000.MDB.part"));
    const struct {
        const char *what;
        bool leftovers;
        // In the second case, 16 KiB is less than the library holds once the 60000-character name
        // is in it, so the copy cannot be completed.
        qint64 limit; // the largest file the copy may write; 0 for none
        bool opens;
    } cases[] = {
        {"leftovers of a copy cut short", true, 0, true},
        {"a copy that does not fit", false, 16 * 1024, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied and remade so files from the earlier case cannot be counted in
        // this one.
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        // The long row makes the library larger than the size limit and lets the copy's content be
        // checked by its length.
        makeBase({QStringLiteral("INSERT INTO company (ticker, name) VALUES ('ABCD', '") + QString(60000, u'x') +
                  QStringLiteral("')")});
        if (c.leftovers)
            for (const QString &file : {cutShort, cutShort + QStringLiteral("-journal")}) {
                QFile f(file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            }
        const QByteArray before = fileHash(lib());

        RecordingNotifier n;
        clsLibMgr mgr;
        {
            // The limit is held only across the open; a null pointer stands for no limit in the
            // first case.
            std::unique_ptr<FileSizeLimit> full(c.limit > 0 ? new FileSizeLimit(c.limit) : nullptr);
            EXPECT_EQ(mgr.openLibrary(lib()), c.opens);
        }
        mgr.close();
        ASSERT_EQ(n.shown.size(), 1);
        EXPECT_TRUE(n.shown[0].text.startsWith(c.opens ? kUpdated : QStringLiteral("An error occurred: ")))
            << n.shown[0].text.toStdString();
        // Hidden files are listed too, so no leftover of any name escapes the check.
        QStringList left = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("QN.MDB"));
        if (c.opens) {
            // The leftover ".part" and its "-journal" are gone, and the one file beside the
            // library is the new whole copy.
            ASSERT_EQ(left, backups());
            ASSERT_EQ(backups().size(), 1);
            LibPeek copy(path(backups().first()));
            EXPECT_EQ(copy.integrity(), QStringLiteral("ok"));
            EXPECT_EQ(copy.mark(), clsLibMgr::baseSchemaMark);
            EXPECT_EQ(copy.value(QStringLiteral("SELECT length(name) FROM company WHERE ticker = 'ABCD'")), 60000);
        } else {
            // A copy that failed leaves nothing, and the library keeps every byte.
            EXPECT_EQ(left, QStringList());
            EXPECT_EQ(fileHash(lib()), before);
        }
    }
}

// A disk that fills during the upgrade: the message says which file could
// not be written, that the disk is full, and that the library was left as it
// was; the next start with room brings it up to date. The disk is a small
// one of the helper's own, mounted where only it sees it.
TEST_F(LibMgrTest, AFullDiskDuringTheUpgradeNamesTheFileAndLeavesTheLibrary)
{
    // The long row gives the library a size for which the disk below is too small to also hold the
    // copy.
    makeBase({QStringLiteral("INSERT INTO company (ticker, name) VALUES ('ABCD', '") + QString(60000, u'x') +
              QStringLiteral("')")});
    const QString disk = path(QStringLiteral("disk"));
    ASSERT_TRUE(QDir().mkdir(disk));
    // Room for the library, not for its copy.
    const qint64 room = QFileInfo(lib()).size() + 16 * 1024;
    // The script prints the library's hash, then runs the helper's "open" with its exit status,
    // then prints the hash again, then enlarges the disk to 4 MB and opens once more. If the mount
    // fails it prints only "nomount" and exits 0.
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=%1 tmpfs \"$1\" 2>/dev/null || { echo nomount; exit 0; }\n"
                       "cp \"$2\" \"$1/QN.MDB\" && sha256sum < \"$1/QN.MDB\"\n"
                       "\"$3\" open \"$1/QN.MDB\"; echo \"status $?\"\n"
                       "sha256sum < \"$1/QN.MDB\"\n"
                       "mount -o remount,size=4m \"$1\" && \"$3\" open \"$1/QN.MDB\"; echo \"status $?\"\n");
    QProcess helper;
    // unshare --mount gives the shell a mount namespace of its own; "sh" is its $0, so the disk,
    // the library and the helper become $1, $2 and $3.
    helper.start(QStringLiteral("unshare"),
                 {QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"), script.arg(room),
                  QStringLiteral("sh"), disk, lib(), QStringLiteral(QUARRIN_LIBHELPER)});
    ASSERT_TRUE(helper.waitForFinished(60000));
    const QStringList out = QString::fromLocal8Bit(helper.readAllStandardOutput()).split(QLatin1Char('\n'));
    // A non-zero exit means the namespace itself could not be made; "nomount" means the mount
    // failed inside it.
    if (helper.exitCode() != 0 || out.value(0) == QLatin1String("nomount"))
        GTEST_SKIP() << "no disk of its own can be mounted here";
    // The output has nine lines: hash, a three-line message, status 1, hash, the update message,
    // status 0, and the empty piece after the last newline.
    ASSERT_EQ(out.size(), 9) << qPrintable(out.join(QLatin1Char('\n')));
    const QString library = disk + QStringLiteral("/QN.MDB");
    // SQLite error 13, then the copy named by its eight-digit date and six-digit time in the
    // disk's folder, then the library left as it was.
    const QRegularExpression told(
        QStringLiteral("^message An error occurred: 13 ,database or disk is full\n\nThe copy of your Quarrin "
                       "database made before it is brought up to date, %1/QN-\\d{8}-\\d{6}\\.MDB, could not be "
                       "written: the disk is full\\. %2 was left as it was\\.$")
            .arg(QRegularExpression::escape(disk), QRegularExpression::escape(library)));
    EXPECT_TRUE(told.match(out.mid(1, 3).join(QLatin1Char('\n'))).hasMatch())
        << qPrintable(out.join(QLatin1Char('\n')));
    EXPECT_EQ(out[4], QStringLiteral("status 1"));
    // The hash after the failed open equals the one made right after the library was copied in.
    EXPECT_EQ(out[5], out[0]) << "the library was changed";
    EXPECT_EQ(out[6], QStringLiteral("message ") + kUpdated);
    EXPECT_EQ(out[7], QStringLiteral("status 0"));
}

// A file the engine keeps beside the library that cannot be used stops the
// start with a message that names it and why; nothing is changed.
TEST_F(LibMgrTest, AnUnusableFileBesideTheLibraryIsNamed)
{
    // The first open runs every step and leaves the library in WAL mode, so a "-wal" file beside
    // it is one the engine opens.
    makeBase();
    {
        RecordingNotifier n;
        clsLibMgr mgr;
        ASSERT_TRUE(mgr.openLibrary(lib())); // upgraded, and written through its log from now on
    }
    const QString log = lib() + QStringLiteral("-wal");
    const QString openError = QStringLiteral("An error occurred opening the database. Please Contact Technical "
                                             "Support at (555) 010-4477 with the following information:  ");
    const struct {
        const char *what;
        std::function<void()> plant;
        QString text;
    } cases[] = {
        {"a link",
         [&] {
             QFile elsewhere(path(QStringLiteral("elsewhere")));
             ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
             // A symbolic link to an empty file, planted where the log file goes.
             ASSERT_TRUE(QFile::link(elsewhere.fileName(), log));
         },
         openError + QStringLiteral("14 unable to open database file\n\n") + log +
             QStringLiteral(" could not be opened: it is a link. ") + lib() + QStringLiteral(" was left as it was.")},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(log)); },
         openError + QStringLiteral("14 unable to open database file\n\n") + log +
             QStringLiteral(" could not be opened: it is not a file. ") + lib() +
             QStringLiteral(" was left as it was.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        const QByteArray before = fileHash(lib());
        RecordingNotifier n;
        clsLibMgr mgr;
        EXPECT_FALSE(mgr.openLibrary(lib()));
        ASSERT_EQ(n.shown.size(), 1);
        EXPECT_EQ(n.shown[0].text, c.text);
        EXPECT_EQ(fileHash(lib()), before);
        // Removing a link removes only the link; each of these two calls does nothing for the
        // other kind of file, so the next case starts with the log path free.
        QFile::remove(log);
        QDir().rmdir(log);
    }
}

// Every file of the library is its owner's alone, whatever the mode of the
// data folder, also one that an earlier version made readable by all.
TEST_F(LibMgrTest, TheLibraryAndItsCopiesAreTheOwnersAlone)
{
    // Sets 0644 on a file and 0755 on a folder: owner read and write, read for group and others,
    // plus search bits for a folder.
    const auto readableByAll = [](const QString &file) {
        return QFile::setPermissions(
            file,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther |
                (QFileInfo(file).isDir() ? QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther : QFile::Permissions()));
    };
    // The folder's own mode is widened first; the last check shows the program leaves it at 0755
    // and restricts only its files.
    ASSERT_TRUE(readableByAll(m_dir.path()));
    const struct {
        const char *what;
        std::function<void()> prepare;
    } cases[] = {
        {"installed from the seed", [] {}},
        {"left readable by all by an earlier version",
         [&] {
             makeBase();
             LibPeek peek(lib());
             ASSERT_TRUE(peek.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
             ASSERT_TRUE(peek.exec(QStringLiteral("INSERT INTO company (ticker) VALUES ('WAL')")));
             ASSERT_TRUE(readableByAll(lib()));
             ASSERT_TRUE(readableByAll(lib() + QStringLiteral("-wal")));
             const QString copy = path(QStringLiteral("QN-20200101-080000.MDB"));
             ASSERT_TRUE(QFile::copy(lib(), copy));
             ASSERT_TRUE(readableByAll(copy));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Hidden files are cleared too, so no log of the previous case remains.
        for (const QString &file : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(path(file));
        c.prepare();
        RecordingNotifier n;
        clsLibMgr mgr;
        ASSERT_TRUE(mgr.openLibrary(lib()));
        QSqlQuery q(mgr.theDatabase());
        // A write makes sure the log file exists when modes are checked.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO company (ticker) VALUES ('SAVED')")));
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_TRUE(files.contains(QStringLiteral("QN.MDB-wal"))) << files.join(' ').toStdString();
        // Every file, including the old copy the program did not make, must be 0600.
        for (const QString &file : files)
            EXPECT_EQ(fileMode(path(file)), 0600) << file.toStdString();
    }
    EXPECT_EQ(fileMode(m_dir.path()), 0755);
}

// A library file that cannot be written is read as it lies, and nothing is
// made beside it, as long as its companies can be read; one that would need an
// earlier step first says so.
TEST_F(LibMgrTest, AReadOnlyLibraryIsReadAsItLies)
{
    // The columns of the last step; dropping them and setting the mark to 40010 places the library
    // one step behind.
    const QStringList wizardColumns = {QStringLiteral("wizQuestion1"), QStringLiteral("wizQuestion2"),
                                       QStringLiteral("wizQuestion3"), QStringLiteral("wizQuestion4"),
                                       QStringLiteral("wizQuestion5"), QStringLiteral("wizOthergrowth"),
                                       QStringLiteral("wizOtherPE")};
    struct Case {
        const char *what;
        std::function<void()> prepare;
        bool opens;
    };
    // One step behind still opens read-only, since its companies can be read; the base schema
    // lacks far more and is refused with a message.
    const QList<Case> cases = {
        {"at the last step", [] {}, true},
        {"without the wizard's answers",
         [&] {
             LibPeek peek(lib());
             for (const QString &column : wizardColumns)
                 ASSERT_TRUE(peek.exec(QStringLiteral("ALTER TABLE company DROP COLUMN ") + column));
             ASSERT_TRUE(peek.exec(QStringLiteral("PRAGMA user_version = 40010")));
         },
         true},
        {"at the base schema",
         [&] {
             QFile::remove(lib());
             makeBase();
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a library the program made itself and brought to the last step
        // quietly.
        QFile::remove(lib());
        {
            RecordingNotifier quiet;
            clsLibMgr made;
            ASSERT_TRUE(made.openLibrary(lib()));
        }
        c.prepare();
        // Mode 0444: the library can be read but not written.
        ASSERT_TRUE(QFile::setPermissions(lib(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        // The folder's files before the open; the same list afterwards shows that no log, journal
        // or copy was made.
        const QStringList files = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        const QByteArray before = fileHash(lib());

        RecordingNotifier n;
        {
            // Kept alive only for the open and the queries made on it.
            const ReadOnlyMeansReadOnly asAUser;
            clsLibMgr mgr;
            EXPECT_EQ(mgr.openLibrary(lib()), c.opens);
            if (c.opens) {
                EXPECT_TRUE(n.shown.isEmpty());
                EXPECT_TRUE(mgr.readOnly());
                QSqlQuery q(mgr.theDatabase());
                EXPECT_TRUE(q.exec(QStringLiteral("SELECT count(*) FROM company")) && q.next());
                // The connection itself refuses changes, not only the file's mode.
                EXPECT_FALSE(q.exec(QStringLiteral("DELETE FROM company")));
            } else {
                ASSERT_EQ(n.shown.size(), 1);
                EXPECT_EQ(n.shown[0].text, lib() + QStringLiteral(" must be brought up to date for this version of "
                                                                  "Quarrin, but the file is read-only. Make it "
                                                                  "writable and start Quarrin again."));
                EXPECT_EQ(n.shown[0].icon, MsgIcon::Critical);
            }
        }
        EXPECT_EQ(fileHash(lib()), before);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), files);
        // Write permission is given back so the next case and TearDown can remove the file.
        ASSERT_TRUE(QFile::setPermissions(lib(), QFile::ReadOwner | QFile::WriteOwner));
    }
}

// The main list's name order is read from an index. A library made before it
// gets it at the next open, quietly and without a copy, and keeps its
// companies; one that cannot be written opens and lists them without it.
TEST_F(LibMgrTest, TheListsIndexIsAddedQuietlyWhereTheLibraryCanBeWritten)
{
    {
        RecordingNotifier quiet;
        clsLibMgr made;
        ASSERT_TRUE(made.openLibrary(lib()));
    }
    {
        // Dropping the index puts the library where one made before it would be; the lower-case
        // "beta Corp" tests the sort.
        LibPeek peek(lib());
        ASSERT_TRUE(peek.exec(QStringLiteral("DROP INDEX IF EXISTS companyList")));
        ASSERT_TRUE(peek.exec(QStringLiteral("INSERT INTO company (name, Ticker, QualityIndex) VALUES "
                                             "('beta Corp', 'BETA', 2.5), ('Acme', 'ACME', 4.5)")));
    }
    // The read-only pass runs first, while the index is still missing; run after the writable pass
    // it would find the index already added.
    for (const bool writable : {false, true}) {
        SCOPED_TRACE(writable ? "writable" : "read-only");
        if (!writable) {
            ASSERT_TRUE(QFile::setPermissions(lib(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const QByteArray before = fileHash(lib());
        RecordingNotifier n;
        {
            std::optional<ReadOnlyMeansReadOnly> asAUser;
            if (!writable)
                asAUser.emplace();
            clsLibMgr mgr;
            ASSERT_TRUE(mgr.openLibrary(lib()));
            EXPECT_EQ(mgr.readOnly(), !writable);
            QSqlQuery q(mgr.theDatabase());
            // In SQLite's query plan, column 3 holds the detail text that names the index or the
            // temporary sort.
            ASSERT_TRUE(q.exec(QStringLiteral("EXPLAIN QUERY PLAN SELECT companyId, name, QualityIndex, HVR, "
                                              "BuyPrice, ciPECurrentPrice FROM company ORDER BY name")));
            QStringList plan;
            while (q.next())
                plan << q.value(3).toString();
            // With the index the sort reads it alone; without it, SQLite sorts in a temporary
            // B-tree.
            EXPECT_EQ(plan.join(QLatin1Char(';')).contains(QLatin1String("COVERING INDEX companyList")), writable)
                << qPrintable(plan.join(QLatin1Char(';')));
            EXPECT_EQ(plan.join(QLatin1Char(';')).contains(QLatin1String("TEMP B-TREE")), !writable);
            QStringList names;
            ASSERT_TRUE(q.exec(QStringLiteral("SELECT name FROM company ORDER BY name")));
            while (q.next())
                names << q.value(0).toString();
            // "Acme" sorts before "beta Corp" both by byte value ('A' is 0x41, 'b' is 0x62) and
            // ignoring case, so either order of the index agrees.
            EXPECT_EQ(names, QStringList({QStringLiteral("Acme"), QStringLiteral("beta Corp")}));
        }
        EXPECT_TRUE(n.shown.isEmpty());
        // The index is added with no message and no dated copy.
        EXPECT_TRUE(backups().isEmpty());
        if (!writable) {
            EXPECT_EQ(fileHash(lib()), before);
            ASSERT_TRUE(QFile::setPermissions(lib(), QFile::ReadOwner | QFile::WriteOwner));
        }
    }
}

TEST_F(LibMgrTest, ALibraryHeldByAnotherProcessIsRefused)
{
    makeBase();
    {
        RecordingNotifier n;
        clsLibMgr mgr;
        ASSERT_TRUE(mgr.openLibrary(lib())); // upgraded once, so the holder shows nothing
    }
    QProcess holder;
    // The helper prints "open" once it holds the library, and lets go after reading "done" on its
    // input.
    holder.start(QStringLiteral(QUARRIN_LIBHELPER), {QStringLiteral("hold"), lib()});
    ASSERT_TRUE(holder.waitForReadyRead(20000));
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("open"));
    const QByteArray before = fileHash(lib());

    RecordingNotifier n;
    clsLibMgr mgr;
    EXPECT_FALSE(mgr.openLibrary(lib()));
    ASSERT_EQ(n.shown.size(), 1);
    // SQLite error 5, database is locked, followed by the line that says another program holds the
    // file.
    EXPECT_EQ(n.shown[0].text, QStringLiteral("An error occurred opening the database. Please Contact Technical "
                                              "Support at (555) 010-4477 with the following information:  5 "
                                              "database is locked\n\n") +
                                   lib() +
                                   QStringLiteral(" could not be opened: another program holds it open. It was left as "
                                                  "it was."));
    EXPECT_EQ(n.shown[0].title, QStringLiteral("Quarrin Database is invalid"));

    holder.write("done\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(20000));
    EXPECT_EQ(holder.exitCode(), 0);
    // The refused open left the file as it was, checked after the holder has let go.
    EXPECT_EQ(fileHash(lib()), before);

    // Once the other program has let go, the library opens.
    n.shown.clear();
    EXPECT_TRUE(mgr.openLibrary(lib()));
    EXPECT_TRUE(n.shown.isEmpty());
}
