/*
 * Checks that clsCompany records survive a save and a reopen from the SQLite library. It also
 * checks how saves, loads and deletes behave when the library is old, read-only, replaced, damaged
 * or made to fail mid-write. Each test saves fixture companies with Save, reads them back through
 * LibraryStore or initByIDFromDB, and compares them with differences against the fixture passed
 * through asStored. Raw rows are changed and inspected with exec, value and dump; equal dumps
 * before and after show that nothing changed. RecordingNotifier captures the messages a user would
 * see and RecordingWindows the questions asked, so tests assert exact wording and counts.
 */
#include "FixtureCompanies.h"
#include "LibFixtures.h"
#include "LibPeek.h"
#include "LibraryStore.h"
#include "LibraryTest.h"
#include "RecordingWindows.h"
#include "StudyItems.h"
#include "clsCompanies.h"
#include "clsQNSW.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>

using namespace LibFixtures;

namespace
{

// What a record reads after a save and a load: texts cut to their columns,
// single-precision columns holding what a single holds, and a value never
// given (Empty) coming back as Null.
std::unique_ptr<clsCompany> asStored(std::unique_ptr<clsCompany> c)
{
    // Widths are 50 characters for name and Exchange, 28 for Industry and 10 for Reference; a
    // 60-character name comes back as its first 50.
    c->setName(c->name().left(50));
    c->Exchange = c->Exchange.left(50);
    c->Industry = c->Industry.left(28);
    c->Reference = c->Reference.left(10);
    // A number goes through float and back, so 0.1 is expected as 0.10000000149011612. Empty
    // becomes Null, and any non-number passes unchanged.
    auto single = [](const Variant &v) {
        if (v.isEmpty())
            return Variant::null();
        return v.isNumber() ? Variant(static_cast<double>(static_cast<float>(v.toDouble()))) : v;
    };
    // companyDescriptionNumbers pairs a column with a member pointer, letting one loop round every
    // single-precision field.
    for (const auto &[column, field] : companyDescriptionNumbers)
        (*c).*field = single((*c).*field);
    c->setAnalystEst(single(c->AnalystEst()));
    // Growth rates are recalculated after the rounding, so they are compared as computed from the
    // rounded values.
    c->CalcGrowthRates();
    return c;
}

// Builds a company from a fixture the way a load fills it.
std::unique_ptr<clsCompany> golden(const FixtureCompany &f)
{
    auto c = std::make_unique<clsCompany>();
    f.fillAsLoaded(*c);
    return c;
}

} // namespace

using CompanyDBTest = LibraryTest;

TEST_F(CompanyDBTest, SavedCompaniesReopenAsTheyWere)
{
    RecordingNotifier n;
    // Each maker is called twice, once for the record saved and once for the expected one, so both
    // calls must build identical companies.
    const QList<std::function<std::unique_ptr<clsCompany>()>> makers = {
        &fullStudy, &noPrice, [] { return golden(Fixtures::sample()); },
        [] { return golden(Fixtures::steadyGrowth(12.0, 9.5)); }};
    for (const auto &make : makers) {
        auto saved = make();
        SCOPED_TRACE(qPrintable(saved->Ticker()));
        ASSERT_TRUE(saved->Save());
        // The saved row is found again by its ticker, and a found id is positive.
        const int32_t id = LibraryStore::getCompanyIDFromTicker(saved->Ticker());
        ASSERT_GT(id, 0);
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM company WHERE CompanyID = ?"), {id}).toInt(), 1);
        // Every company gets 100 annual and 16 quarterly rows, whether or not its fixture fills
        // them all.
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM annualData WHERE CompanyID = ?"), {id}).toInt(), 100);
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM quarterlyData WHERE CompanyID = ?"), {id}).toInt(), 16);

        auto loaded = LibraryStore::getCompanyFromDBByID(id);
        ASSERT_TRUE(loaded);
        const QStringList diff = differences(*asStored(make()), *loaded);
        EXPECT_TRUE(diff.isEmpty()) << qPrintable(diff.join(QLatin1Char('\n')));
        // A loaded company is not marked newFromWeb, which is why the save below goes through
        // without any question.
        EXPECT_FALSE(loaded->newFromWeb);

        // A company opened from the library is saved again without a question.
        loaded->setBMShares(420.0);
        ASSERT_TRUE(loaded->Save());
        EXPECT_EQ(LibraryStore::getCompanyFromDBByID(id)->BMShares(), Variant(420.0));
    }
    // No message at all across the loop: a successful save stays silent.
    EXPECT_TRUE(n.shown.isEmpty());
    // One row per maker, so no save replaced another maker's company.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM company")).toInt(), makers.size());

    // No current price is stored as none, and so are the unset judgments.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM company WHERE Ticker = 'NOPRC' AND ciPECurrentPrice IS NULL "
                                   "AND CurrentPriceDate IS NULL AND buyPrice IS NULL AND fcstGrowthRateSales IS NULL "
                                   "AND fcstGrowthRateEPS IS NULL AND ciBMUserPM IS NULL AND UserHighPE IS NULL "
                                   "AND UserLowPE IS NULL AND IgnoreProfitTrend IS NULL AND AnalystEst IS NULL"))
                  .toInt(),
              1);
    // A lookup by the lowercase ticker finds NOPRC, and its missing price and date read back as
    // Null.
    auto noPriceAgain = LibraryStore::getCompanyFromDBByTicker(QStringLiteral("noprc"));
    ASSERT_TRUE(noPriceAgain);
    EXPECT_TRUE(noPriceAgain->CurrentPrice().isNull());
    EXPECT_TRUE(noPriceAgain->CurrentPriceDate().isNull());
    // Float fields are compared with float literals because the stored values are single
    // precision.
    EXPECT_EQ(noPriceAgain->QualityIndex(), 6.5f);
    EXPECT_EQ(noPriceAgain->hvr(), 88.5f);
}

