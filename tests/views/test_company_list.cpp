// The main window's list of saved companies.
#include "APIDeclares.h"
#include "MainWindowFixture.h"
#include "ResourcePicture.h"
#include "StudyFixture.h"
#include "clsCollector.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsListHandler.h"
#include "clsViewMgr.h"
#include "frmQuarrin.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>

namespace
{

// Each test starts with advanced mode on; the last test shows that a reload in novice mode keeps
// the grid hidden, so without this step the list under test would not be visible.
class CompanyListTest : public MainWindowTest
{
  protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        views->setAdvancedMode(true);
    }
    // Five saved companies: the rating edges, the relative-value edges, a
    // buy price equal to the price, no price, no figures at all.
    void addFive()
    {
        // The four figures go in the same order as the CompanyIconsTest rows in
        // test_company_list_model.cpp: quality, relative value, buy price, price. Quality 3.3 here
        // and 3.31 below put the red/yellow edge between them. Relative values 90 and 110 (green)
        // against 89.9 and 110.5 (arrows) mark the green band's ends.
        addCompany(QStringLiteral("Alpha Foods"), "3.3", "110", "20", "20");
        // The lower-case first letter tests that name order ignores case. Alphabetically, "beta
        // Tools" falls between Alpha and Delta.
        addCompany(QStringLiteral("beta Tools"), "3.31", "90", "10", "12");
        addCompany(QStringLiteral("Gamma Mills"), "8", "110.5", "15", "15");
        // An empty last figure leaves the company with no stored price.
        addCompany(QStringLiteral("Delta Co"), "9", "89.9", "10", "");
        // With every figure empty, the company matches the all-zero case of CompanyIconsTest, so a
        // missing figure rates as 0.
        addCompany(QStringLiteral("Epsilon Ltd"), "", "", "", "");
    }
    // Reads column 1 (the name) row by row in the grid's shown order. It therefore gives the
    // current sort order, and row() can look up a company's row in it.
    QStringList names() const
    {
        QStringList out;
        const QAbstractItemModel *list = main->gridCompanies()->model();
        for (int row = 0; row < list->rowCount(); ++row)
            out << list->index(row, 1).data().toString();
        return out;
    }
    // Emits the heading's click signal instead of clicking with the mouse. This also reaches
    // hidden sections such as column 0, which no mouse could click.
    void clickHeading(int column) { emit main->gridCompanies()->horizontalHeader()->sectionClicked(column); }
    // Returns -1 when the name is not listed, which is why callers assert on the result before
    // using it as a row.
    int row(const QString &name) const { return static_cast<int>(names().indexOf(name)); }
    // The model hands out icons as QPixmap in DecorationRole. Converting to QImage lets EXPECT_EQ
    // compare them pixel by pixel.
    QImage icon(int row, int column) const
    {
        return main->gridCompanies()->model()->index(row, column).data(Qt::DecorationRole).value<QPixmap>().toImage();
    }
    // Sends the resource picture through QPixmap just as icon() does, so both sides of a
    // comparison come from the same conversion.
    static QImage picture(const char *name)
    {
        return QPixmap::fromImage(Module1::loadResourcePicture(QLatin1String(name))).toImage();
    }
};

// Columns 7, 8 and 9 carry the quality, relative-value and price icons. Each case names the
// picture expected in each of them.
TEST_F(CompanyListTest, IconsRateQualityRelativeValueAndPrice)
{
    addFive();
    open();
    const struct {
        const char *name;
        const char *quality, *value, *price;
    } cases[] = {
        {"Alpha Foods", "redbox.gif", "greenbox.gif", "redbox.gif"},     // 3.3 rates R
        {"beta Tools", "yellowbox.gif", "greenbox.gif", "redbox.gif"},   // price above the buy price
        {"Gamma Mills", "greenbox.gif", "redarrow.gif", "greenbox.gif"}, // buy price = price
        {"Delta Co", "greenbox.gif", "bluearrow.gif", "redbox.gif"},     // no price stored
        {"Epsilon Ltd", "redbox.gif", "bluearrow.gif", "redbox.gif"},    // no figures at all
    };
    // Epsilon's empty figures give red quality and red price, the same as CompanyIconsTest's
    // all-zero case. A missing price also gives red, even with green quality (Delta).
    for (const auto &c : cases) {
        const int r = row(QLatin1String(c.name));
        ASSERT_GE(r, 0) << c.name;
        EXPECT_EQ(icon(r, 7), picture(c.quality)) << c.name;
        EXPECT_EQ(icon(r, 8), picture(c.value)) << c.name;
        EXPECT_EQ(icon(r, 9), picture(c.price)) << c.name;
    }
    // Only the name and the three icons show.
    QHeaderView *heading = main->gridCompanies()->horizontalHeader();
    // Columns 0 and 2 to 6 must be hidden, while 1, 7, 8 and 9 show. For example, column 3 is
    // hidden because 3 < 7 and 3 != 1.
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(heading->isSectionHidden(column), column < 7 && column != 1) << column;
}

