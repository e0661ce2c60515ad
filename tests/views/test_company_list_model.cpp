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

QStringList warnings;

void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings << message;
}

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
        previous = qInstallMessageHandler(collect);
    }
    void TearDown() override
    {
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
    CompanyListModel model(4);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setQuery(QSqlDatabase::database(kConnection),
                   QStringLiteral("Select companyId, name, QualityIndex From company"));
    model.setSortKey(1, 2);
    model.setSortKey(3, 3);
    model.setOrder(2, false);
    ASSERT_TRUE(model.select()) << model.lastError().text().toStdString();
    EXPECT_EQ(column(model, 1), (QStringList{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(model.sortedColumn(), 1);
    // Values beside texts; a column beyond the query's is empty.
    EXPECT_EQ(model.index(1, 2).data(CompanyListModel::ValueRole).toDouble(), 5.0);
    EXPECT_TRUE(model.isEmpty(0, 2));
    EXPECT_EQ(model.number(0, 2), 0.0) << "no figure counts as 0";
    EXPECT_EQ(model.index(0, 3).data().toString(), QString());

    model.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(column(model, 1), (QStringList{"gamma", "beta", "Alpha"}));
    EXPECT_TRUE(model.descending());
    model.sort(0, Qt::AscendingOrder); // sorts by nothing
    EXPECT_EQ(column(model, 1), (QStringList{"gamma", "beta", "Alpha"}));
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
    model.setValue(0, 2, 9.0);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("greenbox.gif"));
    model.setRowData(1, -1);
    EXPECT_EQ(model.index(1, 0).data(CompanyListModel::RowDataRole).toInt(), -1);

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
    ASSERT_TRUE(model.select([&](int row) { counts << row << model.rowCount(); }));
    EXPECT_EQ(counts, (QList<int>{0, 1, 1, 2, 2, 3}));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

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
        EXPECT_EQ(CompanyIcons::price(c.quality, c.buy, c.price), QLatin1String(c.priceIcon)) << c.quality;
    }
}

} // namespace
