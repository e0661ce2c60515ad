/*
 * Tests that applying company.log changes the company database as its version sections and records
 * say, judged by the log lines written and by a dump of the database afterwards. Each case calls
 * prepare to rebuild the database at a chosen version, then apply to write the log and run
 * clsUpdateCompDB::applyUpdateLog on it. In the logs, V lines start sections, A lines add a
 * company from fields separated by byte 0x80, and D lines delete a quoted ticker list. The base
 * data carries a trigger that aborts any company deletion made before that company's words, so a
 * deletion in the wrong order fails the run.
 */
#include "CommaLocale.h"
#include "FinderTest.h"
#include "clsCompanyDBMgr.h"
#include "clsUpdateCompDB.h"

#include <QFile>
#include <optional>

namespace
{

// Three companies with their words; deleting a company before its words is
// refused, so a deletion in the wrong order fails loudly.
const QStringList kBase = {
    "INSERT INTO Industries (id, Industry) VALUES (1, 'Misc')",
    "INSERT INTO Company (CompanyID, Ticker, company, Exchange, IndustryId) VALUES "
    "(1, 'AAA', 'Alpha Co', 'NYSE', 1), (2, 'BB''B', 'Beta Co', 'NYSE', 1), (3, 'KEEP', 'Keep Co', 'NYSE', 1)",
    "INSERT INTO LineWords VALUES (1, 'Alpha'), (1, 'Co'), (2, 'Beta'), (2, 'Co'), (3, 'Keep'), (3, 'Co')",
    "CREATE TRIGGER words_first BEFORE DELETE ON Company WHEN EXISTS "
    "(SELECT 1 FROM LineWords WHERE LineID = OLD.CompanyID) BEGIN SELECT RAISE(ABORT, 'words first'); END",
};
// What finderDump prints for the three base companies: id, ticker, name, exchange and industry in
// brackets, then the words joined by "/". The doubled quote in the SQL for BB'B is a single quote
// here. Dumps go on with industry and version lines, which each case appends.
const QString kBaseDump = "1 [AAA] [Alpha Co] [NYSE] [Misc] Alpha/Co\n"
                          "2 [BB'B] [Beta Co] [NYSE] [Misc] Beta/Co\n"
                          "3 [KEEP] [Keep Co] [NYSE] [Misc] Keep/Co\n";

// Logged once for every V line read, whether or not its section is taken.
const QString kCheck = "Checking Version Information...";
// The line logged when a section is taken, e.g. updating("4.3") gives "Updating Database to
// Version 4.3".
QString updating(const char *v)
{
    return QStringLiteral("Updating Database to Version ") + v;
}

class UpdateLogTest : public FinderDirTest
{
  protected:
    QString db() const { return path("Company.mdb"); }

    // Starts each case from the seed, so nothing from an earlier case or run is left. The version
    // is written with plain %1, e.g. 4.2 as 4.2 and 0 as 0.
    void prepare(double version)
    {
        QFile::remove(db());
        ASSERT_TRUE(clsCompanyDBMgr::installSeed(db()));
        ASSERT_TRUE(execOn(db(), kBase));
        ASSERT_TRUE(execOn(db(), {QStringLiteral("UPDATE DBVersion SET dbversion = %1").arg(version)}));
    }

    // Applies `log` as company.log; the log lines it wrote.
    QStringList apply(const QByteArray &log, bool expectOk = true)
    {
        // The log is whatever bytes the case gives, so a last record without a line end can be
        // tested.
        writeFile("company.log", log);
        clsUpdateCompDB update;
        // EXPECT rather than ASSERT, so the lines are still returned and compared when the result
        // is wrong.
        EXPECT_EQ(update.applyUpdateLog(), expectOk);
        // logText ends every line with CRLF, so the split leaves one empty element at the end; the
        // next line checks it and drops it.
        QStringList lines = update.logText().split("\r\n");
        EXPECT_EQ(lines.takeLast(), QString()); // every line ended
        return lines;
    }

    // Records the messages the code shows; every test here expects none.
    RecordingNotifier notes;
};

} // namespace