TEST_F(CompanyListTest, HeadingsSortAndTheSortOutlivesTheWindow)
{
    addFive();
    open();
    // Opening sorts by name, ascending and case-insensitively: a case-sensitive order would put
    // "beta Tools" after "Gamma Mills".
    EXPECT_EQ(names(), (QStringList{"Alpha Foods", "beta Tools", "Delta Co", "Epsilon Ltd", "Gamma Mills"}));
    // A second click on the heading that is already sorted reverses the order.
    clickHeading(1);
    EXPECT_EQ(names().front(), QStringLiteral("Gamma Mills")) << "name, descending";
    // Sorting by quality puts Epsilon, which has no figure (counted as 0), first, followed by 3.3,
    // 3.31, 8 and 9.
    clickHeading(7);
    EXPECT_EQ(names(), (QStringList{"Epsilon Ltd", "Alpha Foods", "beta Tools", "Gamma Mills", "Delta Co"}));
    // Column 0 has no sort key, so the previous quality order stays in place.
    clickHeading(0); // a hidden heading keeps the sort
    EXPECT_EQ(names().front(), QStringLiteral("Epsilon Ltd"));
    clickHeading(9);
    // Only the first three rows are pinned by this check.
    EXPECT_EQ(names().mid(0, 3), (QStringList{"Delta Co", "Gamma Mills", "beta Tools"})) << "price above buy";
    // The first click sorts ascending by relative value and the second descends. Gamma's 110.5 is
    // the highest value, so it comes first.
    clickHeading(8);
    clickHeading(8);
    EXPECT_EQ(names().front(), QStringLiteral("Gamma Mills")) << "relative value, descending";
    const QStringList order = names();

    // Closing stores the sort. After the descending sort on heading 8 the keys read "4" and
    // "True", so the stored number is a sort key and not the column index.
    close();
    EXPECT_EQ(APIDeclares::readSetting("Companies", "Sortorder"), QStringLiteral("4"));
    EXPECT_EQ(APIDeclares::readSetting("Companies", "Sortacsending"), QStringLiteral("True"));
    // Reopening reads those keys back and must rebuild exactly the order seen before the close.
    open();
    EXPECT_EQ(names(), order);
}

// Each case writes a pair of settings, then checks the sort key and flag that the reopened list
// uses. Out-of-range, non-numeric, zero and fractional keys all fall back to key 2 (name)
// ascending. Key 3 with an unreadable flag keeps 3 with the flag false, and a valid pair such as
// "4"/"True" is kept as written.
TEST_F(CompanyListTest, UnusableSortSettingsSortByNameAscending)
{
    addFive();
    const struct {
        const char *order, *descending;
        int column;
        bool isDescending;
    } cases[] = {{"9", "True", 2, false},   {"abc", "True", 2, false}, {"0", "False", 2, false},
                 {"2.5", "True", 2, false}, {"3", "maybe", 3, false},  {"4", "True", 4, true}};
    for (const auto &c : cases) {
        // The settings must be written after close(); otherwise close() would overwrite them
        // before open() reads them.
        close(); // which writes its own sort
        ASSERT_TRUE(APIDeclares::writeSetting("Companies", "Sortorder", c.order));
        ASSERT_TRUE(APIDeclares::writeSetting("Companies", "Sortacsending", c.descending));
        open();
        EXPECT_EQ(main->lstctrl()->sortOrder(), c.column) << c.order;
        EXPECT_EQ(main->lstctrl()->getSortAscending(), c.isDescending) << c.order;
        // A bad sort setting must still list all five companies.
        EXPECT_EQ(main->gridCompanies()->model()->rowCount(), 5) << c.order;
    }
    // Unusable settings are replaced silently: no note is shown to the user.
    EXPECT_TRUE(notes.shown.isEmpty());
}

