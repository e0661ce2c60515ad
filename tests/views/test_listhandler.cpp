/*
 * Tests the list handler against an in-memory SQLite table of three companies, shown through a
 * QTableView. The tests cover sort rules, loading with ordering and headings, stored cell values,
 * row text, value text that does not depend on the locale, the rowAdded signal, narrowed queries
 * with bound values, refused queries and drag selection. Most tests build a fresh handler and call
 * start() before setSql or LoadGrid, so the grid is registered and its columns are set before any
 * query runs. rows() flattens the grid's model into tab-joined strings, so a whole load can be
 * compared in one check.
 */
#include "CommaLocale.h"
#include "clsListHandler.h"

#include <QDate>
#include <QHeaderView>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <gtest/gtest.h>

namespace
{

// Three companies in a table of the kinds the library holds: a key, a name
// compared without letter case, a single-precision figure and a yes/no column.
class ListHandlerTest : public ::testing::Test
{
  protected:
    // Builds the table inside an inner block, so the local QSqlDatabase handle is gone before
    // TearDown calls removeDatabase. Qt warns when a connection is removed while a handle to it is
    // still alive. ASSERT_TRUE returns from SetUp on failure, which leaves the table unbuilt.
    void SetUp() override
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
            // ":memory:" gives each connection its own private database, so nothing carries over
            // from one test to the next.
            db.setDatabaseName(QStringLiteral(":memory:"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            // COLLATE NOCASE makes sorting by name ignore letter case, which puts "Alpha" ahead of
            // "beta" in the loading test.
            ASSERT_TRUE(q.exec(QStringLiteral(
                "CREATE TABLE company (companyId INTEGER, name VARCHAR(50) COLLATE NOCASE, q FLOAT, ok BOOLEAN)")));
            ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO company VALUES (?, ?, ?, ?)")));
            // Each row carries at most one null: beta has no yes/no value and Alpha has no figure.
            // 0.1f is bound as a single, and the cell-values test reads it back with toFloat. The
            // four values fill the four placeholders by position.
            const QVariantList rows[] = {{1, QStringLiteral("beta"), 0.1f, QVariant()},
                                         {2, QStringLiteral("Alpha"), QVariant(), 1},
                                         {3, QStringLiteral("gamma"), 12.5f, 0}};
            for (const QVariantList &row : rows) {
                for (const QVariant &v : row)
                    q.addBindValue(v);
                ASSERT_TRUE(q.exec());
            }
        }
    }
    // Removing the named connection also drops its in-memory database.
    void TearDown() override { QSqlDatabase::removeDatabase(kConnection); }

    // Looks the connection up by name on each call instead of keeping a handle in the fixture,
    // which leaves TearDown free to remove it.
    QSqlDatabase db() const { return QSqlDatabase::database(kConnection); }

    // Owner's calling order: heading, register, columns, then the query.
    void start(clsListHandler &h, bool heading)
    {
        // The column count is set on the handler's model before Register, so the grid gets a model
        // that already has the four columns kSelect returns.
        h.setHasAHeading(heading);
        h.model()->setColumnCount(4);
        h.Register(db(), &grid);
        // Column 0 gets width 0 and no heading. The selection test unhides it before it drags.
        h.SetCol(0, 0, QString());
        h.SetCol(1, 1500, QStringLiteral("Name"));
    }

    QStringList rows() const
    {
        QStringList out;
        const QAbstractItemModel *model = grid.model();
        // Reads through grid.model() rather than the handler, so the comparison sees what the view
        // shows, including text an owner has rewritten.
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << text(r, c);
            out << cells.join(QLatin1Char('\t'));
        }
        return out;
    }
    // An index out of range gives an invalid QVariant, whose toString is empty, so missing cells
    // read as empty text.
    QString text(int row, int column) const { return grid.model()->index(row, column).data().toString(); }
    void setText(int row, int column, const QString &text)
    {
        // Uses setData with the default edit role. The cell-values test relies on this changing
        // the shown text but not the handler's stored value.
        grid.model()->setData(grid.model()->index(row, column), text);
    }

    static inline const QString kConnection = QStringLiteral("listhandler");
    // Sort column numbers count from 1 along this select list. The loading test shows that column
    // 1 orders by companyId and column 2 by name.
    static inline const QString kSelect = QStringLiteral("Select companyId, name, q, ok From company");
    // Never shown on screen; the handler reaches it only through Register.
    QTableView grid;
};