TEST_F(UpdateLogTest, SectionsApplyInOrderWhenNewer)
{
    // Each case is a database version, a log, the rows expected after the base companies, the log
    // lines, and the dump's industry and version lines.
    const struct {
        const char *what;
        double version;
        QByteArray log;
        QString added; // rows after the base companies that stay
        QStringList lines;
        QString rest; // industries and version
    } cases[] = {
        {"records before any version",
         0,
         "AEARLY\x80"
         "Early Co\x80NYSE\x80Misc\r\nD'AAA'\r\nV4.3\r\n",
         "",
         {"Processing Deletions...", "Processing Additions", kCheck, updating("4.3")},
         "industry 1 [Misc]\nversion 4.3\n"},
        {"the current section, then a newer one",
         4.2,
         "V4.2\r\nAOLD\x80Old Co\x80NYSE\x80Misc\r\nV4.3\r\nAZZZ\x80Zed Co\x80NASDAQ\x80Misc\r\n",
         "4 [ZZZ] [Zed Co] [NASDAQ] [Misc] Zed/Co\n",
         {kCheck, kCheck, updating("4.3")},
         "industry 1 [Misc]\nversion 4.3\n"},
        {"newer, then older",
         4.2,
         "V4.4\r\nANEW\x80New Co\x80NYSE\x80Misc\r\nV4.3\r\nD'KEEP'\r\nAOLDER\x80Older Co\x80NYSE\x80Misc\r\n",
         "4 [NEW] [New Co] [NYSE] [Misc] New/Co\n",
         {kCheck, updating("4.4"), kCheck, "Processing Deletions...", "Processing Additions"},
         "industry 1 [Misc]\nversion 4.4\n"},
        {"three characters of a version, no last line end",
         4.1,
         "V4.25\r\nAX\x80X Co\x80NYSE\x80Misc",
         "4 [X] [X Co] [NYSE] [Misc] X/Co\n",
         {kCheck, updating("4.2")},
         "industry 1 [Misc]\nversion 4.2\n"},
    };
    // Versions are read with "." whatever the machine's locale.
    for (const bool comma : {false, true}) {
        // Empty on the first pass; on the second it holds a locale whose decimal mark is a comma,
        // for that pass only.
        std::optional<CommaDecimalLocale> locale;
        if (comma) {
            locale.emplace();
            // A machine that cannot switch locale fails here instead of passing without testing
            // the comma case.
            ASSERT_TRUE(locale->active());
        }
        // Case 1: records before any V line log their processing but leave the companies as they
        // were, and V4.3 then sets the version. Case 2: at 4.2 the V4.2 section is not newer, so
        // OLD is never added; 4.3 is. Case 3: after 4.4 is taken, the 4.3 section logs its
        // deletions and additions yet KEEP stays and OLDER is absent. Case 4: V4.25 is read as
        // 4.2, and the last record without a line end is still applied.
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.what) + (comma ? ", comma locale" : ""));
            prepare(c.version);
            EXPECT_EQ(apply(c.log), c.lines);
            EXPECT_EQ(finderDump(db()), kBaseDump + c.added + c.rest);
        }
    }
    // No case of either pass showed the user a message.
    EXPECT_TRUE(notes.shown.isEmpty());
}

TEST_F(UpdateLogTest, AdditionsAndDeletionsWriteWhatTheRecordsSay)
{
    // Each case is the body of a V4.3 section applied to a 4.2 database, with the full dump
    // expected.
    const struct {
        const char *what;
        QByteArray section;
        QString dump;
    } cases[] = {
        {"deletions first, then additions reusing their industry",
         "D'AAA','BB''B'\r\nAZZZ\x80  First  National   Bank \x80NASDAQ\x80"
         "Banks\r\n"
         "AYYY\x80"
         "Acme Tool\x80NYSE\x80"
         "BANKS\r\nAZZZ\x80Zed\x80NYSE\x80"
         "Banks\r\n",
         "3 [KEEP] [Keep Co] [NYSE] [Misc] Keep/Co\n"
         "4 [ZZZ] [  First  National   Bank ] [NASDAQ] [Banks] First/National/Bank\n"
         "5 [YYY] [Acme Tool] [NYSE] [Banks] Acme/Tool\n"
         "6 [ZZZ] [Zed] [NYSE] [Banks] Zed\n"
         "industry 1 [Misc]\nindustry 2 [Banks]\nversion 4.3\n"},
        {"long industries and words, Windows-1252 text",
         "ALONG\x80Long Co\x80NYSE\x80"
         "Diversified Financial Services Group\r\n"
         "ALONGER\x80"
         "Caf\xE9  Long\x80NYSE\x80"
         "Diversified Financial Services Holding\r\n"
         "AEUR\x80"
         "Euro Supercalifragilisticexpialidocious\x80"
         "Bourse\x80"
         "Food \x80 Drink\r\n",
         kBaseDump + "4 [LONG] [Long Co] [NYSE] [Diversified Financial Ser] Long/Co\n"
                     "5 [LONGER] [Café  Long] [NYSE] [Diversified Financial Ser] Café/Long\n"
                     "6 [EUR] [Euro Supercalifragilisticexpialidocious] [Bourse] [Food € Drink] "
                     "Euro/Supercalifragilisticexpia\n"
                     "industry 1 [Misc]\nindustry 2 [Diversified Financial Ser]\nindustry 3 [Food € Drink]\n"
                     "version 4.3\n"},
    };
    // Case 1: Banks becomes industry 2 and BANKS reuses it; new ids go on from 4; a ticker already
    // added is added again as its own row; names keep their spaces while words split on runs of
    // them. Case 2: industries are cut to 25 characters, so both long ones share industry 2. Words
    // are cut to 25 characters, byte 0xE9 reads as é, and a 0x80 after the fourth field stays in
    // the industry as €.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prepare(4.2);
        apply("V4.3\r\n" + c.section);
        EXPECT_EQ(finderDump(db()), c.dump);
    }
}

