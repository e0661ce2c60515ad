/*
 * Tests how the finder turns the ticker and name boxes, an industry filter and a sort list into a
 * parameterised query, and tests the industry completion list. Each test runs the built query
 * against the sample companies that SetUp writes into Company.mdb and compares the tickers it
 * lists; where no order is asked for, both sides are sorted first. Queries are checked against
 * expected rows, against a reference query with the words written in as literals, and across the
 * layouts chosen for different extents, which must all list the same rows.
 */
#include "CompanyDatabase.h"
#include "FinderSearch.h"
#include "FinderTest.h"
#include "IndustryList.h"

#include <QSqlError>
#include <QSqlQuery>

namespace
{

class FinderSearchTest : public FinderDirTest
{
  protected:
    void SetUp() override
    {
        FinderDirTest::SetUp();
        // The samples give eleven companies and industries 1 to 9, the last of them unused; the
        // industry ids in the cases below rely on this.
        fillFinder(path("Company.mdb"), finderSamples(), finderSampleExtraIndustries());
        QSqlError error;
        db = CompanyDatabase::open(path("Company.mdb"), &error);
        ASSERT_TRUE(db) << error.text().toStdString();
    }
    void TearDown() override
    {
        // Releases the database handle before the base fixture's teardown runs.
        db.reset();
        FinderDirTest::TearDown();
    }

    // The tickers the query lists, in its order.
    QStringList run(const FinderSearch::Query &q) const
    {
        QSqlQuery sql(db->db());
        EXPECT_TRUE(sql.prepare(q.text)) << sql.lastError().text().toStdString();
        // Values bind by position, so their order must match the order of the placeholders in the
        // text.
        for (const QVariant &v : q.values)
            sql.addBindValue(v);
        EXPECT_TRUE(sql.exec()) << sql.lastError().text().toStdString() << "\n" << q.text.toStdString();
        QStringList tickers;
        while (sql.next())
            tickers << sql.value(0).toString();
        return tickers;
    }

    std::shared_ptr<CompanyDatabase> db;
};

} // namespace