TEST_F(CompanyListTest, ARowOpensItsCompanyWithoutTheWizard)
{
    for (const char *golden : {"normal", "losses"}) {
        auto company = loadStudyFixture(studyCaseFolder(golden));
        ASSERT_TRUE(company->Save());
    }
    int wizards = 0;
    // ShowWiz is set to True and the hook counts wizard runs. The counter staying at 0 shows that
    // opening from a row bypasses the wizard even when startup asks for it.
    companies->hooks.runWizard = [&](clsQNSW &, clsCollector &) { ++wizards; };
    ASSERT_TRUE(APIDeclares::writeSetting("Startup", "ShowWiz", "True"));
    open();
    const int r = row(QStringLiteral("Northwind Rail & Steel Corporation"));
    // In name order, Northwind is the second of the two saved study companies.
    ASSERT_EQ(r, 1);
    QTableView *grid = main->gridCompanies();
    // Clicks the middle of the row's name cell, as a user would.
    clickAt(grid->viewport(), grid->visualRect(grid->model()->index(r, 1)).center());
    ASSERT_TRUE(main->hasCompany());
    EXPECT_EQ(main->loadedCompany()->Ticker(), QStringLiteral("NRML"));
    EXPECT_EQ(wizards, 0);
    // One whole row is selected.
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(r, QModelIndex()));
    // The click lands on column 1, yet the current index is placed on column 0 of the selected
    // row.
    EXPECT_EQ(grid->currentIndex().column(), 0);
    // From the keyboard: the row moved to with the arrows opens with Space.
    grid->setCurrentIndex(grid->model()->index(0, 1));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(grid, &space);
    EXPECT_EQ(main->loadedCompany()->Ticker(), QStringLiteral("GGO"));
    EXPECT_EQ(wizards, 0);
}

// The keyboard comes to the list before any row is current: the row that
// Tab makes current is the one highlighted, and Space opens it.
TEST_F(CompanyListTest, TabToTheListHighlightsTheCurrentRowAndSpaceOpensIt)
{
    for (const char *golden : {"normal", "losses"}) {
        auto company = loadStudyFixture(studyCaseFolder(golden));
        ASSERT_TRUE(company->Save());
    }
    open();
    // The window must be active for keyboard focus to move with the Tab presses that follow.
    QApplication::setActiveWindow(main);
    QTableView *grid = main->gridCompanies();
    EXPECT_FALSE(grid->selectionModel()->hasSelection());
    main->txtTicker()->setFocus(Qt::OtherFocusReason);
    // Tabs from the ticker box until the grid has focus. The loop stops if no widget has focus or
    // after 40 tabs, so a grid that is never reached fails the next assertion instead of looping.
    for (int tabs = 0; QApplication::focusWidget() && QApplication::focusWidget() != grid && tabs < 40; ++tabs)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    const int r = grid->currentIndex().row();
    ASSERT_GE(r, 0);
    const QModelIndexList highlighted = grid->selectionModel()->selectedRows();
    ASSERT_EQ(highlighted.size(), 1);
    EXPECT_EQ(highlighted[0].row(), r);
    QTest::keyClick(grid, Qt::Key_Space);
    ASSERT_TRUE(main->hasCompany());
    // value(r) gives an empty string if r is out of range, which would make this comparison fail.
    EXPECT_EQ(main->loadedCompany()->name(), names().value(r));
}

// A company numbered beyond 32 bits (a damaged or hand-edited library)
// beside one whose number is what a cut would leave of it: a click on its
// row opens it, and its row is the current one.
TEST_F(CompanyListTest, ACompanyNumberedBeyondThirtyTwoBitsOpensFromItsRow)
{
    auto company = loadStudyFixture(studyCaseFolder("normal"));
    ASSERT_TRUE(company->Save());
    // far is 2^32 + 7 = 4294967303. Cutting it to 32 bits leaves 7, the id of "Near Co" inserted
    // below, so a truncated id would open the wrong company.
    const qint64 far = (qint64{1} << 32) + 7;
    {
        QSqlQuery q(library->theDatabase());
        // Only one company is saved, so this unconditional UPDATE moves all of its rows, figures
        // included, to the new id.
        for (const char *table : {"company", "annualData", "quarterlyData"})
            ASSERT_TRUE(q.exec(QStringLiteral("UPDATE %1 SET CompanyID = %2").arg(QLatin1String(table)).arg(far)));
        // Near Co has only an id, ticker and name: it exists only as a target for a truncated id.
        ASSERT_TRUE(
            q.exec(QStringLiteral("INSERT INTO company (CompanyID, Ticker, name) VALUES (7, 'NEAR', 'Near Co')")));
    }
    open();
    const QString name = QStringLiteral("Northwind Rail & Steel Corporation");
    QTableView *grid = main->gridCompanies();
    clickAt(grid->viewport(), grid->visualRect(grid->model()->index(row(name), 1)).center());
    ASSERT_TRUE(main->hasCompany());
    EXPECT_EQ(main->loadedCompany()->Ticker(), QStringLiteral("NRML"));
    // The current row must follow the opened company, so the row has to be matched by the full
    // 64-bit id.
    EXPECT_EQ(grid->currentIndex().row(), row(name));
}

