// The model behind the lists of saved companies, and the icons they share.
#include "CompanyIcons.h"
#include "CompanyListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace
{

// Global because collect() is a plain function installed as the Qt message handler and cannot
// capture.
QStringList warnings;

// Keeps warnings, critical and fatal messages, so QAbstractItemModelTester complaints and SQL
// warnings fail the tests.
void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << message;
}

// Each test gets a private in-memory SQLite database under its own connection name, holding three
// companies. Alpha has NULL quality, and NOCASE puts Alpha before beta and gamma.
class CompanyListModelTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
            db.setDatabaseName(QStringLiteral(":memory:"));
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE company (companyId INTEGER, name VARCHAR(50) COLLATE "
                                              "NOCASE, QualityIndex FLOAT)")));
            ASSERT_TRUE(q.exec(
                QStringLiteral("INSERT INTO company VALUES (1, 'beta', 5), (2, 'Alpha', NULL), (3, 'gamma', 8.5)")));
        }
        warnings.clear();
        // Installed after setup, so that only messages raised by the tests are collected.
        previous = qInstallMessageHandler(collect);
    }
    void TearDown() override
    {
        // The handler is restored before the database is removed.
        qInstallMessageHandler(previous);
        QSqlDatabase::removeDatabase(kConnection);
    }
    static QStringList column(const CompanyListModel &model, int c)
    {
        QStringList out;
        for (int row = 0; row < model.rowCount(); ++row)
            out << model.index(row, c).data().toString();
        return out;
    }

    static inline const QString kConnection = QStringLiteral("listmodel");
    QtMessageHandler previous = nullptr;
};

