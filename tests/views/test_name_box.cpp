// The main window's ticker and name boxes: trimming, the name completion
// over the finder database and the keys the window sees first.
#include "Clock.h"
#include "ClockTimer.h"
#include "MainWindowFixture.h"
#include "NameCompletion.h"
#include "frmQuarrin.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>

namespace
{

// Tests the ticker and company-name boxes against a small SQLite finder file written as
// Company.mdb before each test, with time moved by hand through a ManualClock so the completion
// wait can be stepped a millisecond at a time. Each test opens the window, types or sets text,
// advances the clock and checks the boxes, the retrieve state and the notes. With no data service
// set up, the "No data service is set up" note is the sign that a retrieval was started. TearDown
// clears the ticker-update hook so one test's hook does not reach the next.
class NameBoxTest : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The finder is written before any test opens the window; the finder test deletes or
        // replaces it per case.
        writeFinder(path(QStringLiteral("Company.mdb")));
    }
    void TearDown() override
    {
        // Clears the hook even when the update test fails before its own reset.
        frmQuarrin::setTickerUpdate({});
        MainWindowTest::TearDown();
    }
    static void writeFinder(const QString &file)
    {
        {
            // The connection lives in an inner block so the database and query objects are gone
            // before removeDatabase; removing a connection still in use makes Qt warn.
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("finder-fixture"));
            db.setDatabaseName(file);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // NOCASE collation makes SQL comparisons ignore case, so "BRIGHTWELL I" can match
            // "Brightwell Instruments".
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE Company (CompanyID INTEGER PRIMARY KEY, Ticker TEXT "
                                              "COLLATE NOCASE, company TEXT COLLATE NOCASE)")));
            // The names hold '%', '_' and an apostrophe, characters with meaning in SQL patterns
            // and quoting.
            const char *rows[][2] = {
                {"PCT", "100% Pure"},    {"ABC", "Apple Blossom Corp"}, {"BRLW", "Brightwell Instruments"},
                {"CLM", "Calder Mills"}, {"ONEL", "O'Neil Holdings"},   {"ZW", "Zeta_Works"}};
            for (const auto &r : rows) {
                // Bound values keep the apostrophe in "O'Neil Holdings" from needing escapes.
                ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO Company (Ticker, company) VALUES (?, ?)")));
                q.addBindValue(QLatin1String(r[0]));
                q.addBindValue(QLatin1String(r[1]));
                ASSERT_TRUE(q.exec());
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("finder-fixture"));
    }
    QString retrievalMessage() const
    {
        // Returns the first matching note, or an empty string when retrieval was never tried.
        for (const auto &s : notes.shown)
            if (s.text.startsWith(QStringLiteral("No data service is set up")))
                return s.text;
        return QString();
    }

    ManualClock clock;
};

TEST_F(NameBoxTest, TheTickerIsHeldTrimmedAndLightsRetrieve)
{
    open();
    const struct {
        const char *typed, *held;
    } cases[] = {{" brlw ", "brlw"}, {"   ", ""}, {"\tIBM\n", "IBM"}, {"a b", "a b"}, {"", ""}};
    for (const auto &c : cases) {
        main->txtTicker()->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(main->txtTicker()->text(), QLatin1String(c.held)) << c.typed;
        // Retrieve is lit exactly when the held ticker is not empty.
        EXPECT_EQ(main->retrieveEnabled(), *c.held != 0) << c.typed;
    }
    // Enter retrieves only a ticker that is there.
    pressEnter(main->txtTicker());
    // The last case left the box empty, so this Enter must not retrieve.
    EXPECT_TRUE(retrievalMessage().isEmpty());
    main->txtTicker()->setText(QStringLiteral(" brlw "));
    pressEnter(main->txtTicker());
    EXPECT_FALSE(retrievalMessage().isEmpty());
}