// A company saved by a program that kept no wizard answers: the library is
// brought up to date at the next start, and the company opens unanswered with
// everything else it had, the judgments the answers had set among them.
TEST_F(CompanyDBTest, ALibraryFromBeforeTheWizardAnswersUpgradesAndReadsThemUnanswered)
{
    ASSERT_TRUE(fullStudy()->Save());
    // The library is closed so LibPeek can change the file directly, dropping the wizard columns
    // and setting user_version to 40010 so the file reads as an older library.
    m_mgr.close();
    {
        LibPeek peek(path(QStringLiteral("QN.MDB")));
        for (const char *column : {"wizQuestion1", "wizQuestion2", "wizQuestion3", "wizQuestion4", "wizQuestion5",
                                   "wizOthergrowth", "wizOtherPE"})
            ASSERT_TRUE(peek.exec(QStringLiteral("ALTER TABLE company DROP COLUMN %1").arg(QLatin1String(column))));
        ASSERT_TRUE(peek.exec(QStringLiteral("PRAGMA user_version = 40010")));
    }
    RecordingNotifier n;
    // Reopening runs the upgrade and shows exactly one message reporting it.
    ASSERT_TRUE(m_mgr.LibOpenInitialDBFromAppPath());
    ASSERT_EQ(n.shown.size(), 1);
    EXPECT_EQ(n.shown[0].text, QStringLiteral("Database was successfully updated!"));

    auto loaded = LibraryStore::getCompanyFromDBByTicker(QStringLiteral("ACME"));
    ASSERT_TRUE(loaded);
    auto expected = asStored(fullStudy());
    // The expected record has its wizard answers reset, while judgments such as forcastHighPe keep
    // the values they had.
    expected->resetWizardAnswers();
    const QStringList diff = differences(*expected, *loaded);
    EXPECT_TRUE(diff.isEmpty()) << qPrintable(diff.join(QLatin1Char('\n')));
    EXPECT_EQ(loaded->forcastHighPe(), Variant(22.3f));

    // From now on its answers are kept.
    loaded->setWizQuestion(1, 0);
    ASSERT_TRUE(loaded->Save());
    EXPECT_EQ(LibraryStore::getCompanyFromDBByTicker(QStringLiteral("ACME"))->wizQuestion(1), 0);
    // The save after the upgrade adds no further message.
    EXPECT_EQ(n.shown.size(), 1);
}