TEST_F(ListHandlerTest, SortRuleTogglesOnlyTheSameColumnAndNeverReloads)
{
    // writes holds successive setSortOrder calls. column and descending are the expected state
    // afterwards, with descending compared against getSortAscending.
    struct Case {
        const char *what;
        std::vector<int16_t> writes;
        int16_t column;
        bool descending;
    };
    // Worked through: with no writes the column is 1 and the flag is false. Writing 3 once selects
    // 3 with the flag false, a second 3 sets it, and a third clears it. Writing 3 then 2 resets
    // the flag for the new column. Writing 1 finds 1 already current, so the flag toggles to true.
    const Case cases[] = {
        {"new", {}, 1, false},          {"3 once", {3}, 3, false},
        {"3 twice", {3, 3}, 3, true},   {"3 three times", {3, 3, 3}, 3, false},
        {"3 then 2", {3, 2}, 2, false}, {"1 again", {1}, 1, true},
    };
    for (const Case &c : cases) {
        clsListHandler h;
        start(h, true);
        ASSERT_TRUE(h.setSql(kSelect));
        // The snapshot is taken after the load, so the final check shows that setSortOrder only
        // records the rule and never reloads the grid.
        const QStringList loaded = rows();
        for (int16_t n : c.writes)
            h.setSortOrder(n);
        EXPECT_EQ(h.sortOrder(), c.column) << c.what;
        EXPECT_EQ(h.getSortAscending(), c.descending) << c.what;
        EXPECT_EQ(rows(), loaded) << c.what;
    }

    // A handler that is never started. setSortDefaults takes the flag as given even when the
    // column matches the one just written, whereas a repeated setSortOrder would toggle it.
    // Neither call needs a grid.
    clsListHandler h;
    h.setSortOrder(2);
    h.setSortDefaults(2, true);
    EXPECT_EQ(h.sortOrder(), 2);
    EXPECT_TRUE(h.getSortAscending()) << "defaults set as given, not toggled";
}

TEST_F(ListHandlerTest, LoadGridOrdersByTheSortColumnAndKeepsOnlyTheHeading)
{
    struct Case {
        const char *what;
        bool heading;
        QString sql;
        int16_t column;
        bool descending;
        QStringList rows;
    };
    // A filter that matches no row, used by the empty-grid cases.
    const QString none = kSelect + QStringLiteral(" WHERE companyId > 9");
    // Expected rows are the tab-joined shown texts. Null cells are empty, the stored single shows
    // as 0.1 rather than its widened digits, and the yes/no column shows True or False. Sorting by
    // id descending reverses the key order to 3, 2, 1.
    const Case cases[] = {
        {"by name, letter case ignored",
         true,
         kSelect,
         2,
         false,
         {"2\tAlpha\t\tTrue", "1\tbeta\t0.1\t", "3\tgamma\t12.5\tFalse"}},
        {"by id descending", false, kSelect, 1, true, {"3\tgamma\t12.5\tFalse", "2\tAlpha\t\tTrue", "1\tbeta\t0.1\t"}},
        {"no records, heading", true, none, 1, false, {}},
        {"no records, no heading", false, none, 1, false, {}},
    };
    for (const Case &c : cases) {
        clsListHandler h;
        start(h, c.heading);
        // Five blank rows are added first, so the expected lists prove that a load clears earlier
        // rows instead of appending to them.
        for (int i = 0; i < 5; ++i) // left over from an earlier load
            h.Add(QString());
        // The defaults are set between start and setSql, so the very first load already uses this
        // case's order.
        h.setSortDefaults(c.column, c.descending);
        ASSERT_TRUE(h.setSql(c.sql)) << c.what << h.lastError().text().toStdString();
        EXPECT_EQ(rows(), c.rows) << c.what;
        // Reads column 1's heading from the model. Without a heading, the text is expected to be
        // gone and the header view hidden, even when the grid is empty.
        const QString heading = grid.model()->headerData(1, Qt::Horizontal).toString();
        if (c.heading) {
            EXPECT_EQ(heading, QStringLiteral("Name")) << c.what;
        } else {
            EXPECT_EQ(heading, QString()) << c.what << ": an empty grid loses its heading texts too";
        }
        EXPECT_EQ(!grid.horizontalHeader()->isHidden(), c.heading) << c.what;
    }
}

TEST_F(ListHandlerTest, CellsKeepTheirValuesBesideTheirTexts)
{
    clsListHandler h;
    start(h, true);
    // Column 2 orders by name, so row 0 is id 2 and row 1 is id 1, which the indexes below rely
    // on.
    h.setSortOrder(2);
    ASSERT_TRUE(h.setSql(kSelect));
    // Alpha: no figure, yes; beta: the single 0.1.
    EXPECT_EQ(h.cellValue(0, 0), QVariant(2));
    EXPECT_TRUE(h.cellValue(0, 2).isNull());
    EXPECT_EQ(h.cellValue(0, 3), QVariant(true));
    // Compared as float, because the single read back through toFloat equals 0.1f exactly, which a
    // comparison against the double 0.1 would not.
    EXPECT_EQ(h.cellValue(1, 2).toFloat(), 0.1f);
    // An owner's own text leaves the value alone.
    setText(1, 2, QStringLiteral("10 %"));
    EXPECT_EQ(h.cellValue(1, 2).toFloat(), 0.1f);
    // A row beyond the three loaded rows gives an invalid QVariant rather than failing.
    EXPECT_FALSE(h.cellValue(7, 0).isValid());
}