TEST_F(NameBoxTest, APauseCompletesTheFirstNameAtOrAfterTheText)
{
    open();
    const struct {
        const char *typed;
        const char *name; // nullptr: nothing completed
        const char *ticker;
    } cases[] = {
        {"bright", "Brightwell Instruments", "BRLW"},
        {"BRIGHTWELL I", "Brightwell Instruments", "BRLW"},
        {"o'neil", "O'Neil Holdings", "ONEL"},
        {"Zeta_", "Zeta_Works", "ZW"},
        {"brz", nullptr, nullptr}, // "Calder Mills" comes first and does not begin so
        {"a'", nullptr, nullptr},
        {"%", nullptr, nullptr},
        {"_", nullptr, nullptr},
        {"'); DROP TABLE Company; --", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        const QString typed = QLatin1String(c.typed);
        main->txtCompanyName()->setText(typed);
        EXPECT_TRUE(main->txtTicker()->text().isEmpty());
        // At 699 ms nothing changes; the 700th ms completes and the timer stops, since it fires
        // once per pause.
        clock.advance(699);
        EXPECT_EQ(main->txtCompanyName()->text(), typed) << c.typed;
        clock.advance(1);
        EXPECT_FALSE(main->Timer1()->isActive());
        if (!c.name) {
            EXPECT_EQ(main->txtCompanyName()->text(), typed) << c.typed;
            EXPECT_TRUE(main->txtTicker()->text().isEmpty()) << c.typed;
            continue;
        }
        const QString name = QLatin1String(c.name);
        EXPECT_EQ(main->txtCompanyName()->text(), name) << c.typed;
        // The completed tail is selected, so further typing replaces it.
        EXPECT_EQ(main->txtCompanyName()->selectionStart(), typed.size()) << c.typed;
        EXPECT_EQ(main->txtCompanyName()->selectedText(), name.mid(typed.size())) << c.typed;
        EXPECT_EQ(main->txtTicker()->text(), QLatin1String(c.ticker));
        EXPECT_TRUE(main->retrieveEnabled());
    }
    EXPECT_TRUE(notes.shown.isEmpty());
    // Enter retrieves the completed ticker.
    main->txtCompanyName()->setText(QStringLiteral("calder"));
    // "calder" completes to "Calder Mills", so Enter retrieves CLM and brings the note.
    clock.advance(700);
    pressEnter(main->txtCompanyName());
    EXPECT_FALSE(retrievalMessage().isEmpty());
}

TEST_F(NameBoxTest, TypingOnRestartsTheWaitAndAnEmptyBoxStopsIt)
{
    open();
    main->txtCompanyName()->setText(QStringLiteral("bri"));
    // 500 ms after "bri" and 500 ms after "brig" is 1000 ms in all but only 500 since the last
    // edit, so no completion until 200 ms more.
    clock.advance(500);
    main->txtCompanyName()->setText(QStringLiteral("brig"));
    clock.advance(500);
    EXPECT_EQ(main->txtCompanyName()->text(), QStringLiteral("brig"));
    clock.advance(200);
    EXPECT_EQ(main->txtCompanyName()->text(), QStringLiteral("Brightwell Instruments"));

    main->txtCompanyName()->setText(QStringLiteral("app"));
    main->txtTicker()->setText(QStringLiteral("XYZ"));
    // Clearing the name stops the wait and leaves the ticker as it was.
    main->txtCompanyName()->clear();
    EXPECT_FALSE(main->Timer1()->isActive());
    clock.advance(1000);
    EXPECT_EQ(main->txtTicker()->text(), QStringLiteral("XYZ"));
    EXPECT_TRUE(main->txtCompanyName()->text().isEmpty());
}

TEST_F(NameBoxTest, WithoutAUsableFinderDatabaseNothingIsCompleted)
{
    const struct {
        const char *what;
        QByteArray bytes; // empty: no file at all
    } cases[] = {{"none", QByteArray()}, {"junk", QByteArray("this is no database at all")}};
    for (const auto &c : cases) {
        QFile::remove(path(QStringLiteral("Company.mdb")));
        if (!c.bytes.isEmpty()) {
            QFile f(path(QStringLiteral("Company.mdb")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.bytes);
        }
        open();
        main->txtCompanyName()->setText(QStringLiteral("bright"));
        clock.advance(700);
        EXPECT_EQ(main->txtCompanyName()->text(), QStringLiteral("bright")) << c.what;
        EXPECT_TRUE(main->txtTicker()->text().isEmpty()) << c.what;
        // Opening with no file must not create one.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Company.mdb"))) && c.bytes.isEmpty()) << c.what;
    }
    EXPECT_TRUE(notes.shown.isEmpty());
    // Once the database is there, the next pause completes.
    close();
    QFile::remove(path(QStringLiteral("Company.mdb")));
    open();
    main->txtCompanyName()->setText(QStringLiteral("bright"));
    clock.advance(700);
    // The file appears after a failed pause; the next pause still completes, so one failure does
    // not end lookups.
    writeFinder(path(QStringLiteral("Company.mdb")));
    main->txtCompanyName()->setText(QStringLiteral("brigh"));
    clock.advance(700);
    EXPECT_EQ(main->txtTicker()->text(), QStringLiteral("BRLW"));
}

TEST_F(NameBoxTest, UpdateTypedInAnyControlStartsTheTickerUpdate)
{
    QList<QWidget *> owners;
    // The hook records the owner of each call.
    frmQuarrin::setTickerUpdate([&](QWidget *owner) { owners << owner; });
    open();
    const QList<QWidget *> controls = {main->txtTicker(), main->txtCompanyName(), main->gridCompanies()};
    for (QWidget *control : controls)
        typeKeys(control, QStringLiteral("xUPDATE$"));
    // The window sees the keys first: "update$" at the end of the typed text starts the update
    // whatever control has focus.
    EXPECT_EQ(owners, (QList<QWidget *>{main, main, main}));
    // The keys reach the box as typed, and the buffer slides over any control.
    EXPECT_EQ(main->txtCompanyName()->text(), QStringLiteral("xUPDATE$"));
    // "upd" in the ticker and "ate$" in the name make one more match, since the buffer spans
    // controls.
    typeKeys(main->txtTicker(), QStringLiteral("upd"));
    typeKeys(main->txtCompanyName(), QStringLiteral("ate$"));
    EXPECT_EQ(owners.size(), 4);

    // With no hook, the same keys show the not-available note instead.
    frmQuarrin::setTickerUpdate({});
    typeKeys(main->txtTicker(), QStringLiteral("update$"));
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text,
              QStringLiteral("The update of the companies listed in export.csv is not available yet."));
}

} // namespace