// A library file that cannot be written: its companies open, and a save or a
// delete says that the file cannot be written, naming it; nothing changes.
TEST_F(CompanyDBTest, AReadOnlyLibraryOpensAndEverySaveSaysItCannotBeWritten)
{
    ASSERT_TRUE(fullStudy()->Save());
    ASSERT_TRUE(noPrice()->Save());
    m_mgr.close();
    const QString lib = path(QStringLiteral("QN.MDB"));
    // Write permission is removed for everyone. The file listing and the raw bytes are taken so
    // the test can show that no byte changed and no other file appeared.
    ASSERT_TRUE(QFile::setPermissions(lib, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QStringList files = QDir(path(QString())).entryList(QDir::Files | QDir::Hidden);
    QFile file(lib);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    RecordingNotifier n;
    {
        const ReadOnlyMeansReadOnly asAUser;
        ASSERT_TRUE(m_mgr.LibOpenInitialDBFromAppPath());
        EXPECT_TRUE(n.shown.isEmpty());
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM company")).toInt(), 2);
        auto acme = LibraryStore::getCompanyFromDBByTicker(QStringLiteral("ACME"));
        ASSERT_TRUE(acme);
        const QStringList diff = differences(*asStored(fullStudy()), *acme);
        EXPECT_TRUE(diff.isEmpty()) << qPrintable(diff.join(QLatin1Char('\n')));

        // Two saves and one delete follow, giving the three messages counted below: Save and
        // savecompany each report notSaved, and the delete reports its own text.
        acme->setCurrentPrice(60.0);
        EXPECT_FALSE(acme->Save());
        clsCompanies companies;
        companies.savecompany(*acme);
        EXPECT_FALSE(companies.DeleteCompanyFromDBByID(LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME"))));
        // Closed inside the scope, before the permissions are restored below.
        m_mgr.close();
    }
    const QString cannot =
        QStringLiteral("your Quarrin database ") + lib + QStringLiteral(" is read-only and cannot be written");
    const QString notSaved = QStringLiteral("Acme Widget Corporation could not be saved: ") + cannot +
                             QStringLiteral(". Nothing was changed.");
    ASSERT_EQ(n.shown.size(), 3);
    EXPECT_EQ(n.shown[0].text, notSaved);
    EXPECT_EQ(n.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(n.shown[1].text, notSaved);
    EXPECT_EQ(n.shown[2].text, QStringLiteral("The company could not be deleted: ") + cannot + QLatin1Char('.'));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    EXPECT_EQ(QDir(path(QString())).entryList(QDir::Files | QDir::Hidden), files);

    // Writable again, the library takes saves as before.
    ASSERT_TRUE(QFile::setPermissions(lib, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(m_mgr.LibOpenInitialDBFromAppPath());
    EXPECT_FALSE(m_mgr.readOnly());
    auto acme = LibraryStore::getCompanyFromDBByTicker(QStringLiteral("ACME"));
    acme->setCurrentPrice(60.0);
    EXPECT_TRUE(acme->Save());
    EXPECT_EQ(n.shown.size(), 3);
}

// A library that is no longer the file at its path (the data folder removed
// by a clean-up, the file removed, or another put in its place while the
// program runs) loses what is saved into it when the program ends: the save
// says so, names the path, and nothing says it was saved.
TEST_F(CompanyDBTest, ASaveIntoALibraryNoLongerAtItsPathIsNeverToldAsDone)
{
    const QString lib = path(QStringLiteral("QN.MDB"));
    const struct {
        const char *what;
        std::function<void()> remove;
    } cases[] = {
        {"the data folder removed", [&] { ASSERT_TRUE(QDir(path(QString())).removeRecursively()); }},
        {"the library removed", [&] { ASSERT_TRUE(QFile::remove(lib)); }},
        {"another file put in its place",
         [&] {
             // rename puts a copy over the path while the open connection still refers to the file
             // it opened, so the path now names another file.
             const QString other = lib + QStringLiteral(".other");
             ASSERT_TRUE(QFile::copy(lib, other));
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(lib).constData()), 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh library: the folder is recreated, the old file removed,
        // and the creation messages go to a notifier that is then dropped.
        m_mgr.close();
        ASSERT_TRUE(QDir().mkpath(path(QString())));
        QFile::remove(lib);
        {
            RecordingNotifier quiet;
            ASSERT_TRUE(m_mgr.LibOpenInitialDBFromAppPath());
        }
        // A save works before the damage, so the failure below comes from the removal alone.
        ASSERT_TRUE(noPrice()->Save());
        c.remove();

        RecordingNotifier n;
        RecordingWindows windows;
        clsCompanies companies;
        int changes = 0;
        QObject::connect(&companies, &clsCompanies::dbChanged, [&changes] { ++changes; });
        auto company = fullStudy();
        // Both Save and clsCompanies::savecompany refuse, with no confirmation asked and no
        // dbChanged emitted, and each shows the same message naming lib.
        EXPECT_FALSE(company->Save());
        companies.savecompany(*company);
        EXPECT_TRUE(windows.confirmed.isEmpty());
        EXPECT_EQ(changes, 0);
        ASSERT_EQ(n.shown.size(), 2);
        for (const auto &shown : n.shown)
            EXPECT_EQ(shown.text, QStringLiteral("Acme Widget Corporation was not saved: your Quarrin database is no "
                                                 "longer at ") +
                                      lib +
                                      QStringLiteral(", since it was removed or replaced while Quarrin was running."));
    }
}

TEST_F(CompanyDBTest, TickerLookupIgnoresCaseAndBlanksAndIsNeverPartOfTheQuery)
{
    ASSERT_TRUE(fullStudy()->Save());
    // Saved once, so the single CompanyID is the one every matching lookup must return.
    const int32_t id = value(QStringLiteral("SELECT CompanyID FROM company")).toInt();
    // Lookups trim blanks and tabs and ignore case. Quoted input finds nothing rather than every
    // row, and an empty ticker or the prefix ACM finds nothing either, so only a whole ticker
    // matches.
    const QList<QPair<QString, int32_t>> cases = {
        {QStringLiteral("ACME"), id},
        {QStringLiteral("  acme\t"), id},
        {QStringLiteral("AcMe"), id},
        {QStringLiteral("AC'ME"), -1},
        {QStringLiteral("x' OR '1'='1"), -1},
        {QStringLiteral("ACME' --"), -1},
        {QString(), -1},
        {QStringLiteral("ACM"), -1},
    };
    for (const auto &[ticker, expected] : cases)
        EXPECT_EQ(LibraryStore::getCompanyIDFromTicker(ticker), expected) << qPrintable(ticker);

    EXPECT_TRUE(LibraryStore::getCompanyFromDBByTicker(QStringLiteral(" acme ")));
    EXPECT_FALSE(LibraryStore::getCompanyFromDBByTicker(QStringLiteral("NONE")));
    // initByIDFromDB refuses 0, a negative id and an id that no row has.
    clsCompany c;
    EXPECT_FALSE(c.initByIDFromDB(0));
    EXPECT_FALSE(c.initByIDFromDB(-1));
    EXPECT_FALSE(c.initByIDFromDB(id + 1));
}

TEST_F(CompanyDBTest, ARetrievedCompanyAsksBeforeItReplacesTheSavedOne)
{
    RecordingNotifier n;
    auto c = fullStudy();
    // newFromWeb marks a retrieved company, whose save must ask before replacing a saved company
    // with the same ticker.
    c->newFromWeb = true;
    {
        RecordingWindows windows;
        ASSERT_TRUE(c->Save()); // a new ticker: no question
        EXPECT_TRUE(windows.asked.isEmpty());
    }
    // A first save of a new ticker leaves newFromWeb set; only an agreed overwrite clears it, as
    // the loop shows.
    EXPECT_TRUE(c->newFromWeb);
    const QString saved = dump();

    // Without windows to ask in, the saved company stays.
    c->setCurrentPrice(60.0);
    // With no RecordingWindows alive there is nowhere to ask, so the save fails and the saved rows
    // stay as dumped.
    EXPECT_FALSE(c->Save());
    EXPECT_EQ(dump(), saved);

    RecordingWindows windows;
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        windows.asked.clear();
        windows.overwrite = overwrite;
        c->newFromWeb = true;
        bool noTransactionOpen = false;
        // The question comes before the save's transaction, not inside it.
        windows.onAsk = [&] { noTransactionOpen = db().transaction() && db().rollback(); };
        EXPECT_EQ(c->Save(), overwrite);
        EXPECT_TRUE(noTransactionOpen);
        EXPECT_EQ(windows.asked, QStringList{QStringLiteral("Acme Widget Corporation")});
        // Declining keeps newFromWeb set and the library unchanged; agreeing clears it.
        EXPECT_EQ(c->newFromWeb, !overwrite);
        if (!overwrite) {
            EXPECT_EQ(dump(), saved);
        }
    }
    // The agreed overwrite stored the 60.0 price.
    EXPECT_EQ(value(QStringLiteral("SELECT ciPECurrentPrice FROM company")).toDouble(), 60.0);
    EXPECT_TRUE(n.shown.isEmpty()) << "a declined overwrite is no failure";

    // Once agreed, the record saves without asking again.
    windows.asked.clear();
    // newFromWeb is now clear, so this save asks nothing and replaces the single row rather than
    // adding one.
    c->setCurrentPrice(61.0);
    ASSERT_TRUE(c->Save());
    EXPECT_TRUE(windows.asked.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM company")).toInt(), 1);
}

// A save that fails part way leaves the library exactly as it was, says so,
// and the next save works.
TEST_F(CompanyDBTest, AFailedSaveChangesNothingAndSaysSo)
{
    ASSERT_TRUE(fullStudy()->Save());
    struct Case {
        const char *what;
        QStringList breakIt, mendIt;
        std::function<std::unique_ptr<clsCompany>()> company;
    };
    // Each case adds a trigger or constraint that aborts one particular write, then removes it.
    // The first fails an update of the saved company at yearIndex 1, itemIndex 9, the second an
    // insert of a new company, and the third the last quarterly row. The fourth defers a foreign
    // key to CompanyID -5, which no company holds, so the failure comes only at the commit.
    const QList<Case> cases = {
        {"the tenth annual row of a saved company",
         {QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON annualData WHEN NEW.yearIndex = 1 AND "
                         "NEW.itemIndex = 9 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")},
         {QStringLiteral("DROP TRIGGER fail")},
         [] {
             auto c = fullStudy();
             c->setName(QStringLiteral("Acme Renamed"));
             c->setAnnualData(10, 1, 9999.0);
             c->setCurrentPrice(Variant::null());
             return c;
         }},
        {"the tenth annual row of a new company",
         {QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON annualData WHEN NEW.yearIndex = 1 AND "
                         "NEW.itemIndex = 9 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")},
         {QStringLiteral("DROP TRIGGER fail")},
         &noPrice},
        {"the last quarterly row",
         {QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON quarterlyData WHEN NEW.quarterIndex = 8 AND "
                         "NEW.itemIndex = 2 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")},
         {QStringLiteral("DROP TRIGGER fail")},
         &fullStudy},
        {"the commit",
         {QStringLiteral("PRAGMA foreign_keys = ON"),
          QStringLiteral("CREATE TABLE guard (ref INTEGER REFERENCES company (CompanyID) DEFERRABLE INITIALLY "
                         "DEFERRED)"),
          QStringLiteral("CREATE TRIGGER fail AFTER UPDATE ON company BEGIN INSERT INTO guard VALUES (-5); END")},
         {QStringLiteral("DROP TRIGGER fail"), QStringLiteral("DROP TABLE guard"),
          QStringLiteral("PRAGMA foreign_keys = OFF")},
         &fullStudy},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &sql : c.breakIt)
            ASSERT_TRUE(exec(sql));
        // The dump is taken after the breaking statements, so equal dumps show the failed save was
        // rolled back in full.
        const QString before = dump();
        auto company = c.company();
        RecordingNotifier n;
        EXPECT_FALSE(company->Save());
        EXPECT_EQ(dump(), before);
        ASSERT_EQ(n.shown.size(), 1);
        EXPECT_TRUE(n.shown[0].text.startsWith(company->name() +
                                               QStringLiteral(" could not be saved in your Quarrin database")))
            << qPrintable(n.shown[0].text);
        // The message carries the database's own error: FOREIGN KEY for the commit case, the only
        // one with several statements, and the trigger's text otherwise.
        EXPECT_NE(n.shown[0].text.indexOf(c.breakIt.size() > 1 ? QStringLiteral("FOREIGN KEY")
                                                               : QStringLiteral("forced failure")),
                  -1)
            << qPrintable(n.shown[0].text);

        for (const QString &sql : c.mendIt)
            ASSERT_TRUE(exec(sql));
        // Once the damage is undone, the same object saves and reopens as a fresh build of the
        // case's company.
        EXPECT_TRUE(company->Save());
        auto again = LibraryStore::getCompanyFromDBByTicker(company->Ticker());
        ASSERT_TRUE(again);
        EXPECT_TRUE(differences(*asStored(c.company()), *again).isEmpty());
    }
}

// A library in which a company holds the largest number a company can have
// (a damaged or hand-edited file): a new company cannot be numbered, and the
// user is told that the library is damaged, not that the disk is full.
TEST_F(CompanyDBTest, ALibraryWithoutANumberLeftForANewCompanyIsNamedDamaged)
{
    ASSERT_TRUE(fullStudy()->Save());
    // Every CompanyID is set to 9223372036854775807, the largest signed 64-bit value, so no larger
    // number is left for a new company.
    for (const char *table : {"company", "annualData", "quarterlyData"})
        ASSERT_TRUE(exec(QStringLiteral("UPDATE %1 SET CompanyID = 9223372036854775807").arg(QLatin1String(table))));
    const QString before = dump();
    auto company = noPrice();
    RecordingNotifier n;
    EXPECT_FALSE(company->Save());
    EXPECT_EQ(dump(), before);
    ASSERT_EQ(n.shown.size(), 1);
    EXPECT_EQ(n.shown[0].text,
              company->name() +
                  QStringLiteral(" could not be saved: your Quarrin database is damaged, since a company in it holds "
                                 "the largest number a company can have, and no new company can be numbered. The "
                                 "database was left as it was before the save."));
    EXPECT_FALSE(n.shown[0].text.contains(QStringLiteral("full")));

    // The company that holds it opens, saves again and is deleted by it.
    auto held = LibraryStore::getCompanyFromDBByTicker(QStringLiteral("ACME"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->annualData(10, 1).toDouble(), fullStudy()->annualData(10, 1).toDouble());
    // The existing company saves under its maximal number, which it keeps, and deleting by
    // INT64_MAX removes its annual rows.
    EXPECT_TRUE(held->Save());
    EXPECT_EQ(LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME")), INT64_MAX);
    EXPECT_TRUE(LibraryStore::DeleteCompanyFromDBByID(INT64_MAX));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM annualData")).toInt(), 0);
}

// A damaged or hand-edited library: a ticker kept with blanks around it,
// figure rows missing from a saved company, and figure rows left under the
// number the next new company takes. Every company opened and saved, or
// added, is saved whole and once, and reopens as it was saved; a row that
// cannot be saved back into itself does not open.
TEST_F(CompanyDBTest, ADamagedLibraryRowIsSavedWholeAndNeverTwice)
{
    ASSERT_TRUE(fullStudy()->Save());
    ASSERT_TRUE(noPrice()->Save());
    const qint64 acme = LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME"));
    const qint64 noprc = LibraryStore::getCompanyIDFromTicker(QStringLiteral("NOPRC"));
    const qint64 next = noprc + 1;
    // Damage three ways: ACME's ticker padded with blanks, NOPRC missing its year-10 annual rows
    // and all its quarterly rows, and stray figure rows copied from ACME under next, the id the
    // next new company will take.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE company SET Ticker = '  ACME   ' WHERE CompanyID = %1").arg(acme)));
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM annualData WHERE CompanyID = %1 AND yearIndex = 10").arg(noprc)));
    ASSERT_TRUE(exec(QStringLiteral("DELETE FROM quarterlyData WHERE CompanyID = %1").arg(noprc)));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO annualData SELECT %1, yearIndex, itemIndex, -1, 1 FROM annualData "
                                    "WHERE CompanyID = %2")
                         .arg(next)
                         .arg(acme)));
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO quarterlyData SELECT %1, quarterIndex, itemIndex, -1 FROM "
                                    "quarterlyData WHERE CompanyID = %2")
                         .arg(next)
                         .arg(acme)));

    RecordingNotifier n;
    std::vector<std::unique_ptr<clsCompany>> saved;
    // Opening and saving each company must write back every missing row and trim the ticker, as
    // the counts of 100 and 16 below expect.
    for (const qint64 id : {acme, noprc}) {
        auto opened = LibraryStore::getCompanyFromDBByID(id);
        ASSERT_TRUE(opened);
        opened->setAnnualData(10, AnnualItem::EPS, 4.25);
        opened->setQuarterlyData(8, QuarterlyItem::EPS, 1.75);
        opened->CalcGrowthRates();
        ASSERT_TRUE(opened->Save()) << qPrintable(opened->Ticker());
        saved.push_back(std::move(opened));
    }
    auto added = golden(Fixtures::sample());
    ASSERT_TRUE(added->Save());
    // The added company takes next, and its counts stay at 100 and 16, so the stray rows were
    // replaced rather than added to.
    EXPECT_EQ(LibraryStore::getCompanyIDFromTicker(added->Ticker()), next);
    saved.push_back(asStored(std::move(added)));
    EXPECT_TRUE(n.shown.isEmpty()) << qPrintable(n.shown.value(0).text);

    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM company")).toInt(), 3);
    // The ticker was stored back without its blanks.
    EXPECT_EQ(value(QStringLiteral("SELECT Ticker FROM company WHERE CompanyID = ?"), {acme}).toString(),
              QStringLiteral("ACME"));
    for (const auto &company : saved) {
        SCOPED_TRACE(qPrintable(company->Ticker()));
        const qint64 id = LibraryStore::getCompanyIDFromTicker(company->Ticker());
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM annualData WHERE CompanyID = ?"), {id}).toInt(), 100);
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM quarterlyData WHERE CompanyID = ?"), {id}).toInt(), 16);
        auto reopened = LibraryStore::getCompanyFromDBByID(id);
        ASSERT_TRUE(reopened);
        const QStringList diff = differences(*company, *reopened);
        EXPECT_TRUE(diff.isEmpty()) << qPrintable(diff.join(QLatin1Char('\n')));
    }

    // A row a save would not find again as itself, or not write back as it
    // stands, does not open: saved, it would go into another company's row
    // or be added once more at every save. %1 is its number, %2 the other
    // company's, saved before it.
    const struct {
        const char *what;
        const char *damage;
    } rows[] = {
        {"a ticker longer than its column, the other company's when cut",
         "UPDATE company SET Ticker = 'CDFGCDFGCDXY' WHERE CompanyID = %1;"
         "UPDATE company SET Ticker = 'CDFGCDFGCD' WHERE CompanyID = %2"},
        {"the number -1", "UPDATE company SET CompanyID = -1 WHERE CompanyID = %1;"
                          "UPDATE annualData SET CompanyID = -1 WHERE CompanyID = %1;"
                          "UPDATE quarterlyData SET CompanyID = -1 WHERE CompanyID = %1"},
        {"the number 0", "UPDATE company SET CompanyID = 0 WHERE CompanyID = %1;"
                         "UPDATE annualData SET CompanyID = 0 WHERE CompanyID = %1;"
                         "UPDATE quarterlyData SET CompanyID = 0 WHERE CompanyID = %1"},
        {"a NUL byte, then tabs in the ticker", "UPDATE company SET Ticker = 'ACME' || char(0, 9, 9) WHERE "
                                                "CompanyID = %1"},
        {"a tab inside the ticker", "UPDATE company SET Ticker = 'AC' || char(9) || 'ME' WHERE CompanyID = %1"},
        {"the other company's ticker in small letters", "UPDATE company SET Ticker = 'noprc' WHERE CompanyID = %1"},
    };
    // Each row case rebuilds the library from the two fixtures, saving NOPRC first, then applies
    // its statements with %1 as ACME's id and %2 as NOPRC's.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM annualData")) &&
                    exec(QStringLiteral("DELETE FROM quarterlyData")) && exec(QStringLiteral("DELETE FROM company")));
        ASSERT_TRUE(noPrice()->Save());
        ASSERT_TRUE(fullStudy()->Save());
        const qint64 other = LibraryStore::getCompanyIDFromTicker(QStringLiteral("NOPRC"));
        const qint64 was = LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME"));
        for (const QString &statement : QString::fromLatin1(row.damage).split(QLatin1Char(';')))
            ASSERT_TRUE(exec(QString(statement)
                                 .replace(QStringLiteral("%1"), QString::number(was))
                                 .replace(QStringLiteral("%2"), QString::number(other))));
        // The damaged row is found as the one that is not NOPRC, since its id may now be -1 or 0.
        const qint64 id =
            value(QStringLiteral("SELECT CompanyID FROM company WHERE CompanyID <> ?"), {other}).toLongLong();
        // The other ticker is read back because the first case changes it too.
        const QString otherTicker =
            value(QStringLiteral("SELECT Ticker FROM company WHERE CompanyID = ?"), {other}).toString();
        const QString before = dump();

        RecordingNotifier told;
        auto opened = LibraryStore::getCompanyFromDBByID(id);
        // The load is expected to refuse with one message, so the save loop below runs only if
        // that expectation has already failed.
        EXPECT_FALSE(opened);
        EXPECT_EQ(told.shown.size(), 1);
        EXPECT_EQ(told.shown.value(0).text,
                  QStringLiteral("Acme Widget Corporation could not be opened: what your Quarrin "
                                 "database holds of it is damaged. The database was left as it "
                                 "was."));
        // What a user could do with it, had it opened.
        for (int save = 0; opened && save < 2; ++save) {
            opened->setBMShares(420.0 + save);
            EXPECT_TRUE(opened->Save());
        }
        // Neither the refused open nor anything after it changed the library.
        EXPECT_EQ(dump(), before);
        // The other company opens as it was saved.
        auto kept = LibraryStore::getCompanyFromDBByID(other);
        ASSERT_TRUE(kept);
        auto expected = asStored(noPrice());
        expected->setTicker(otherTicker);
        const QStringList diff = differences(*expected, *kept);
        EXPECT_TRUE(diff.isEmpty()) << qPrintable(diff.join(QLatin1Char('\n')));
    }
}