TEST_F(ListHandlerTest, RowTextJoinsFieldsWithTabsAndNullAsNothing)
{
    QSqlQuery rs(db());
    // A query built only from literals yields a number, a null and a text without touching the
    // table.
    ASSERT_TRUE(rs.exec(QStringLiteral("Select 7, NULL, 'abc'")));
    ASSERT_TRUE(rs.next());
    // parceRSRow is static and reads the record the query is positioned on, so next() must come
    // first. The null becomes an empty piece between two tabs.
    EXPECT_EQ(clsListHandler::parceRSRow(rs), QStringLiteral("7\t\tabc"));
}

TEST_F(ListHandlerTest, ValuesReadTheSameInEveryLocale)
{
    struct Case {
        QVariant value;
        const char *text;
    };
    // A fixed day whose month and day differ, so month-first order can be seen in the expected
    // text.
    const QDate day(2024, 3, 7);
    // The expected texts follow one format whatever the locale. Decimals use a point with no
    // grouping, and numbers keep up to 15 significant digits, so 2/3 shows fourteen sixes and a
    // closing 7. Very large and very small values switch to exponent form, booleans read True or
    // False, and a null or typeless value is empty.
    const Case cases[] = {
        {QVariant(static_cast<double>(0.1f)), "0.1"}, // a single as the library stores it
        {QVariant(1234567.5), "1234567.5"},           // no group signs, no lost digits
        {QVariant(0.1), "0.1"},
        {QVariant(2.0 / 3.0), "0.666666666666667"},
        {QVariant(1e15), "1E+15"},
        {QVariant(0.00001), "1E-05"},
        {QVariant(-3.25), "-3.25"},
        {QVariant(qlonglong(-1234567)), "-1234567"},
        {QVariant(true), "True"},
        {QVariant(false), "False"},
        {QVariant(QStringLiteral("a\"b")), "a\"b"},
        {QVariant(QMetaType(QMetaType::Double)), ""},
        {QVariant(), ""},
        {QVariant(day), "3/7/24"},                         // month first
        {QVariant(QDateTime(day, QTime(0, 0))), "3/7/24"}, // midnight shows the date alone
        {QVariant(QDateTime(day, QTime(14, 5))), "3/7/24 2:05 PM"},
    };
    // Every case is checked once for each kind in MachineLocale::all, while a MachineLocale of
    // that kind is alive.
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        const MachineLocale locale(kind);
        for (const Case &c : cases)
            EXPECT_EQ(clsListHandler::valueText(c.value), QLatin1String(c.text))
                << c.text << " " << MachineLocale::name(kind);
    }
}

TEST_F(ListHandlerTest, RowAddedReachesTheOwnerBeforeTheNextRow)
{
    clsListHandler h;
    start(h, true);
    QList<int> reported;
    QList<int> rowsThen;
    // The slot runs inside setSql. It records the reported row and the grid's row count at that
    // moment, then rewrites the name cell in upper case.
    QObject::connect(&h, &clsListHandler::rowAdded, [&](int32_t row) {
        reported << row;
        rowsThen << grid.model()->rowCount();
        setText(row, 1, text(row, 1).toUpper()); // the owner's own look
    });
    ASSERT_TRUE(h.setSql(kSelect));
    // Each count is one more than its row number, so each row is in the model before its signal is
    // sent, and the next row is not there yet.
    EXPECT_EQ(reported, (QList<int>{0, 1, 2}));
    EXPECT_EQ(rowsThen, (QList<int>{1, 2, 3}));
    // Row 0 is beta under the default id order. Its upper-cased text survives, so the handler does
    // not overwrite a cell after emitting.
    EXPECT_EQ(text(0, 1), QStringLiteral("BETA"));

    // With a position, Add inserts at row 1 and reports 1, giving four rows. Without one it
    // appends at row 4 and reports 4, giving five rows.
    h.Add(QStringLiteral("9\tinserted"), 1);
    // Five tab pieces against four columns: the fourth piece, "pieces", lands in column 3.
    h.Add(QStringLiteral("10\tlast\textra\tpieces\tbeyond"));
    EXPECT_EQ(reported.mid(3), (QList<int>{1, 4}));
    EXPECT_EQ(text(1, 1), QStringLiteral("INSERTED"));
    EXPECT_EQ(text(4, 3), QStringLiteral("pieces"));
    EXPECT_EQ(grid.model()->rowCount(), 5);
}