TEST_F(CompanyListModelTest, RowsComeInTheQuerysOrderAndSortThroughTheModel)
{
    // Four columns against the query's three, so column 3 is empty unless the look fills it.
    CompanyListModel model(4);
    // Violations of the item model's rules are reported as warnings and caught by the check at the
    // end.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setQuery(QSqlDatabase::database(kConnection),
                   QStringLiteral("Select companyId, name, QualityIndex From company"));
    // Column 1 sorts by key 2 and column 3 by key 3. Ordering by key 2 ascending therefore shows
    // column 1 as the sorted one.
    model.setSortKey(1, 2);
    model.setSortKey(3, 3);
    model.setOrder(2, false);
    ASSERT_TRUE(model.select()) << model.lastError().text().toStdString();
    EXPECT_EQ(column(model, 1), (QStringList{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(model.sortedColumn(), 1);
    // Values beside texts; a column beyond the query's is empty.
    EXPECT_EQ(model.index(1, 2).data(CompanyListModel::ValueRole).toDouble(), 5.0);
    EXPECT_TRUE(model.isEmpty(0, 2));
    // Alpha's NULL quality reads as empty and as the number 0.
    EXPECT_EQ(model.number(0, 2), 0.0) << "no figure counts as 0";
    EXPECT_EQ(model.index(0, 3).data().toString(), QString());

    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(column(model, 1), (QStringList{"gamma", "beta", "Alpha"}));
    EXPECT_TRUE(model.descending());
    // Column 0 has no sort key, so the order is left as it was.
    model.sort(0, Qt::AscendingOrder); // sorts by nothing
    EXPECT_EQ(column(model, 1), (QStringList{"gamma", "beta", "Alpha"}));
    // Key 3 is QualityIndex ascending: NULL (id 2), 5 (id 1), 8.5 (id 3), so NULL sorts first.
    model.sort(3, Qt::AscendingOrder);
    EXPECT_EQ(column(model, 0), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(model.sortedColumn(), 3);

    // The owner's look sees the values; a changed value shows at once.
    model.setLook([](const CompanyListModel &list, int row, int c, int role) -> QVariant {
        if (c == 3 && role == Qt::DisplayRole)
            return CompanyIcons::quality(list.number(row, 2));
        return QVariant();
    });
    EXPECT_EQ(column(model, 3), (QStringList{"redbox.gif", "yellowbox.gif", "greenbox.gif"}));
    QSignalSpy changed(&model, &CompanyListModel::dataChanged);
    // Alpha's quality becomes 9. One dataChanged signal is emitted, and the look now answers
    // green.
    model.setValue(0, 2, 9.0);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("greenbox.gif"));
    // The row data is set on beta, at row 1.
    model.setRowData(1, -1);
    EXPECT_EQ(model.index(1, 0).data(CompanyListModel::RowDataRole).toInt(), -1);

    // The new row lands at row 1, which is the value returned, pushing beta, and its row data,
    // down to row 2.
    EXPECT_EQ(model.addRow({4, QStringLiteral("delta")}, 1), 1);
    EXPECT_EQ(column(model, 1), (QStringList{"Alpha", "delta", "beta", "gamma"}));
    EXPECT_EQ(model.rowData(2), -1) << "the row data moves with its row";

    // A refused query keeps the rows.
    model.setOrder(9, false);
    EXPECT_FALSE(model.select());
    EXPECT_TRUE(model.refused());
    EXPECT_EQ(model.rowCount(), 4);
    // Rows handed over one by one, each before the next is read.
    model.setOrder(1, false);
    QList<int> counts;
    // The callback records each row with the row count at that moment. Pairs 0/1, 1/2 and 2/3 show
    // each row is added before its callback runs. Only the table's three rows return, because
    // "delta" existed only in the model.
    ASSERT_TRUE(model.select([&](int row) { counts << row << model.rowCount(); }));
    EXPECT_EQ(counts, (QList<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// A model that reads its rows on demand shows what one that reads them whole
// shows, in every order, ties and letter case included, across the blocks it
// reads; a company gone from the library since keeps only its key.
TEST_F(CompanyListModelTest, RowsReadOnDemandAreTheRowsReadWhole)
{
    QSqlDatabase db = QSqlDatabase::database(kConnection);
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("ALTER TABLE company ADD COLUMN Watched BOOLEAN")));
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO company VALUES (?, ?, ?, ?)")));
        // Rows 4 to 150 bring the table to 150. Names alternate "Acme"/"acme" and repeat every
        // five ids, giving ties that differ in case. Every fourth quality is NULL, and every third
        // row is watched.
        for (int i = 4; i <= 150; ++i) {
            q.addBindValue(i);
            q.addBindValue(QStringLiteral("%1 Co %2").arg(i % 2 ? "Acme" : "acme").arg(i % 5));
            q.addBindValue(i % 4 ? QVariant(static_cast<double>(i % 3)) : QVariant(QMetaType(QMetaType::Double)));
            q.addBindValue(i % 3 == 0);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    // The fourth column is computed by SQLite: 1 when quality exceeds 1, else 1000, and NULL
    // quality also gives 1000.
    const QString sql =
        QStringLiteral("Select companyId, name, QualityIndex, IIF(QualityIndex > 1, 1, 1000), Watched From company");
    // Six columns: the query's five and one beyond them.
    CompanyListModel whole(6), onDemand(6);
    QAbstractItemModelTester tester(&onDemand, QAbstractItemModelTester::FailureReportingMode::Warning);
    whole.setQuery(db, sql);
    onDemand.setQuery(db, sql);
    onDemand.setReadOnDemand(true);
    // Every order key from 1 to 5 in both directions, each compared cell by cell in both ValueRole
    // and display role.
    for (int key = 1; key <= 5; ++key) {
        for (bool descending : {false, true}) {
            SCOPED_TRACE(testing::Message() << "order " << key << (descending ? " descending" : ""));
            whole.setOrder(key, descending);
            onDemand.setOrder(key, descending);
            ASSERT_TRUE(whole.select());
            ASSERT_TRUE(onDemand.select()) << onDemand.lastError().text().toStdString();
            ASSERT_EQ(onDemand.rowCount(), 150);
            // From the end first, so that the blocks are read out of order.
            for (int row = onDemand.rowCount() - 1; row >= 0; --row)
                for (int c = 0; c < 6; ++c) {
                    const QModelIndex at = onDemand.index(row, c);
                    ASSERT_EQ(at.data(CompanyListModel::ValueRole),
                              whole.index(row, c).data(CompanyListModel::ValueRole))
                        << row << "," << c;
                    ASSERT_EQ(at.data(), whole.index(row, c).data()) << row << "," << c;
                }
        }
    }
    onDemand.setOrder(1, false);
    ASSERT_TRUE(onDemand.select());
    // The delete happens after select(). Row 1 keeps its place and key 2, but its name now reads
    // empty, while row 2 still reads gamma.
    ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("DELETE FROM company WHERE companyId = 2")));
    EXPECT_EQ(onDemand.value(1, 0).toInt(), 2);
    EXPECT_TRUE(onDemand.isEmpty(1, 1));
    EXPECT_EQ(onDemand.value(2, 1).toString(), QStringLiteral("gamma"));
    // A refused order keeps the rows.
    onDemand.setOrder(9, false);
    EXPECT_FALSE(onDemand.select());
    EXPECT_EQ(onDemand.rowCount(), 150);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

// The fifth case is the all-empty company. The last case shows a negative buy price gives a red
// price icon even with green quality and a value of 100.
TEST(CompanyIconsTest, OneRuleRatesQualityRelativeValueAndPrice)
{
    const struct {
        double quality, value, buy;
        std::optional<double> price;
        const char *qualityIcon, *valueIcon, *priceIcon;
    } cases[] = {
        {3.3, 110, 20, 20, "redbox.gif", "greenbox.gif", "redbox.gif"},             // 3.3 rates R
        {3.31, 90, 10, 12, "yellowbox.gif", "greenbox.gif", "redbox.gif"},          // price above the buy price
        {8, 110.5, 15, 15, "greenbox.gif", "redarrow.gif", "greenbox.gif"},         // buy price = price
        {9, 89.9, 10, std::nullopt, "greenbox.gif", "bluearrow.gif", "redbox.gif"}, // no price stored
        {0, 0, 0, 0, "redbox.gif", "bluearrow.gif", "redbox.gif"},                  // no figures at all
        {7, 100, -5, 30, "greenbox.gif", "greenbox.gif", "redbox.gif"},             // a negative buy price
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CompanyIcons::quality(c.quality), QLatin1String(c.qualityIcon)) << c.quality;
        EXPECT_EQ(CompanyIcons::value(c.value), QLatin1String(c.valueIcon)) << c.value;
        // price() also takes the quality, which is why a red-rated 3.3 gets a red price icon
        // although its price equals the buy price.
        EXPECT_EQ(CompanyIcons::price(c.quality, c.buy, c.price), QLatin1String(c.priceIcon)) << c.quality;
    }
}

} // namespace
