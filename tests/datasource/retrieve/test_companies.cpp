/*
 * Tests the company collection from end to end against the sample service and a fresh library:
 * loading by ticker from the web, computing the study through the worksheet, saving, reopening,
 * updating and deleting, and how each step fails. The fixture opens the initial library, installs
 * it as theLibMgr and turns the wizard setting off. It records each loaded company, each dbChanged
 * signal and the value given to the too-young-or-small hook. Snapshot keeps what a reader of a
 * company sees, and dump keeps every library row, so a test can compare them before and after an
 * action.
 */
#include "APIDeclares.h"
#include "CvlBuilder.h"
#include "RecordingWindows.h"
#include "RetrieveSupport.h"
#include "StudyFixture.h"
#include "clsCollector.h"
#include "clsCompanies.h"
#include "clsLibMgr.h"
#include "clsQNSW.h"
#include "clsWebResourceMgr.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>

namespace
{

QByteArray readAll(const QString &file)
{
    QFile f(file);
    // A missing file reads as a marker, so comparing it with expected bytes fails instead of
    // matching an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &file, const QByteArray &bytes)
{
    // Creates the folders first, since the view folder may not exist yet.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// What the library keeps of a company and the figures a reader sees.
struct Snapshot {
    QString ticker;
    float quality;
    float hvr;
    Variant buyPrice;
    Variant price;
    QList<Variant> figures;

    explicit Snapshot(const clsCompany &c)
        : ticker(c.Ticker()), quality(c.QualityIndex()), hvr(c.hvr()), buyPrice(c.buyPrice()), price(c.CurrentPrice())
    {
        // Indexes start at 1: ten years of nine items give 90 annual figures and eight quarters of
        // two items give 16 quarterly ones, 106 in all.
        for (int16_t y = 1; y <= 10; ++y)
            for (int32_t i = 1; i <= 9; ++i)
                figures << c.annualData(y, i);
        for (int16_t q = 1; q <= 8; ++q)
            for (int32_t i = 1; i <= 2; ++i)
                figures << c.quarterlyData(q, i);
    }
    bool operator==(const Snapshot &o) const
    {
        // Floats are compared exactly, so each value must come back from the library bit for bit.
        return ticker == o.ticker && quality == o.quality && hvr == o.hvr && buyPrice == o.buyPrice &&
               price == o.price && figures == o.figures;
    }
};

} // namespace

class CompaniesTest : public WebFixture
{
  protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        ASSERT_TRUE(m_lib.LibOpenInitialDBFromAppPath());
        // Opening a new library shows an upgrade message; it is cleared so tests can expect no
        // messages at all.
        notes.shown.clear(); // the new library's upgrade message
        theLibMgr = &m_lib;
        // The wizard is off unless a test changes this setting, so web loads finish without it.
        APIDeclares::writeSetting(QStringLiteral("Startup"), QStringLiteral("ShowWiz"), QStringLiteral("False"));
        companies = std::make_unique<clsCompanies>();
        // Every companyLoaded signal is appended in order, so loaded.size() counts the loads that
        // went through.
        QObject::connect(companies.get(), &clsCompanies::companyLoaded, [this](clsCompany *c) { loaded << c; });
        QObject::connect(companies.get(), &clsCompanies::dbChanged, [this] { ++dbChanges; });
        companies->hooks.setTooYoungOrSmall = [this](bool v) { tooYoungOrSmall = v; };
    }
    void TearDown() override
    {
        // The collection goes before the library is closed and the global cleared.
        companies.reset();
        theLibMgr = nullptr;
        m_lib.close();
        WebFixture::TearDown();
    }

    // Every row of the four tables: what "unchanged" compares.
    QString dump()
    {
        QString out;
        for (const char *sql : {"SELECT * FROM company ORDER BY CompanyID",
                                "SELECT * FROM annualData ORDER BY CompanyID, yearIndex, itemIndex",
                                "SELECT * FROM quarterlyData ORDER BY CompanyID, quarterIndex, itemIndex",
                                "SELECT * FROM extraData ORDER BY rowid"}) {
            QSqlQuery q(m_lib.theDatabase());
            EXPECT_TRUE(q.exec(QLatin1String(sql)));
            while (q.next())
                for (int i = 0; i < q.record().count(); ++i)
                    out += q.value(i).toString() + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        return out;
    }
    int rows(const char *table, int32_t id)
    {
        QSqlQuery q(m_lib.theDatabase());
        // The table name is spliced in and the id is bound; a failed statement gives -1, which
        // tells it apart from zero rows.
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE companyID = ?").arg(QLatin1String(table)));
        q.addBindValue(id);
        return q.exec() && q.next() ? q.value(0).toInt() : -1;
    }

    RecordingWindows windows;
    clsLibMgr m_lib;
    std::unique_ptr<clsCompanies> companies;
    QList<clsCompany *> loaded;
    int dbChanges = 0;
    std::optional<bool> tooYoungOrSmall;
};

TEST_F(CompaniesTest, RetrieveComputeSaveReopenUpdateDelete)
{
    const QStringList tickers = sampleTickers();
    // At least four sample companies, so the round trip runs on more than one set of figures.
    ASSERT_GE(tickers.size(), 4);
    for (const QString &ticker : tickers) {
        SCOPED_TRACE(ticker.toStdString());
        loaded.clear();
        // Each round starts online, because the reopen step goes offline.
        goOnline();
        companies->loadCompanyFromWebByTicker(ticker);
        ASSERT_EQ(loaded.size(), 1);
        clsCompany *company = loaded[0];
        EXPECT_EQ(company, companies->loadedCompany());
        EXPECT_EQ(company->Ticker(), ticker);
        EXPECT_TRUE(company->newFromWeb);
        EXPECT_FALSE(company->CurrentPrice().isNull());
        // The hook is told true when the company fails the size test or the age test.
        EXPECT_EQ(tooYoungOrSmall, !(company->BigEnough() && company->OldEnough()));

        // The main window's worksheet computes the study on the company.
        clsQNSW shown;
        shown.setCompany(company);
        // Taken after the worksheet has computed, so it holds the results that the save stores.
        const Snapshot computed(*company);

        dbChanges = 0;
        companies->savecompany(*company);
        // One save raises dbChanged exactly once.
        EXPECT_EQ(dbChanges, 1);
        const int32_t id = companies->getCompanyIDFromTicker(ticker);
        ASSERT_GT(id, 0);
        shown.setCompany(nullptr);

        // Reopened without the network, the study reads as it was saved.
        goOffline();
        // Offline, so the figures can come only from the library.
        companies->loadCompanyFromDBById(id);
        ASSERT_EQ(loaded.size(), 2);
        EXPECT_TRUE(Snapshot(*loaded[1]) == computed);
        EXPECT_FALSE(loaded[1]->newFromWeb);

        // Updated from the web, the stored results are those of a fresh study.
        goOnline();
        EXPECT_TRUE(companies->UpdateCompanyFromDBByID(id));
        auto updated = companies->getCompanyFromDBByID(id);
        ASSERT_TRUE(updated);
        const Snapshot stored(*updated);
        clsQNSW fresh;
        fresh.setCompany(updated.get());
        // Computing again on the updated company changes none of what was stored, and the figures
        // equal those first retrieved.
        EXPECT_TRUE(stored == Snapshot(*updated));
        EXPECT_EQ(stored.figures, computed.figures);

        EXPECT_TRUE(companies->DeleteCompanyFromDBByID(id));
        EXPECT_EQ(companies->getCompanyIDFromTicker(ticker), -1);
        // Deleting leaves no row for the id in any of the three tables.
        for (const char *table : {"annualData", "quarterlyData", "company"})
            EXPECT_EQ(rows(table, id), 0) << table;
    }
    // No message was shown in the whole run; when one was, all of them are printed.
    EXPECT_TRUE(notes.shown.isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CompaniesTest, SaveIsConfirmedWithTheCompanysName)
{
    companies->loadCompanyFromWebByTicker(QStringLiteral("BRLW"));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(windows.checks, 1);
    companies->savecompany(*loaded[0]);
    // The save confirmation is given the company's own name, once.
    EXPECT_EQ(windows.confirmed, QStringList{loaded[0]->name()});
    EXPECT_EQ(dbChanges, 1);
}

TEST_F(CompaniesTest, FailedRetrievalChangesNothing)
{
    companies->loadCompanyFromWebByTicker(QStringLiteral("BRLW"));
    ASSERT_EQ(loaded.size(), 1);
    companies->savecompany(*loaded[0]);
    // The saved company is the reference: no failed load below may replace the loaded company or
    // touch the library.
    const Snapshot kept(*loaded[0]);
    const QString library = dump();
    dbChanges = 0;

    struct Case {
        const char *ticker;
        const char *mode;
        const char *firstMessage;
    } cases[] = {
        {"ZZZZ", "normal", "This ticker was not found in the online Datafiles"},
        {"HSAL", "garbage", "File appears to be in an invalid format."},
        {"HSAL", "error", "The data service answered with an error (HTTP status 500)."},
        {"HSAL", "empty", "Sorry, that company wasn't located at our Web Site."},
        {"../HSAL", "normal", "That is not a ticker symbol."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ticker);
        notes.shown.clear();
        service->setMode(QString::fromLatin1(c.mode));
        companies->loadCompanyFromWebByTicker(QString::fromLatin1(c.ticker));
        // Both the waiting load and the no-wait load are tried; neither may add to loaded.
        companies->loadCompanyFromWebByTickerNoWait(QString::fromLatin1(c.ticker));
        EXPECT_EQ(loaded.size(), 1);
        ASSERT_FALSE(notes.shown.isEmpty());
        EXPECT_TRUE(notes.shown[0].text.startsWith(QString::fromLatin1(c.firstMessage)))
            << notes.shown[0].text.toStdString();
    }
    EXPECT_TRUE(Snapshot(*companies->loadedCompany()) == kept);
    EXPECT_EQ(dump(), library);
    EXPECT_EQ(dbChanges, 0);
    // A failed load must also give back the normal cursor.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CompaniesTest, FailedUpdateLeavesTheSavedCompanyAlone)
{
    companies->loadCompanyFromWebByTicker(QStringLiteral("HSAL"));
    ASSERT_EQ(loaded.size(), 1);
    companies->savecompany(*loaded[0]);
    const int32_t id = companies->getCompanyIDFromTicker(QStringLiteral("HSAL"));
    const QString library = dump();
    // From here the service answers with an error status.
    service->setMode(QStringLiteral("error"), 0, 0, 404);
    web->beginUserAction();
    EXPECT_FALSE(companies->UpdateCompanyFromDBByID(id));
    EXPECT_EQ(dump(), library);
    // Ids -1 and 0 fail as well.
    EXPECT_FALSE(companies->UpdateCompanyFromDBByID(-1));
    EXPECT_FALSE(companies->UpdateCompanyFromDBByID(0));
}

TEST_F(CompaniesTest, WizardSetting)
{
    int runs = 0;
    companies->hooks.runWizard = [&](clsQNSW &sheet, clsCollector &) {
        ++runs;
        EXPECT_NE(sheet.company(), nullptr);
    };
    struct Case {
        const char *showWiz; // nullptr: no key
        int runs;
    } cases[] = {{"False", 0}, {"false", 1}, {"True", 1}, {nullptr, 1}};
    for (const Case &c : cases) {
        runs = 0;
        if (c.showWiz)
            APIDeclares::writeSetting(QStringLiteral("Startup"), QStringLiteral("ShowWiz"),
                                      QString::fromLatin1(c.showWiz));
        else
            APIDeclares::deleteSetting(QStringLiteral("Startup"), QStringLiteral("ShowWiz"));
        companies->loadCompanyFromWebByTicker(QStringLiteral("BRLW"));
        EXPECT_EQ(runs, c.runs) << (c.showWiz ? c.showWiz : "missing");
    }
    // Without the wizard, whatever the setting.
    runs = 0;
    loaded.clear();
    // The setting now has the wizard on, yet neither the no-wait load nor loadCompany with an
    // empty string runs it, and both load.
    companies->loadCompanyFromWebByTickerNoWait(QStringLiteral("BRLW"));
    auto fromDb = std::make_unique<clsCompany>();
    companies->loadCompany(std::move(fromDb), QString());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(loaded.size(), 2);
}

TEST_F(CompaniesTest, DiscardedWizardLoadsNothingAndRestoresTheViewData)
{
    APIDeclares::deleteSetting(QStringLiteral("Startup"), QStringLiteral("ShowWiz"));
    const QString current = path(QStringLiteral("companyviews/Company.txt"));
    const QString old = path(QStringLiteral("companyviews/OldCompany.txt"));
    // CRLF, a byte above ASCII and a NUL in the script check that it comes back byte for byte.
    QByteArray before("' the previous company's script\r\n");
    before += char(0xe9);
    before += '\0';
    before += "tail";
    writeAll(current, before);
    // The wizard asks for a discard, so the load must end with nothing loaded and the old script
    // back in place.
    companies->hooks.runWizard = [](clsQNSW &, clsCollector &parms) { parms.setItem(QStringLiteral("Discard"), true); };
    companies->loadCompanyFromWebByTicker(QStringLiteral("BRLW"));
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_EQ(readAll(current), before);
    // No OldCompany.txt is left behind after the restore.
    EXPECT_FALSE(QFile::exists(old));

    // A copy left by an earlier run is not put back: there was no script
    // before, so the wizard's own stays.
    QFile::remove(current);
    writeAll(old, "stale");
    companies->hooks.runWizard = [](clsQNSW &, clsCollector &) {};
    companies->loadCompanyFromWebByTicker(QStringLiteral("BRLW"));
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_TRUE(QFile::exists(current));
    EXPECT_NE(readAll(current), QByteArray("stale"));
    EXPECT_EQ(readAll(old), QByteArray("stale"));
}

TEST_F(CompaniesTest, TickerLookUpIsNeverPartOfTheQuery)
{
    companies->loadCompanyFromWebByTicker(QStringLiteral("MCUT"));
    companies->savecompany(*loaded[0]);
    const int32_t id = companies->getCompanyIDFromTicker(QStringLiteral("MCUT"));
    ASSERT_GT(id, 0);
    // Lookup trims spaces and ignores case.
    EXPECT_EQ(companies->getCompanyIDFromTicker(QStringLiteral("  mcut ")), id);
    const QString library = dump();
    // Quotes, SQL fragments and a path each find nothing and leave every row as it was.
    for (const char *t : {"O'NEIL", "x' OR '1'='1", "MCUT'; DELETE FROM company; --", "../MCUT"})
        EXPECT_EQ(companies->getCompanyIDFromTicker(QString::fromLatin1(t)), -1) << t;
    loaded.clear();
    companies->loadCompanyFromDBByTicker(QStringLiteral("O'NEIL"));
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_EQ(dump(), library);
}

// The user types ABC, the record file's ticker line says what it says, and
// the company is retrieved and saved twice. A ticker line that the library
// keeps as it stands is saved once and asked about the second time; any other
// is no record, and nothing is saved.
TEST_F(CompaniesTest, ARecordsTickerLineIsKeptAsItStandsOrRefused)
{
    // With this setting the load reads the record file written below in the data folder.
    APIDeclares::writeSetting(QStringLiteral("Data"), QStringLiteral("UseLocal"), QStringLiteral("TRUE"));
    const struct {
        const char *line;
        const char *kept; // nullptr: refused
    } cases[] = {
        {"ABC", "ABC"},
        {"abc", "abc"},
        {"ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"ORVK.B", "ORVK.B"},
        {"ABCDEFGHIJKL", nullptr},
        {"ABC        ", nullptr},
        {"ABC\n\n\n\n\n\n\n\n", nullptr},
        {" ABC", nullptr},
        {"AB CD", nullptr},
        {"", nullptr},
        {"ABC\u202E", nullptr},
        {"AB'C", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // Item 236 of the record is its ticker line, set to the case's text.
        ASSERT_TRUE(CvlBuilder().set(236, QString::fromUtf8(c.line)).writeTo(path(QStringLiteral("xml/A/ABC.xml"))));
        loaded.clear();
        notes.shown.clear();
        windows.asked.clear();
        companies->loadCompanyFromWebByTicker(QStringLiteral("ABC"));
        if (!c.kept) {
            EXPECT_TRUE(loaded.isEmpty());
            EXPECT_EQ(messages(), QStringList{"Can't Import: File appears to be in an invalid format."});
            // Counting separators counts stored values; zero means no row in any table.
            EXPECT_EQ(dump().count(QLatin1Char('|')), 0) << "nothing is saved";
            continue;
        }
        ASSERT_EQ(loaded.size(), 1);
        companies->savecompany(*loaded[0]);
        // Saving twice: the first stores the company, the second asks about the one already there.
        companies->savecompany(*loaded[0]);
        QSqlQuery q(m_lib.theDatabase());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT Ticker FROM company")));
        QStringList stored;
        while (q.next())
            stored << q.value(0).toString();
        EXPECT_EQ(stored, QStringList{QString::fromUtf8(c.kept)});
        EXPECT_EQ(windows.asked, QStringList{QStringLiteral("Acme Widgets Inc")});
        // The read is finished so the delete is not held up by an open statement.
        q.finish();
        ASSERT_TRUE(companies->DeleteCompanyFromDBByID(companies->getCompanyIDFromTicker(loaded[0]->Ticker())));
    }
}

TEST_F(CompaniesTest, DeleteThatFailsRollsBackAndSaysSo)
{
    companies->loadCompanyFromWebByTicker(QStringLiteral("BRLW"));
    companies->savecompany(*loaded[0]);
    const int32_t id = companies->getCompanyIDFromTicker(QStringLiteral("BRLW"));
    QSqlQuery q(m_lib.theDatabase());
    // A trigger that aborts every delete on extraData, plus a row there for this company, makes
    // the delete fail partway.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON extraData BEGIN "
                                      "SELECT RAISE(ABORT, 'refused'); END")));
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO extraData (companyID) VALUES (%1)").arg(id)));
    q.finish();
    const QString library = dump();
    notes.shown.clear();
    EXPECT_FALSE(companies->DeleteCompanyFromDBByID(id));
    // Rows deleted before the failure are back, so the library matches its earlier dump.
    EXPECT_EQ(dump(), library);
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text,
              QStringLiteral("The company could not be deleted. Your Quarrin database was left as it was."));
}

TEST_F(CompaniesTest, SaveThatFailsAnnouncesNothing)
{
    companies->loadCompanyFromWebByTicker(QStringLiteral("BRLW"));
    QSqlQuery q(m_lib.theDatabase());
    // Any insert of quarterly figures aborts, so the save cannot finish.
    ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON quarterlyData BEGIN "
                                      "SELECT RAISE(ABORT, 'refused'); END")));
    q.finish();
    dbChanges = 0;
    companies->savecompany(*loaded[0]);
    EXPECT_EQ(dbChanges, 0);
    EXPECT_TRUE(windows.confirmed.isEmpty());
    // A failed save raises no dbChanged, confirms nothing and leaves no company row behind.
    EXPECT_EQ(companies->getCompanyIDFromTicker(QStringLiteral("BRLW")), -1);
}