// A record that cannot be applied stops the run: its section is undone as a
// whole, earlier sections stay, and the next run takes the section again.
TEST_F(UpdateLogTest, ABadRecordUndoesItsSectionAndStopsTheRun)
{
    // Every case keeps ONE, which the 4.2 section adds before the bad record.
    const QString oneDump = kBaseDump + "4 [ONE] [One] [NYSE] [Misc] One\n";
    const struct {
        const char *what;
        QByteArray bad;
        QStringList ending;
        QString dump;
    } cases[] = {
        {"an addition without its industry",
         "ABAD\x80only\x80two",
         {"Line 5 was not applied: an addition needs a ticker, a name, an exchange and an industry.",
          "The changes for version 4.3 were undone."},
         oneDump + "industry 1 [Misc]\nversion 4.2\n"},
        {"an unreadable ticker list",
         "D'KEEP",
         {"Processing Deletions...", "Line 5 was not applied: the list of tickers to delete cannot be read.",
          "The changes for version 4.3 were undone."},
         oneDump + "industry 1 [Misc]\nversion 4.2\n"},
        {"a record the database refuses",
         "AFAIL\x80"
         "Fail\x80NYSE\x80Misc",
         {"Line 5 was not applied: the database refused it (refused).", "The changes for version 4.3 were undone."},
         oneDump + "industry 1 [Misc]\nversion 4.2\n"},
        {"a version that is no number",
         "Vabc",
         {kCheck, "Line 5 was not applied: the version \"abc\" is not a number."},
         oneDump + "5 [TWO] [Two] [NYSE] [Misc] Two\nindustry 1 [Misc]\nversion 4.3\n"},
    };
    const QByteArray head = "V4.2\r\nAONE\x80One\x80NYSE\x80Misc\r\nV4.3\r\nATWO\x80Two\x80NYSE\x80Misc\r\n";
    const QByteArray tail = "\r\nATHREE\x80Three\x80NYSE\x80Misc\r\n";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        prepare(4.1);
        // Makes the database abort any insert of ticker FAIL; its message "refused" shows up in
        // the logged line.
        ASSERT_TRUE(execOn(db(), {"CREATE TRIGGER refuse BEFORE INSERT ON Company WHEN NEW.Ticker = 'FAIL' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"}));
        // The first three cases undo 4.3, so TWO is gone and the version stays 4.2. A bad V line
        // instead leaves 4.3 in place, TWO and all, with no undo line, and THREE is never added in
        // any case.
        EXPECT_EQ(apply(head + c.bad + tail, false),
                  QStringList({kCheck, updating("4.2"), kCheck, updating("4.3")}) + c.ending);
        EXPECT_EQ(finderDump(db()), c.dump);
    }

    // Once the database takes the record, the next run applies the section.
    ASSERT_TRUE(execOn(db(), {"DROP TRIGGER refuse"}));
    prepare(4.1);
    // With no refusing trigger, FAIL gets id 6 between TWO and THREE, so records within a section
    // apply in log order.
    apply(head +
              "AFAIL\x80"
              "Fail\x80NYSE\x80Misc" +
              tail,
          true);
    EXPECT_EQ(finderDump(db()), oneDump + "5 [TWO] [Two] [NYSE] [Misc] Two\n6 [FAIL] [Fail] [NYSE] [Misc] Fail\n"
                                          "7 [THREE] [Three] [NYSE] [Misc] Three\nindustry 1 [Misc]\nversion 4.3\n");
}

TEST_F(UpdateLogTest, ATableWithoutAVersionRowGetsOne)
{
    // Version 0 first, so an empty DBVersion table is the only difference from a fresh database.
    prepare(0);
    ASSERT_TRUE(execOn(db(), {"DELETE FROM DBVersion"}));
    // The version row is inserted, not just updated, with 4.3.
    EXPECT_EQ(apply("V4.3\r\n"), QStringList({kCheck, updating("4.3")}));
    EXPECT_EQ(finderDump(db()), kBaseDump + "industry 1 [Misc]\nversion 4.3\n");
}
