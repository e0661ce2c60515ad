/*
 * Tests how clsCompanyDBMgr opens, upgrades, restores and backs up the Company Finder database,
 * and how its two prompts answer and are laid out. Each CompanyDBTest case first sets up a file in
 * the fixture's data folder: none, the seed with SQL run on it, junk bytes, or an obstacle. It
 * then calls OpenCompanyDB or BackupDatabase while a ModalScript answers each modal window in
 * turn. Afterwards it checks the returned result, the prompt texts collected in a list, the
 * messages gathered by notes, and the file through finderDump, its mode or its bytes.
 */
#include "CollectorKeys.h"
#include "CompanyDatabase.h"
#include "FinderWindowTest.h"
#include "clsCollector.h"
#include "clsCompanyDBMgr.h"
#include "frmOkCancel.h"
#include "frmPrompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSqlQuery>

namespace
{

// Body of the "Invalid Database" prompt; seenInvalid pairs it with that title, in the same form
// that answer records.
const QString kInvalid = QStringLiteral(
    "Your current Company Database is invalid.  Please place your Quarrin CD in your CD Drive and click Ok so a new "
    "database can be retrieved.  If you do not wish to use the new database please click cancel.");
// First body shown by the media prompt; kBadMedia replaces it after each OK that finds no copy.
const QString kNeedCD = QStringLiteral(
    "The process needs your Quarrin CD.  Please insert your CD and click OK.  Otherwise, please click Cancel");
const QString kBadMedia =
    QStringLiteral("The media you provided appears to be invalid.  Please re-insert valid media.");

// A step that records what the window asked, then answers by a key.
std::function<void(QWidget *)> answer(QStringList *seen, int key)
{
    // The lambda holds the pointer, so the caller's list must outlive the ModalScript that runs
    // the step.
    return [seen, key](QWidget *w) {
        QString text;
        // Only the two prompt types have their text read; any other window is recorded as its
        // title followed by ": " and nothing after it.
        if (auto *ok = qobject_cast<frmOkCancel *>(w))
            text = ok->lblInstructions->text();
        else if (auto *media = qobject_cast<frmPrompt *>(w))
            text = media->Label1->text();
        *seen << w->windowTitle() + QStringLiteral(": ") + text;
        // The key is pressed after the text is recorded, so the record holds the text the window
        // came up with.
        pressKey(w, key);
    };
}

QString seenInvalid()
{
    return QStringLiteral("Invalid Database: ") + kInvalid;
}
QString seenMedia(const QString &text)
{
    return QStringLiteral("Request Original Media: ") + text;
}

class CompanyDBTest : public FinderDirTest
{
  protected:
    QString db() const { return path(QStringLiteral("Company.mdb")); }

    // The seeded database with `statements` run on it.
    void seedWith(const QStringList &statements)
    {
        // A failed ASSERT here leaves seedWith only; the test goes on but gtest has already marked
        // it failed.
        ASSERT_TRUE(clsCompanyDBMgr::installSeed(db()));
        ASSERT_TRUE(execOn(db(), statements));
    }

    QStringList texts() const { return shownTexts(notes); }

    // Collects every message shown during the test; tests that loop clear it at the start of each
    // case.
    RecordingNotifier notes;
};

} // namespace