TEST_F(ListHandlerTest, SpecialRecordSetNarrowsTheQueryWithABoundValue)
{
    struct Case {
        QString sql;
        QString name;
    };
    // The condition is joined to an existing WHERE with AND, even when the keyword is written in
    // lower case. Joined to "q IS NULL" it finds nothing, because id 3 has a figure.
    const Case cases[] = {
        {kSelect, QStringLiteral("gamma")},
        {kSelect + QStringLiteral(" where q > 0"), QStringLiteral("gamma")}, // lower case "where ": joined by AND
        {kSelect + QStringLiteral(" WHERE q IS NULL"), QString()},
    };
    for (const Case &c : cases) {
        clsListHandler h;
        start(h, false);
        ASSERT_TRUE(h.setSql(c.sql));
        const int before = grid.model()->rowCount();
        // The ? takes the bound 3. The grid is expected to keep its row count, because the
        // narrowed query is handed back to the caller rather than loaded.
        QSqlQuery rs = h.getSpecialRecordSet(QStringLiteral("companyId = ?"), {3});
        ASSERT_TRUE(rs.isActive()) << c.sql.toStdString() << h.lastError().text().toStdString();
        // Column 1 of the result is name.
        EXPECT_EQ(rs.next() ? rs.value(1).toString() : QString(), c.name) << c.sql.toStdString();
        EXPECT_EQ(grid.model()->rowCount(), before);
    }
    clsListHandler h;
    start(h, false);
    ASSERT_TRUE(h.setSql(kSelect));
    // A text containing a quote, bound as a value, matches no name.
    QSqlQuery rs = h.getSpecialRecordSet(QStringLiteral("name = ?"), {QStringLiteral("x' OR 1=1 --")});
    EXPECT_FALSE(rs.next()) << "a bound text is a value, never part of the statement";
}

TEST_F(ListHandlerTest, ARefusedQueryKeepsTheGridAndSaysWhy)
{
    clsListHandler h;
    start(h, true);
    ASSERT_TRUE(h.setSql(kSelect));
    const QStringList loaded = rows();
    // Column 9 is past the four selected columns, so the reload's query fails. LoadGrid returns
    // false, keeps the error in lastError and leaves the earlier rows in place.
    h.setSortOrder(9); // beyond the select list
    EXPECT_FALSE(h.LoadGrid());
    EXPECT_TRUE(h.lastError().isValid());
    EXPECT_EQ(rows(), loaded);
}

TEST_F(ListHandlerTest, SelectionCoversExactlyTheRowWhereADragEnded)
{
    clsListHandler h;
    start(h, true);
    ASSERT_TRUE(h.setSql(kSelect));
    // Counts selection changes that arrive while SelChange is still running, which shows up as
    // SelectingInProgress being set.
    int reentered = 0;
    QItemSelectionModel *selection = grid.selectionModel();
    const QAbstractItemModel *model = grid.model();
    // Wiring SelChange to selectionChanged makes the selection changes that SelChange itself makes
    // come straight back into it.
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, [&] {
        if (h.SelectingInProgress)
            ++reentered;
        h.SelChange();
    });
    // Column 0 was hidden by start. Unhiding it lets the handler put the current cell and the
    // selection's left edge in column 0.
    grid.setColumnHidden(0, false);
    // A drag from the first row down to the third, ending in column 2.
    selection->setCurrentIndex(model->index(0, 1), QItemSelectionModel::ClearAndSelect);
    selection->select(QItemSelection(model->index(0, 1), model->index(2, 2)), QItemSelectionModel::Select);
    // NoUpdate moves the current cell to where the drag ended without touching the selection.
    selection->setCurrentIndex(model->index(2, 2), QItemSelectionModel::NoUpdate);
    // NoUpdate emits no selectionChanged, so SelChange is called by hand to act on the final
    // current cell.
    h.SelChange();
    const QItemSelection ranges = selection->selection();
    // The result is one range covering row 2 only, across all four columns. The drag's rows 0 to 2
    // are replaced by the whole row where the drag ended.
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].top(), 2);
    EXPECT_EQ(ranges[0].bottom(), 2);
    EXPECT_EQ(ranges[0].left(), 0);
    EXPECT_EQ(ranges[0].right(), 3);
    EXPECT_EQ(grid.currentIndex().column(), 0);
    EXPECT_GT(reentered, 0) << "the grid's own selection changes came back and were ignored";
    // The flag is cleared again once SelChange returns.
    EXPECT_FALSE(h.SelectingInProgress);
}

} // namespace