// Rows of a damaged or hand-edited library that could not be saved back as
// they stand: the list shows them, a click on one says that it is damaged and
// leaves the open company as it was, and the other companies open as before.
TEST_F(CompanyListTest, ARowThatCannotBeSavedBackIsListedAndSaysItIsDamaged)
{
    auto company = loadStudyFixture(studyCaseFolder("normal"));
    ASSERT_TRUE(company->Save());
    const struct {
        const char *name;
        const char *id;
        const char *ticker;
    } rows[] = {
        {"Minus One Co", "-1", "'MINUS'"},
        {"Zero Co", "0", "'ZERO'"},
        {"Long Ticker Co", "NULL", "'CDFGCDFGCDXY'"},
        {"Control Co", "NULL", "'CTRL' || char(0, 9, 9)"},
    };
    // The four rows carry ids -1, 0 and NULL. The last two ticker expressions make a
    // twelve-character ticker and one ending in SQLite char() control codes.
    QSqlQuery q(library->theDatabase());
    for (const auto &r : rows)
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO company (CompanyID, name, Ticker) VALUES (%1, '%2', %3)")
                               .arg(QLatin1String(r.id), QLatin1String(r.name), QLatin1String(r.ticker))));
    open();
    QTableView *grid = main->gridCompanies();
    const QString northwind = QStringLiteral("Northwind Rail & Steel Corporation");
    // Northwind plus the four inserted rows: damaged rows are still listed.
    ASSERT_EQ(names().size(), 5);
    clickAt(grid->viewport(), grid->visualRect(grid->model()->index(row(northwind), 1)).center());
    ASSERT_TRUE(main->hasCompany());
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        const QString name = QLatin1String(r.name);
        // Cleared before each click so that exactly one note is counted for that click.
        notes.shown.clear();
        clickAt(grid->viewport(), grid->visualRect(grid->model()->index(row(name), 1)).center());
        ASSERT_EQ(notes.shown.size(), 1);
        EXPECT_EQ(notes.shown[0].text, name + QStringLiteral(" could not be opened: what your Quarrin database holds "
                                                             "of it is damaged. The database was left as it was."));
        // A failed open leaves Northwind, loaded first, as the open company.
        EXPECT_EQ(main->loadedCompany()->Ticker(), QStringLiteral("NRML"));
    }
    // Failed opens do not remove rows from the list.
    EXPECT_EQ(names().size(), 5);
}

TEST_F(CompanyListTest, TheSortIsMarkedIconsShowWholeAndTheLoadedCompanysRowIsCurrent)
{
    for (const char *golden : {"normal", "losses"}) {
        auto company = loadStudyFixture(studyCaseFolder(golden));
        ASSERT_TRUE(company->Save());
    }
    open();
    QTableView *grid = main->gridCompanies();
    QHeaderView *heading = grid->horizontalHeader();
    // Before any click, the heading marks the name column as sorted ascending.
    EXPECT_TRUE(heading->isSortIndicatorShown());
    EXPECT_EQ(heading->sortIndicatorSection(), 1);
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::AscendingOrder);
    // Two clicks on the quality heading: the first sorts ascending, the second descending.
    clickHeading(7);
    clickHeading(7);
    EXPECT_EQ(heading->sortIndicatorSection(), 7);
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::DescendingOrder);
    // Each icon column is at least the icon width plus two pixels, so no picture is clipped.
    for (int column : {7, 8, 9})
        EXPECT_GE(grid->columnWidth(column), icon(0, column).width() + 2) << column;
    // The last icon column ends inside the viewport, so the shown columns fit without horizontal
    // scrolling.
    EXPECT_LE(grid->columnViewportPosition(9) + grid->columnWidth(9), grid->viewport()->width());
    // The sorted icon column has room for its letter beside the mark; the
    // others keep to their pictures.
    QStyleOptionHeader option;
    option.initFrom(heading);
    option.state |= QStyle::State_Horizontal;
    option.rect = QRect(0, 0, grid->columnWidth(7), heading->height());
    option.text = QStringLiteral("Q");
    option.sortIndicator = QStyleOptionHeader::SortDown;
    const QRect label = heading->style()->subElementRect(QStyle::SE_HeaderLabel, &option, heading);
    EXPECT_GE(label.width(), heading->fontMetrics().horizontalAdvance(option.text));
    // An unsorted icon column is exactly the icon width plus two.
    EXPECT_EQ(grid->columnWidth(8), icon(0, 8).width() + 2);
    // Once the sort moves to the name, column 7 shrinks back to its picture width.
    clickHeading(1);
    EXPECT_EQ(grid->columnWidth(7), icon(0, 7).width() + 2);

    // Opened from elsewhere (the maintenance list's Open): its row becomes
    // the current one, and stays so through a new order.
    EXPECT_FALSE(grid->selectionModel()->hasSelection());
    const QString name = QStringLiteral("Northwind Rail & Steel Corporation");
    // Column 0 holds the company id, which is passed to the loader just as another window would
    // pass it.
    companies->loadCompanyFromDBById(grid->model()->index(row(name), 0).data().toLongLong());
    ASSERT_TRUE(main->hasCompany());
    EXPECT_EQ(grid->currentIndex().row(), row(name));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(row(name), QModelIndex()));
    // After re-sorting, row(name) is looked up again: the current row and selection must follow
    // the company to its new position.
    clickHeading(7);
    EXPECT_EQ(grid->currentIndex().row(), row(name));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(row(name), QModelIndex()));
}