TEST_F(CompanyDBTest, AMissingFileBecomesTheEmptyDatabaseWithoutAWord)
{
    clsCompanyDBMgr mgr;
    const auto answer = mgr.OpenCompanyDB();
    EXPECT_TRUE(answer->itemIsTrue("result"));
    const auto database = answer->object<CompanyDatabase>(CollectorKeys::Database);
    ASSERT_TRUE(database);
    EXPECT_EQ(database, mgr.theDatabase());
    EXPECT_TRUE(database->isOpen());
    EXPECT_TRUE(notes.shown.isEmpty());
    // A missing file is made from the seed with no prompt and no message.
    EXPECT_EQ(finderDump(db()), "version 0\n");
    QSqlQuery q(database->db());
    // Automatic indexes that SQLite makes for constraints have NULL sql, so this lists only the
    // named indexes. ORDER BY name makes the expected list below alphabetical.
    ASSERT_TRUE(q.exec("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    QStringList indexes;
    while (q.next())
        indexes << q.value(0).toString();
    EXPECT_EQ(indexes, QStringList({"CompanyExchange", "CompanyIndustry", "CompanyName", "IndustryName",
                                    "LineWords_LineID", "LineWords_Word", "Ticker"}));
}

// The schema steps: what a damaged or older file shows, and what it becomes.
// Only a file that is whole ever carries the database's name: a connection
// to a file that is not there fails, and the engine makes no empty file in
// its place, which the next open would take for a damaged database.
TEST_F(CompanyDBTest, AConnectionToAFileThatIsNotThereMakesNone)
{
    // Both access modes must fail with a valid error and leave the data folder empty, so the next
    // open does not meet a zero-byte file.
    for (const auto access : {CompanyDatabase::Access::ReadWrite, CompanyDatabase::Access::ReadOnly}) {
        SCOPED_TRACE(access == CompanyDatabase::Access::ReadWrite ? "read and write" : "read only");
        QSqlError error;
        EXPECT_FALSE(CompanyDatabase::open(db(), &error, access));
        EXPECT_TRUE(error.isValid());
        EXPECT_EQ(dataFiles(), QStringList{});
    }
    // Then the manager makes it whole, without a question.
    {
        // An empty script: no window is expected here.
        ModalScript noPrompt({});
        clsCompanyDBMgr mgr;
        EXPECT_TRUE(mgr.OpenCompanyDB()->itemIsTrue("result"));
    }
    EXPECT_TRUE(notes.shown.isEmpty());
    EXPECT_EQ(finderDump(db()), "version 0\n");
}

TEST_F(CompanyDBTest, OlderAndDamagedFilesAreBroughtUpOrRestored)
{
    // Each case holds a label, the setup that damages the file, the messages expected from the
    // first open, and whether the restore prompt is expected.
    const struct {
        const char *what;
        std::function<void()> make;
        QStringList messages; // shown by the first open
        bool prompted;        // the "Invalid Database" prompt came
    } cases[] = {
        {"no Ticker index",
         [this] {
             // Two missing indexes still give a single "updated" message.
             seedWith({"DROP INDEX Ticker", "DROP INDEX LineWords_Word"});
         },
         {"Database was successfully updated!"},
         false},
        {"no sort indexes, which come silently",
         [this] {
             seedWith({"DROP INDEX CompanyName", "DROP INDEX CompanyExchange", "DROP INDEX IndustryName"});
         },
         {},
         false},
        {"no dbversion field",
         [this] {
             // The DBVersion table is replaced by one that has no dbversion column.
             seedWith(
                 {"DROP TABLE DBVersion", "CREATE TABLE DBVersion (note TEXT)", "INSERT INTO DBVersion VALUES ('x')"});
         },
         {"Database was successfully updated!"},
         false},
        {"no Industries table", [this] { seedWith({"DROP TABLE Industries"}); }, {}, true},
        {"not a database",
         [this] { writeFile("Company.mdb", QByteArray("Standard Jet DB").repeated(400)); },
         {"An error occurred opening the Company Finder database.  26 file is not a database"},
         true},
        {"an index named Ticker elsewhere",
         [this] {
             // With another index already named Ticker, recreating Ticker fails, and that error
             // leads to the restore prompt.
             seedWith({"DROP INDEX Ticker", "CREATE INDEX Ticker ON LineWords (Word)"});
         },
         {"An error occurred: 1 ,index Ticker already exists"},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // In the first case there is no file, and the failed removal is ignored.
        QFile::remove(db());
        notes.shown.clear();
        c.make();
        QStringList seen;
        {
            // Restored from the program's own copy on OK.
            ModalScript script(c.prompted ? QList<std::function<void(QWidget *)>>{answer(&seen, Qt::Key_Return)}
                                          : QList<std::function<void(QWidget *)>>{});
            // The manager and the script live in an inner scope, so both are gone before the file
            // is checked.
            clsCompanyDBMgr mgr;
            EXPECT_TRUE(mgr.OpenCompanyDB()->itemIsTrue("result"));
        }
        EXPECT_EQ(texts(), c.messages);
        EXPECT_EQ(seen, c.prompted ? QStringList{seenInvalid()} : QStringList{});
        EXPECT_EQ(finderDump(db()), "version 0\n");
        // INDEXED BY fails in SQLite when the named index is missing, so these statements succeed
        // only if each sort index was rebuilt.
        EXPECT_TRUE(execOn(db(), {"SELECT 1 FROM Company INDEXED BY CompanyName",
                                  "SELECT 1 FROM Company INDEXED BY CompanyExchange",
                                  "SELECT 1 FROM Industries INDEXED BY IndustryName"}))
            << "the sorts have their indexes";

        // The next open finds nothing to do.
        notes.shown.clear();
        // A second manager on the same file shows nothing is left to upgrade: no message is shown.
        clsCompanyDBMgr again;
        EXPECT_TRUE(again.OpenCompanyDB()->itemIsTrue("result"));
        EXPECT_TRUE(notes.shown.isEmpty());
    }
}

TEST_F(CompanyDBTest, RefusingTheRestoreLeavesTheFileAndAnswersFalse)
{
    // Escape refuses the restore. The result is false, no database object comes back, and the junk
    // bytes stay untouched.
    writeFile("Company.mdb", "junk");
    QStringList seen;
    ModalScript script({answer(&seen, Qt::Key_Escape)});
    clsCompanyDBMgr mgr;
    const auto answer = mgr.OpenCompanyDB();
    EXPECT_FALSE(answer->itemIsTrue("result"));
    EXPECT_FALSE(answer->object<CompanyDatabase>(CollectorKeys::Database));
    EXPECT_EQ(seen, QStringList{seenInvalid()});
    QFile f(db());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "junk");
}

// Without a copy at hand the media are asked for, with the texts in turn.
TEST_F(CompanyDBTest, TheMediaPromptAsksUntilACopyIsFoundOrTheUserStops)
{
    // An empty seed path removes the program's own copy, so the restore must ask for media.
    clsCompanyDBMgr::setSeedPath(QString());
    writeFile("Company.mdb", "junk");
    QDir().mkpath(path("media"));
    QStringList roots;
    // The lambda reads roots by reference, so changing roots later, as the second script does,
    // takes effect at the next search.
    clsCompanyDBMgr::setVolumeRoots([&roots] { return roots; });

    QStringList seen;
    {
        // Five answers in order. OK on Invalid Database brings the CD request. OK with no roots
        // gives bad media, and OK again gives bad media a second time. Escape returns to Invalid
        // Database, and the final Escape makes the open answer false. This order matches the
        // expected list below.
        ModalScript script({answer(&seen, Qt::Key_Return), answer(&seen, Qt::Key_Return), answer(&seen, Qt::Key_Return),
                            answer(&seen, Qt::Key_Escape), answer(&seen, Qt::Key_Escape)});
        clsCompanyDBMgr mgr;
        EXPECT_FALSE(mgr.OpenCompanyDB()->itemIsTrue("result"));
    }
    EXPECT_EQ(seen, QStringList({seenInvalid(), seenMedia(kNeedCD), seenMedia(kBadMedia), seenMedia(kBadMedia),
                                 seenInvalid()}));

    // A copy on the media is taken when OK is clicked after it was inserted.
    clsCompanyDBMgr::setSeedPath(QStringLiteral(":/seeds/Company.sql"));
    ASSERT_TRUE(clsCompanyDBMgr::installSeed(path("media/Company.mdb")));
    ASSERT_TRUE(execOn(path("media/Company.mdb"), {"UPDATE DBVersion SET dbversion = 4.1"}));
    // The source copy is readable by the owner only. The check below shows the restored file is
    // still writable.
    QFile::setPermissions(path("media/Company.mdb"), QFileDevice::ReadOwner);
    // The seed path is cleared again, so the media copy is the only source.
    clsCompanyDBMgr::setSeedPath(QString());
    seen.clear();
    {
        ModalScript script({answer(&seen, Qt::Key_Return), [&](QWidget *w) {
                                // The root appears while the CD prompt is open, as if the disc
                                // were inserted before OK.
                                roots = {path("media")};
                                answer(&seen, Qt::Key_Return)(w);
                            }});
        clsCompanyDBMgr mgr;
        const auto answer = mgr.OpenCompanyDB();
        EXPECT_TRUE(answer->itemIsTrue("result"));
        EXPECT_TRUE(answer->object<CompanyDatabase>(CollectorKeys::Database)->isOpen());
    }
    EXPECT_EQ(seen, QStringList({seenInvalid(), seenMedia(kNeedCD)}));
    EXPECT_EQ(finderDump(db()), "version 4.1\n");
    EXPECT_TRUE(QFileInfo(db()).isWritable());
    // Only Company.mdb is left in the data folder after the restore.
    EXPECT_EQ(dataFiles(), QStringList{"Company.mdb"});
}

TEST_F(CompanyDBTest, RestoreSourcesComeInTheSystemsOrderButNeverFromTheDataFolder)
{
    // A volume mounted on the data folder itself holds the damaged file: it is
    // passed over for the next volume, and the program's own copy comes last.
    writeFile("Company.mdb", "junk");
    for (const char *v : {"first", "second"}) {
        ASSERT_TRUE(QDir().mkpath(path(v)));
        ASSERT_TRUE(clsCompanyDBMgr::installSeed(path(QStringLiteral("%1/Company.mdb").arg(v))));
    }
    // The second volume's copy is marked version 2, so the dump shows which copy was taken.
    ASSERT_TRUE(execOn(path("second/Company.mdb"), {"UPDATE DBVersion SET dbversion = 2"}));
    const struct {
        QStringList roots;
        const char *dump;
    } cases[] = {
        {{path("."), path("empty"), path("second"), path("first")}, "version 2\n"},
        {{path("empty")}, "version 0\n"},
    };
    for (const auto &c : cases) {
        writeFile("Company.mdb", "junk");
        // c is captured by reference; it stays valid for the iteration that uses it.
        clsCompanyDBMgr::setVolumeRoots([&c] { return c.roots; });
        QStringList seen;
        ModalScript script({answer(&seen, Qt::Key_Return)});
        clsCompanyDBMgr mgr;
        EXPECT_TRUE(mgr.OpenCompanyDB()->itemIsTrue("result"));
        EXPECT_EQ(finderDump(db()), c.dump);
    }
}

// Where the data folder cannot make or hold the file, one message names it and
// the cause; no restore is offered, since none could help.
TEST_F(CompanyDBTest, AFileTheDataFolderCannotMakeOrHoldIsSaidOnce)
{
    const struct {
        const char *what;
        std::function<void()> make;
        QString said;
    } cases[] = {
        {"a full disk at the first open", [this] { seedAsOnAFullDisk(path("seeds")); }, "made: the disk is full."},
        {"a folder named Company.mdb", [this] { ASSERT_TRUE(QDir().mkpath(db())); }, "opened: it is not a file."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        notes.shown.clear();
        // c.make either makes a folder named Company.mdb or leaves the seeding to fail as on a
        // full disk.
        c.make();
        {
            // No restore prompt may come; none could help.
            ModalScript noPrompt({});
            clsCompanyDBMgr mgr;
            const auto answer = mgr.OpenCompanyDB();
            EXPECT_FALSE(answer->itemIsTrue("result"));
            EXPECT_FALSE(answer->object<CompanyDatabase>(CollectorKeys::Database));
        }
        EXPECT_EQ(texts(), QStringList{"The Company Finder database " + db() + " could not be " + c.said});
        EXPECT_EQ(dataFiles(), QStringList{}) << "no empty or half-made file is left";
        // This removes the folder of the second case and does nothing in the first.
        QDir(db()).removeRecursively();
        // Puts back the normal seed that seedAsOnAFullDisk replaced, so the next case starts
        // clean.
        clsCompanyDBMgr::setSeedPath(QStringLiteral(":/seeds/Company.sql"));
    }
}

// A restore whose copy the data folder does not take is said once, and the
// invalid file stays as it was.
TEST_F(CompanyDBTest, ARestoreTheDataFolderCannotTakeIsSaidOnceAndTheFileStays)
{
    const struct {
        const char *what;
        std::function<void()> make;
        const char *cause;
    } cases[] = {
        {"the copy's place is taken", [this] { ASSERT_TRUE(QDir().mkpath(path("Company.mdb.restore"))); },
         "Company.mdb.restore is in the way"},
        {"a full disk", [this] { seedAsOnAFullDisk(path("seeds")); }, "the disk is full"},
        {"a file where the backups' folder belongs", [this] { writeFile("CompDB", "x"); }, "CompDB is in the way"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        notes.shown.clear();
        // The junk file comes first, so the open fails and prompts, and c.make then blocks the
        // replacement.
        writeFile("Company.mdb", "junk");
        c.make();
        QStringList seen;
        {
            ModalScript script({answer(&seen, Qt::Key_Return)});
            clsCompanyDBMgr mgr;
            EXPECT_FALSE(mgr.OpenCompanyDB()->itemIsTrue("result"));
        }
        EXPECT_EQ(seen, QStringList{seenInvalid()});
        // Two messages in order: the open error, then the failed replacement with its cause.
        EXPECT_EQ(texts(),
                  (QStringList{"An error occurred opening the Company Finder database.  26 file is not a database",
                               "The Company Finder database " + db() + " could not be replaced: " + c.cause +
                                   ". The invalid file is left as it was."}));
        QFile f(db());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "junk");
        // Each obstacle is removed, so the check below sees only the untouched Company.mdb.
        QDir(path("Company.mdb.restore")).removeRecursively();
        QFile::remove(path("CompDB"));
        EXPECT_EQ(dataFiles(), QStringList{"Company.mdb"});
        clsCompanyDBMgr::setSeedPath(QStringLiteral(":/seeds/Company.sql"));
    }
}

// An invalid file that a restore replaces is first kept in CompDB under a
// dated name; restores in the same second keep each.
TEST_F(CompanyDBTest, AnInvalidFileIsKeptAsideBeforeItIsReplaced)
{
    QByteArray whole;
    {
        ASSERT_TRUE(clsCompanyDBMgr::installSeed(path("whole.mdb")));
        // A row is added so the file has real pages to cut in half; the file is then removed, and
        // only its bytes are kept.
        ASSERT_TRUE(execOn(path("whole.mdb"), {"INSERT INTO Company (Ticker, company) VALUES ('AB', 'Abe Co')"}));
        QFile f(path("whole.mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        whole = f.readAll();
        f.close();
        f.remove();
    }
    const struct {
        const char *what;
        QByteArray bytes;
        const char *keptAs;
    } cases[] = {
        {"cut in half", whole.left(whole.size() / 2), "20240305-142501-invalid.mdb"},
        {"text", "Standard Jet DB", "20240305-142501-2-invalid.mdb"},
        {"another text", "not a database", "20240305-142501-3-invalid.mdb"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("Company.mdb", c.bytes);
        QStringList seen;
        {
            ModalScript script({answer(&seen, Qt::Key_Return)});
            clsCompanyDBMgr mgr;
            EXPECT_TRUE(mgr.OpenCompanyDB()->itemIsTrue("result"));
        }
        EXPECT_EQ(seen, QStringList{seenInvalid()});
        EXPECT_EQ(finderDump(db()), "version 0\n");
        EXPECT_EQ(dataFiles(), QStringList{"Company.mdb"});
        const QString kept = path(QStringLiteral("CompDB/") + c.keptAs);
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The kept copy holds exactly the bytes of the invalid file.
        EXPECT_EQ(f.readAll(), c.bytes);
    }
}

// Whoever still reads the damaged file (the name completion) lets go of it
// before the copy takes its name.
TEST_F(CompanyDBTest, ARestoreClosesEveryConnectionToTheOldFile)
{
    seedWith({"DROP TABLE LineWords"});
    QSqlError error;
    // A second connection to the damaged file, which the restore must close.
    const auto reader = CompanyDatabase::open(db(), &error);
    ASSERT_TRUE(reader);
    QStringList seen;
    ModalScript script({answer(&seen, Qt::Key_Return)});
    clsCompanyDBMgr mgr;
    EXPECT_TRUE(mgr.OpenCompanyDB()->itemIsTrue("result"));
    EXPECT_FALSE(reader->isOpen());
    EXPECT_TRUE(mgr.theDatabase()->isOpen());
    EXPECT_EQ(dataFiles(), QStringList{"Company.mdb"});
}

TEST_F(CompanyDBTest, BackupsAreDatedCopiesThatNeverCollide)
{
    // A data folder that was there before, readable by all.
    ASSERT_TRUE(QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                        QFile::ExeOther));
    clsCompanyDBMgr mgr;
    ASSERT_TRUE(mgr.OpenCompanyDB()->itemIsTrue("result"));
    ASSERT_TRUE(execOn(db(), {"INSERT INTO Company (Ticker, company) VALUES ('AB', 'Abe Co')"}));
    // The object before the backups; each backup closes it and leaves a new open database in
    // theDatabase.
    const auto before = mgr.theDatabase();
    for (int i = 0; i < 3; ++i) {
        QString why;
        EXPECT_TRUE(mgr.BackupDatabase(&why)) << why.toStdString();
    }
    EXPECT_FALSE(before->isOpen());
    ASSERT_TRUE(mgr.theDatabase());
    EXPECT_TRUE(mgr.theDatabase()->isOpen());
    // The names are sorted: after the shared stamp, '-' sorts before 'd', so the -2 and -3 copies
    // come before the first one.
    const QStringList names = QDir(path("CompDB")).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, QStringList({"20240305-142501-2db.mdb", "20240305-142501-3db.mdb", "20240305-142501db.mdb"}));
    for (const QString &n : names) {
        // Each backup dumps the same as the live database, row included.
        EXPECT_EQ(finderDump(path("CompDB/" + n)), finderDump(db()));
        EXPECT_EQ(fileMode(path("CompDB/" + n)), 0600) << n.toStdString();
    }
    // The database and its copies are the owner's alone, in a data folder
    // that any user may read.
    EXPECT_EQ(fileMode(db()), 0600);
    EXPECT_EQ(fileMode(path("CompDB")), 0700);

    // No folder for the copies: nothing is made, the reason is given, and the
    // database is open again all the same.
    QDir(path("CompDB")).removeRecursively();
    // A plain file takes the backups' folder name, so BackupDatabase must fail, give a reason and
    // show no message.
    writeFile("CompDB", "a file in the folder's place");
    QString why;
    EXPECT_FALSE(mgr.BackupDatabase(&why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_TRUE(mgr.theDatabase()->isOpen());
    EXPECT_TRUE(notes.shown.isEmpty());
}

// A finder database that an earlier version left readable by all becomes the
// owner's alone when it is opened.
TEST_F(CompanyDBTest, AnOlderDatabaseReadableByAllBecomesTheOwnersAlone)
{
    seedWith({});
    // A seeded file set to 0644, which opening must bring to 0600.
    ASSERT_TRUE(
        QFile::setPermissions(db(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    clsCompanyDBMgr mgr;
    ASSERT_TRUE(mgr.OpenCompanyDB()->itemIsTrue("result"));
    EXPECT_EQ(fileMode(db()), 0600);
    EXPECT_EQ(finderDump(db()), "version 0\n");
    EXPECT_TRUE(notes.shown.isEmpty());
}

TEST(FinderPromptTest, PromptsAnswerByButtonsAndKeys)
{
    const struct {
        const char *what;
        std::function<void(PicturePrompt *)> act;
        PicturePrompt::Answer answer;
    } cases[] = {
        {"Enter", [](PicturePrompt *p) { pressKey(p, Qt::Key_Return); }, PicturePrompt::Ok},
        {"keypad Enter", [](PicturePrompt *p) { pressKey(p, Qt::Key_Enter); }, PicturePrompt::Ok},
        {"Esc", [](PicturePrompt *p) { pressKey(p, Qt::Key_Escape); }, PicturePrompt::Cancel},
        {"OK", [](PicturePrompt *p) { clickCentre(p->picCmd(0)); }, PicturePrompt::Ok},
        {"Cancel", [](PicturePrompt *p) { clickCentre(p->picCmd(1)); }, PicturePrompt::Cancel},
    };
    frmOkCancel okCancel;
    // The answer is read from parms, so exec needs a collector to write into.
    okCancel.parms = std::make_shared<clsCollector>();
    frmPrompt media;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The step is set before exec, so it runs on the prompt once it is modal.
        answerNextModal([&](QWidget *w) { c.act(static_cast<PicturePrompt *>(w)); });
        okCancel.exec();
        // The stored result is a double, compared with the Answer value the case expects.
        EXPECT_EQ(okCancel.parms->item("result").toDouble(), c.answer);
        answerNextModal([&](QWidget *w) { c.act(static_cast<PicturePrompt *>(w)); });
        // PromptUserToContinue gives true only when the answer is Ok.
        EXPECT_EQ(media.PromptUserToContinue(), c.answer == PicturePrompt::Ok);
    }
}

TEST(FinderPromptTest, BothPromptsStandOnThePromptPicture)
{
    frmOkCancel okCancel;
    okCancel.setWindowTitle("Invalid Database");
    okCancel.lblInstructions->setText(kInvalid);
    frmPrompt media;
    media.Label1->setText(kNeedCD);
    const struct {
        PicturePrompt *prompt;
        QLabel *label;
        QRect labelAt;
        QRect ok, cancel;
        const char *shot;
    } cases[] = {
        {&okCancel, okCancel.lblInstructions, QRect(24, 40, 361, 121), QRect(112, 192, 81, 34), QRect(208, 191, 81, 34),
         "frmOkCancel"},
        {&media, media.Label1, QRect(30, 36, 358, 127), QRect(116, 192, 81, 34), QRect(211, 191, 81, 34), "frmPrompt"},
    };
    EXPECT_EQ(media.windowTitle(), "Request Original Media");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shot);
        // Both prompts share one size; they differ in label and button positions.
        EXPECT_EQ(c.prompt->size(), QSize(409, 243));
        EXPECT_EQ(c.label->geometry(), c.labelAt);
        EXPECT_EQ(c.label->textFormat(), Qt::PlainText);
        EXPECT_EQ(c.prompt->picCmd(0)->geometry(), c.ok);
        EXPECT_EQ(c.prompt->picCmd(1)->geometry(), c.cancel);
        // The hover look changes the button under the mouse only.
        const QImage normal = c.prompt->grab().toImage();
        // The move is sent straight to the OK button, at a point inside it.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), c.prompt->picCmd(0)->mapToGlobal(QPointF(5, 5)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c.prompt->picCmd(0), &move);
        const QImage hover = c.prompt->grab().toImage();
        // The grab must differ within OK's rectangle and match within Cancel's: hover changes only
        // the button under the mouse.
        EXPECT_NE(normal.copy(c.ok), hover.copy(c.ok));
        EXPECT_EQ(normal.copy(c.cancel), hover.copy(c.cancel));
        // Screenshots are saved only when QUARRIN_SHOTS names a folder.
        if (!qEnvironmentVariableIsEmpty("QUARRIN_SHOTS")) {
            const QString dir = qEnvironmentVariable("QUARRIN_SHOTS") + QLatin1Char('/');
            normal.save(dir + c.shot + ".png");
            hover.save(dir + c.shot + "-hover.png");
        }
    }
}