TEST_F(CompanyDBTest, NullsWhereARecordFieldCannotHoldOneLeaveTheField)
{
    ASSERT_TRUE(fullStudy()->Save());
    // Fields that cannot take a Null come back empty, zero or false, and a non-number in
    // QualityIndex reads as 0. Untouched fields such as Ticker and BMShares keep what was saved.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE company SET name = NULL, URL = NULL, Exchange = NULL, StudyDate = NULL, "
                                    "cuseBusinessModel = NULL, hvr = NULL, QualityIndex = 'not a number'")));
    clsCompany c;
    ASSERT_TRUE(c.initByIDFromDB(LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME"))));
    EXPECT_EQ(c.name(), QString());
    EXPECT_EQ(c.URL(), QString());
    EXPECT_EQ(c.Exchange, QString());
    EXPECT_EQ(c.StudyDate(), 0.0);
    EXPECT_FALSE(c.useBusinessModel());
    EXPECT_EQ(c.hvr(), 0.0f);
    EXPECT_EQ(c.QualityIndex(), 0.0f);
    EXPECT_EQ(c.Ticker(), QStringLiteral("ACME"));
    EXPECT_EQ(c.BMShares(), Variant(410.0));

    // What no field can take ends the load, and says so.
    ASSERT_TRUE(exec(QStringLiteral("UPDATE company SET ciPECurrentPrice = 'abc'")));
    RecordingNotifier n;
    clsCompany broken;
    EXPECT_FALSE(broken.initByIDFromDB(LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME"))));
    EXPECT_EQ(n.shown.size(), 1);
}

// A saved company whose stored rows are damaged opens with what is usable of
// it (a row outside its years or quarters is no figure of it), or says that it
// could not be opened; either way the library stays as it was.
TEST_F(CompanyDBTest, DamagedSavedCompanyOpensWithItsUsableDataOrSaysSo)
{
    // Cases with opens true damage only figure rows and are expected to load silently. Text in a
    // date, figure or answer column, a price of 1E+308, or a missing or blank ticker stops the
    // load with the damaged message.
    const struct {
        const char *what;
        const char *damage;
        bool opens;
    } cases[] = {
        {"a year index outside 1..10", "UPDATE annualData SET yearIndex = 11 WHERE yearIndex = 3 AND itemIndex = 1",
         true},
        {"a quarter index 77", "UPDATE quarterlyData SET quarterIndex = 77 WHERE quarterIndex = 5 AND itemIndex = 1",
         true},
        {"an item index as text", "UPDATE annualData SET itemIndex = 'one' WHERE yearIndex = 3 AND itemIndex = 1",
         true},
        {"a figure of 1E+308", "UPDATE annualData SET data = 1E+308 WHERE yearIndex = 3 AND itemIndex = 1", true},
        {"a date stored as text", "UPDATE company SET lastFiscalYearEndDate = 'last year'", false},
        {"a figure stored as text", "UPDATE annualData SET data = 'lots' WHERE yearIndex = 3 AND itemIndex = 1", false},
        {"a price of 1E+308", "UPDATE company SET ciPECurrentPrice = 1E+308", false},
        {"a wizard answer stored as text", "UPDATE company SET wizQuestion2 = 'strong'", false},
        // Without one it could not be found again, and each save would add it anew.
        {"no ticker", "UPDATE company SET Ticker = NULL", false},
        {"a ticker of blanks", "UPDATE company SET Ticker = '   '", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(exec(QStringLiteral("DELETE FROM annualData")) &&
                    exec(QStringLiteral("DELETE FROM quarterlyData")) && exec(QStringLiteral("DELETE FROM company")));
        ASSERT_TRUE(fullStudy()->Save());
        const qint64 id = LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME"));
        // Each case starts from a freshly saved ACME, then applies one UPDATE.
        ASSERT_TRUE(exec(QLatin1String(c.damage)));
        const QString before = dump();
        RecordingNotifier n;
        clsCompany loaded;
        EXPECT_EQ(loaded.initByIDFromDB(id), c.opens);
        EXPECT_EQ(dump(), before);
        if (c.opens) {
            EXPECT_TRUE(n.shown.isEmpty());
            // Year 4 is untouched by the year-3 damage and must load unchanged.
            EXPECT_EQ(loaded.annualData(4, 1), fullStudy()->annualData(4, 1));
            // The study is made of what opened.
            clsQNSW worksheet;
            worksheet.setCompany(&loaded);
        } else {
            ASSERT_EQ(n.shown.size(), 1);
            EXPECT_EQ(n.shown[0].text, QStringLiteral("Acme Widget Corporation could not be opened: what your Quarrin "
                                                      "database holds of it is damaged. The database was left as it "
                                                      "was."));
        }
    }
    // No company with that id: nothing to say.
    RecordingNotifier n;
    clsCompany none;
    // An id with no row fails without any message, unlike a damaged row.
    EXPECT_FALSE(none.initByIDFromDB(424242));
    EXPECT_TRUE(n.shown.isEmpty());
}

TEST_F(CompanyDBTest, DeleteRemovesEveryRowOfTheCompanyOrNone)
{
    ASSERT_TRUE(fullStudy()->Save());
    ASSERT_TRUE(noPrice()->Save());
    const int32_t acme = LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME"));
    const int32_t noprc = LibraryStore::getCompanyIDFromTicker(QStringLiteral("NOPRC"));
    // Two extraData rows for ACME and one for NOPRC, so the delete is also checked against a table
    // beyond the three figure tables.
    ASSERT_TRUE(exec(QStringLiteral("INSERT INTO extraData (companyID) VALUES (%1), (%1), (%2)").arg(acme).arg(noprc)));

    ASSERT_TRUE(LibraryStore::DeleteCompanyFromDBByID(acme));
    // After the delete, every table holds no row of ACME and at least one of NOPRC.
    for (const char *table : {"company", "annualData", "quarterlyData", "extraData"}) {
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM %1 WHERE companyID = ?").arg(QLatin1String(table)), {acme})
                      .toInt(),
                  0)
            << table;
        EXPECT_GT(
            value(QStringLiteral("SELECT count(*) FROM %1 WHERE companyID = ?").arg(QLatin1String(table)), {noprc})
                .toInt(),
            0)
            << table;
    }
    EXPECT_EQ(LibraryStore::getCompanyIDFromTicker(QStringLiteral("ACME")), -1);

    // The last of the four deletes fails: the first three are undone.
    ASSERT_TRUE(
        exec(QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON company BEGIN SELECT RAISE(ABORT, 'no'); END")));
    // The trigger aborts the delete from company, so equal dumps show the other deletes were
    // undone with it.
    const QString before = dump();
    EXPECT_FALSE(LibraryStore::DeleteCompanyFromDBByID(noprc));
    EXPECT_EQ(dump(), before);
    ASSERT_TRUE(exec(QStringLiteral("DROP TRIGGER fail")));
    // With the trigger gone, the same delete succeeds.
    EXPECT_TRUE(LibraryStore::DeleteCompanyFromDBByID(noprc));
}