// The list reads a row's figures when it first shows: a read that fails
// (the library's table out of reach for a while) leaves those rows to be read
// when they show again, and says so in the log, once.
TEST_F(CompanyListTest, RowsWhoseReadFailedAreReadWhenTheyShowAgain)
{
    // Zero-padded names ("Company 00" to "Company 99") make name order match the numbers, so row
    // 99 is "Company 99".
    for (int i = 0; i < 100; ++i)
        addCompany(QStringLiteral("Company %1").arg(i, 2, 10, QLatin1Char('0')), "5", "100", "10", "9");
    open();
    QTableView *grid = main->gridCompanies();
    const QModelIndex last = grid->model()->index(99, 1);
    // Static because the lambda below has no captures, which lets it convert to the plain
    // QtMessageHandler function pointer.
    static QStringList logged;
    logged.clear();
    // The previous handler is restored before the assertions, so that a failure does not leave
    // this collector installed.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
            if (type == QtWarningMsg)
                logged << text;
        });
    QSqlQuery q(library->theDatabase());
    // Renaming the table makes every read fail while it is away.
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE company RENAME TO away")));
    // Scrolling to the end and grabbing the viewport forces the rows now shown to be painted and
    // therefore read.
    grid->scrollToBottom();
    grid->viewport()->grab();
    EXPECT_EQ(last.data().toString(), QString());
    ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE away RENAME TO company")));
    qInstallMessageHandler(previous);
    // One warning covers the whole range of rows whose read failed, not one warning per row.
    ASSERT_EQ(logged.size(), 1) << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("The company list could not read rows 65 to 100: ")))
        << logged[0].toStdString();

    // With the table back, pending events are processed and the rows are painted again, which
    // re-reads the rows that failed.
    QApplication::processEvents();
    grid->viewport()->grab();
    EXPECT_EQ(last.data().toString(), QStringLiteral("Company 99"));
}

TEST_F(CompanyListTest, AnEmptyLibraryShowsTheHeadingAlone)
{
    open();
    QTableView *grid = main->gridCompanies();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    // With no rows to order, a heading click still changes the stored sort state.
    clickHeading(1);
    EXPECT_EQ(main->lstctrl()->sortOrder(), 2);
    EXPECT_FALSE(main->lstctrl()->getSortAscending());
    // The grid shrinks to its two frame edges, the heading and one pixel.
    EXPECT_EQ(grid->height(), grid->frameWidth() * 2 + grid->horizontalHeader()->height() + 1);
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(notes.shown.isEmpty());
}

TEST_F(CompanyListTest, TheListFitsItsRowsOrScrollsAndFollowsTheLibrary)
{
    addFive();
    open();
    QTableView *grid = main->gridCompanies();
    // Five rows fit, so the grid stays shorter than the picture box it sits in and shows no scroll
    // bar.
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_LT(grid->height(), main->PicCompanyGrid()->height());
    for (int i = 0; i < 40; ++i)
        addCompany(QStringLiteral("Company %1").arg(i, 2, 10, QLatin1Char('0')), "5", "100", "10", "9");
    // The signal makes the list reload from the library, picking up the 40 added companies.
    emit companies->dbChanged();
    EXPECT_EQ(grid->model()->rowCount(), 45);
    // With 45 rows the grid takes the box's full height and scrolls.
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->height(), main->PicCompanyGrid()->height());
    EXPECT_TRUE(grid->isVisible());
    // A reload in novice mode keeps the list out of sight.
    views->setAdvancedMode(false);
    emit companies->dbChanged();
    EXPECT_FALSE(grid->isVisible());
}

} // namespace