TEST_F(CompaniesTest, GoldenStudiesSurviveSaveAndReopen)
{
    for (const std::string &name : studyCaseNames()) {
        SCOPED_TRACE(name);
        const QString folder = studyCaseFolder(name);
        QFile file(folder + QStringLiteral("/expected.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject expected = QJsonDocument::fromJson(file.readAll()).object();
        // Reads an expected figure by key; a missing key gives 0.
        const auto want = [&](const char *key) { return expected.value(QLatin1String(key)).toDouble(); };

        auto company = loadStudyFixture(folder);
        ASSERT_TRUE(company);
        clsQNSW sheet;
        sheet.setCompany(company.get());
        // Saved after the worksheet has computed, so the stored results are those of the study.
        companies->savecompany(*company);
        const int32_t id = companies->getCompanyIDFromTicker(company->Ticker());
        ASSERT_GT(id, 0);

        loaded.clear();
        companies->loadCompanyFromDBById(id);
        ASSERT_EQ(loaded.size(), 1);
        const clsCompany &stored = *loaded[0];
        EXPECT_FLOAT_EQ(stored.QualityIndex(), want("company.QualityIndex"));
        EXPECT_FLOAT_EQ(stored.hvr(), want("company.hvr"));
        EXPECT_FLOAT_EQ(stored.buyPrice().toSingle(), want("company.buyPrice"));

        // The reopened company studies the same (the quality score aside: the
        // wizard's answers, which it weighs, are not kept in the library).
        clsQNSW again;
        again.setCompany(loaded[0]);
        // The forecast ratios and prices must match the expected file within 1e-9.
        EXPECT_NEAR(stored.peFcstHighPE(), want("company.peFcstHighPE"), 1e-9);
        EXPECT_NEAR(stored.peFcstLowPE(), want("company.peFcstLowPE"), 1e-9);
        for (const auto &[figure, key] :
             {std::pair{again.forecastHighPrice, "forecastHighPrice"},
              std::pair{again.forecastLowPrice, "forecastLowPrice"}, std::pair{again.buyPrice, "buyPrice"}})
            EXPECT_NEAR(figure, want(key), 1e-9) << key;
        // Each case deletes its company again, so the next one starts from an empty library.
        EXPECT_TRUE(companies->DeleteCompanyFromDBByID(id));
    }
}