// What the boxes, the industry filter and the sort list make of the query,
// run against the sample companies.
TEST_F(FinderSearchTest, BoxesIndustryAndSortGiveTheQueryAndItsRows)
{
    // Every sample ticker except ZA, which sorts above the "Z" bound that empty boxes give.
    const QString all = "AB ABC ABCD BNKS CAFE FNBK GENL MNST ONL Z";
    // Each ticker or word w becomes the range from w to w followed by "Z". For "ABC " that range
    // runs from "ABC " to "ABC Z": ABC sorts below it and ABCD above it, so no row is found. An
    // industry id is bound after the words but before the ticker range.
    const struct {
        const char *what;
        QString ticker, name;
        std::optional<qint64> industry;
        QStringList sort;
        int words;
        QVariantList values;
        QString rows; // blank-separated; sorted unless the query sorts
    } cases[] = {
        {"empty boxes: the tickers up to Z, so not ZA", "", "", {}, {}, 0, {"", "Z"}, all},
        {"a ticker prefix in any case", "abc", "", {}, {}, 0, {"abc", "abcZ"}, "ABC ABCD"},
        {"the ticker as typed, its blank included", "ABC ", "", {}, {}, 0, {"ABC ", "ABC Z"}, ""},
        {"a name clears the ticker", "zz", "Abc", {}, {}, 1, {"Abc", "AbcZ"}, "ABC ABCD"},
        {"an apostrophe is a character like any", "", "o'neil", {}, {}, 1, {"o'neil", "o'neilZ"}, "ONL"},
        {"one word meets two conditions", "", "gen gene", {}, {}, 2, {"gen", "genZ", "gene", "geneZ"}, "GENL"},
        {"blanks around and between words",
         "",
         "  first   national  ",
         {},
         {},
         2,
         {"first", "firstZ", "national", "nationalZ"},
         "FNBK"},
        {"the fourth word is ignored",
         "",
         "mountain state power zzz",
         {},
         {},
         4,
         {"mountain", "mountainZ", "state", "stateZ", "power", "powerZ"},
         "MNST"},
        {"the third word counts",
         "",
         "mountain state xyz light",
         {},
         {},
         4,
         {"mountain", "mountainZ", "state", "stateZ", "xyz", "xyzZ"},
         ""},
        {"a word within an industry", "", "bank", 2, {}, 1, {"bank", "bankZ", 2}, "FNBK ONL"},
        {"a ticker within an industry, sorted", "a", "", 1, {"company"}, 0, {1, "a", "aZ"}, "ABC"},
        {"sorted by exchange, then name",
         "",
         "",
         {},
         {"Exchange", "company"},
         0,
         {"", "Z"},
         "AB ABCD CAFE FNBK ONL ABC BNKS GENL MNST Z"},
        {"the same column twice",
         "",
         "",
         {},
         {"company", "company"},
         0,
         {"", "Z"},
         "AB ABC ABCD BNKS CAFE FNBK GENL MNST ONL Z"},
        {"only the grid's fields sort",
         "",
         "",
         {},
         {"Ticker DESC; DROP TABLE Company", "company"},
         0,
         {"", "Z"},
         "AB ABC ABCD BNKS CAFE FNBK GENL MNST ONL Z"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FinderSearch search;
        // A name in the name box replaces the ticker search entirely, as the "zz" case shows.
        search.splitSearchWords(c.ticker, c.name);
        // Words beyond the third are counted but never bound, as the two mountain cases show.
        EXPECT_EQ(search.wordCount(), c.words);
        const FinderSearch::Query q = search.build(c.industry, c.sort);
        EXPECT_EQ(q.values, c.values);
        // Equal counts show that every typed text travels as a bound value and never as SQL text,
        // which keeps the apostrophe case valid.
        EXPECT_EQ(q.text.count('?'), q.values.size());
        // An unknown sort key is dropped, not written into the query.
        EXPECT_FALSE(q.text.contains("DROP"));
        QStringList rows = run(q);
        // Without a sort the engine's order is unspecified, so the rows are compared sorted.
        if (c.sort.isEmpty())
            rows.sort();
        EXPECT_EQ(rows.join(' '), c.rows);
    }
}

// The word queries list what the same query with its words written in as
// literals lists, joined in the order the text gives.
TEST_F(FinderSearchTest, WordQueriesListWhatTheLiteralQueryLists)
{
    // Builds the reference query for a search with its words written in as quoted literals,
    // joining one to three copies of LineWords according to the word count.
    auto literal = [](const FinderSearch &s, std::optional<qint64> industry, const QString &sort) {
        auto cond = [&](int n) {
            // The first word uses the table itself; word n above it uses the alias
            // LineWords_(n-1), as the joins below name them.
            const QString p = n == 1 ? QString("(LineWords.Word)") : QString("(LineWords_%1.Word)").arg(n - 1);
            // Doubling apostrophes keeps a word like o'neil a valid literal.
            const QString w = QString(s.word(n)).replace("'", "''");
            return "((" + p + " >= '" + w + "') AND (" + p + " <= '" + w + "Z' ))";
        };
        const QString sel = "SELECT DISTINCT Ticker, Industries.Industry as Industry, company, Exchange ";
        const QString two = "(LineWords INNER JOIN LineWords AS LineWords_1 ON LineWords.LineID = LineWords_1.LineID) "
                            "INNER JOIN (Company INNER JOIN Industries ON Company.IndustryID = Industries.ID) ON "
                            "LineWords.LineID = Company.CompanyID";
        QString text;
        // One word joins the three tables in the WHERE clause; two or more words use explicit
        // inner joins, and a third copy of LineWords is joined only from three words up.
        if (s.wordCount() == 1)
            text = sel +
                   "From Company, Industries, Linewords  WHERE Company.IndustryID = Industries.ID AND "
                   "Company.companyid = linewords.lineid and (" +
                   cond(1) + ") ";
        else if (s.wordCount() == 2)
            text = sel + "FROM " + two + " WHERE ((" + cond(1) + " ) AND (" + cond(2) + "))";
        else
            text = sel + "FROM (" + two +
                   ") INNER JOIN LineWords AS LineWords_2 ON LineWords_1.LineID = LineWords_2.LineID WHERE ((" +
                   cond(1) + " ) AND (" + cond(2) + " ) AND (" + cond(3) + "))";
        if (industry)
            text += QString(" and industries.id = %1 ").arg(*industry);
        // The leading blank is needed only after the multi-word texts, whose last character is a
        // parenthesis.
        if (!sort.isEmpty())
            text += (s.wordCount() >= 2 ? " Order By " : "Order By ") + sort;
        return FinderSearch::Query{text, {}};
    };
    // The names cover a repeated word, an apostrophe, single letters, an unmatched word and more
    // words than are used.
    for (const QString name : {"gen gene", "first nat", "first national bank", "o'neil", "abc widgets inc", "b c",
                               "a b c", "mountain state power and light", "zz", "n n n"}) {
        for (const std::optional<qint64> industry : {std::optional<qint64>(), std::optional<qint64>(2)}) {
            for (const QString sort : {"", "company"}) {
                SCOPED_TRACE((name + " / " + sort).toStdString());
                FinderSearch search;
                search.splitSearchWords("", name);
                QStringList ours = run(search.build(industry, sort.isEmpty() ? QStringList() : QStringList{sort}));
                QStringList theirs = run(literal(search, industry, sort));
                if (sort.isEmpty()) {
                    ours.sort();
                    theirs.sort();
                }
                EXPECT_EQ(ours, theirs);
            }
        }
    }
}

// However the conditions meet few or many companies, the query laid out for
// them lists the rows of the plain one, in its order when it sorts.
TEST_F(FinderSearchTest, QueriesLaidOutForTheirExtentListTheSameRows)
{
    using Extent = FinderSearch::Extent;
    const int wide = FinderSearch::kWide;
    // Extents that set the ticker value and the values for words 1 to 3 at zero, one, small values
    // or kWide; index 0 stays 0 in each.
    const Extent extents[] = {{0, {0, 0, 0, 0}},
                              {wide, {0, wide, wide, wide}},
                              {wide, {0, wide, 1, 1}},
                              {1, {0, 1, wide, wide}},
                              {1, {0, 3, 2, 1}}};
    // The last one leaves companies of one industry in any order.
    const QStringList sorts[] = {
        {},          {"company"}, {"Exchange", "company"}, {"Industry", "company"}, {"Ticker"}, {"company", "company"},
        {"Industry"}};
    for (const auto &[ticker, name] :
         {std::pair{"", ""}, std::pair{"a", ""}, std::pair{"abc", ""}, std::pair{"", "bank"},
          std::pair{"", "first nat"}, std::pair{"", "gen gene"}, std::pair{"", "mountain state power"}}) {
        for (const std::optional<qint64> industry : {std::optional<qint64>(), std::optional<qint64>(2)}) {
            for (const QStringList &sort : sorts) {
                FinderSearch search;
                search.splitSearchWords(QLatin1String(ticker), QLatin1String(name));
                // Rows with no sort, or sorted only by industry, may come in any order among ties,
                // so those are compared as sorted lists.
                const bool anyOrder = sort.isEmpty() || sort == QStringList{"Industry"};
                QStringList plain = run(search.build(industry, sort));
                if (anyOrder)
                    plain.sort();
                for (const Extent &e : extents) {
                    SCOPED_TRACE((QLatin1String(ticker) + "/" + QLatin1String(name) + " / " + sort.join(',') +
                                  QString(" / %1 %2").arg(e.ticker).arg(e.words[1]))
                                     .toStdString());
                    // The third argument picks the layout; it must change neither the rows nor the
                    // placeholder count.
                    const FinderSearch::Query q = search.build(industry, sort, e);
                    EXPECT_EQ(q.text.count('?'), q.values.size());
                    QStringList laidOut = run(q);
                    if (anyOrder)
                        laidOut.sort();
                    EXPECT_EQ(laidOut, plain);
                }
            }
        }
    }
    // What the database holds decides the extent.
    FinderSearch search;
    // Only one sample name has a word in the range from "first" to "firstZ", and none has a word
    // in the "zzz" range, so words[1] is 1 and words[2] is 0.
    search.splitSearchWords("", "first zzz");
    const Extent e = search.measure(db->db(), {});
    EXPECT_EQ(e.words[1], 1);
    EXPECT_EQ(e.words[2], 0);
    search.splitSearchWords("a", "");
    // "a" covers AB, ABC and ABCD, three tickers; within industry 1, Steel, only ABC remains.
    EXPECT_EQ(search.measure(db->db(), {}).ticker, 3);
    EXPECT_EQ(search.measure(db->db(), 1).ticker, 1);
}

// The completion's order is the database's: letters without regard to case,
// everything else by its code.
TEST_F(FinderSearchTest, IndustriesFollowTheDatabaseOrder)
{
    // Adds a name starting with an underscore, a lowercase twin of Banks, a name starting with É
    // and a second Steel, so the order has ties and non-ASCII text to settle.
    ASSERT_TRUE(execOn(path("Company.mdb"), {"INSERT INTO Industries (Industry) VALUES ('_Other')",
                                             "INSERT INTO Industries (Industry) VALUES ('banks')",
                                             "INSERT INTO Industries (Industry) VALUES ('\xc3\x89ire')",
                                             "INSERT INTO Industries (Industry) VALUES ('Steel')"}));
    IndustryList list;
    QSqlError error;
    ASSERT_TRUE(list.load(db->db(), &error));
    QStringList ours;
    for (const auto &i : list.industries())
        ours << QString("%1:%2").arg(i.name).arg(i.id);
    QSqlQuery q(db->db());
    // The list must match the engine's own order, with ties broken by id.
    ASSERT_TRUE(q.exec("SELECT Industry, id FROM Industries ORDER BY Industry, id"));
    QStringList engine;
    while (q.next())
        engine << QString("%1:%2").arg(q.value(0).toString()).arg(q.value(1).toLongLong());
    EXPECT_EQ(ours, engine);

    // firstAtOrAbove gives the first industry not below the typed text and lastBelow the last one
    // below it. "_Other" sorts before every letter, so the empty text finds it at or above and
    // nothing below. Lowercase é sorts after É, so "é" finds nothing at or above and Éire below.
    const struct {
        QString text;
        QString atOrAbove, below;
    } cases[] = {
        {"B", "Banks", "_Other"},      {"ba", "Banks", "_Other"},
        {"banks", "Banks", "_Other"},  {"re", "Regional Banks", "Paper Products"},
        {"st", "Steel", "Software"},   {"STEEL", "Steel", "Software"},
        {"t", "\xc3\x89ire", "Steel"}, {"\xc3\xa9", "", "\xc3\x89ire"},
        {"_", "_Other", ""},           {"", "_Other", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto above = list.firstAtOrAbove(c.text);
        const auto below = list.lastBelow(c.text);
        EXPECT_EQ(above ? above->name : QString(), c.atOrAbove);
        EXPECT_EQ(below ? below->name : QString(), c.below);
    }
}
