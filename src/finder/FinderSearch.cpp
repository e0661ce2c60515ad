/*
 * Turns the ticker and name boxes into bound SQL. splitSearchWords stores up to four
 * blank-separated words, or the ticker when no name is given, and each of these becomes a prefix
 * range running from the value to the value followed by "Z". The two-argument build writes one
 * fixed join for each word count. measure counts the rows each condition meets, up to kWide, and
 * the three-argument build uses those counts to choose one of three forms: reading in sort-index
 * order, reordering the words rarest first and then using the plain build, or an IN-subquery form.
 * Every builder reads the state the last split left.
 */
#include "FinderSearch.h"

#include <QSqlQuery>
#include <algorithm>
#include <numeric>

namespace
{

// "Z" is appended for the upper bound of a prefix range, so "ab" searches from "ab" to "abZ".
const QLatin1String kZ("Z");

// Blanks only, as the split sees them: a name's words are what blanks separate.
QString blankTrimmed(const QString &s)
{
    // Only ' ' counts as a blank; tabs stay part of a word.
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && s.at(to - 1) == QLatin1Char(' '))
        --to;
    return s.mid(from, to - from);
}

QString wordCondition(int n)
{
    // Condition 1 tests the table itself, and condition n tests the alias LineWords_(n-1) that
    // build joins, so wordCondition(3) reads LineWords_2.Word.
    const QString p = n == 1 ? QStringLiteral("(LineWords.Word)") : QStringLiteral("(LineWords_%1.Word)").arg(n - 1);
    return QStringLiteral("((") + p + QStringLiteral(" >= ?) AND (") + p + QStringLiteral(" <= ? ))");
}

} // namespace

const QStringList &FinderSearch::sortFields()
{
    // fields.join is spliced into ORDER BY, so validSort keeps only these names.
    static const QStringList fields{QStringLiteral("Ticker"), QStringLiteral("Industry"), QStringLiteral("company"),
                                    QStringLiteral("Exchange")};
    return fields;
}

bool FinderSearch::isSortField(const QString &field)
{
    return sortFields().contains(field);
}

void FinderSearch::splitSearchWords(const QString &ticker, const QString &name)
{
    // Clearing the words makes word() return empty for the conditions this split does not write.
    m_wordCount = 0;
    m_words.fill(QString());
    QString rest = blankTrimmed(name);
    if (rest.isEmpty()) {
        m_ticker = ticker; // as typed: neither trimmed nor changed in case
        return;
    }
    m_ticker.reset();
    // The loop stops once three words are taken, so "a  b c d e" gives a, b, c and a fourth
    // condition "d e"; each step's blankTrimmed absorbs repeated blanks.
    for (qsizetype blank = rest.indexOf(QLatin1Char(' ')); blank >= 0 && m_wordCount <= 2;
         blank = rest.indexOf(QLatin1Char(' '))) {
        addWordCondition(rest.left(blank));
        rest = blankTrimmed(rest.mid(blank + 1));
    }
    // With four or more words this one holds the rest of the name, unused.
    addWordCondition(rest);
}

void FinderSearch::addWordCondition(const QString &word)
{
    ++m_wordCount;
    // The count is raised first, so the words land at indexes 1 to 4.
    m_words.at(static_cast<size_t>(m_wordCount)) = word;
}

QStringList FinderSearch::validSort(const QStringList &sortList) const
{
    QStringList fields;
    for (const QString &f : sortList)
        if (isSortField(f))
            fields << f;
    return fields;
}

FinderSearch::Extent FinderSearch::measure(const QSqlDatabase &db, std::optional<qint64> industryId) const
{
    const auto count = [&db](const QString &where, const QVariantList &values) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // The LIMIT inside the subquery caps each count at kWide, so a common word stops being
        // counted at 2000 rows; a failed prepare or exec counts 0.
        if (!q.prepare(QStringLiteral("SELECT count(*) FROM (SELECT 1 %1 LIMIT %2)").arg(where).arg(kWide)))
            return 0;
        for (const QVariant &v : values)
            q.addBindValue(v);
        return q.exec() && q.next() ? q.value(0).toInt() : 0;
    };
    Extent e;
    const int words = std::min(m_wordCount, 3);
    // The ticker range is counted only when there is no name; otherwise e.ticker stays 0.
    if (words == 0) {
        const QString ticker = m_ticker.value_or(QString());
        QVariantList values{ticker, ticker + kZ};
        if (industryId)
            values << *industryId;
        e.ticker = count(QStringLiteral("FROM Company WHERE (Ticker >= ?) AND (Ticker <= ?)") +
                             (industryId ? QStringLiteral(" AND (IndustryID = ?)") : QString()),
                         values);
    }
    for (int n = 1; n <= words; ++n)
        e.words.at(static_cast<size_t>(n)) =
            count(QStringLiteral("FROM LineWords WHERE (Word >= ?) AND (Word <= ?)"), {word(n), word(n) + kZ});
    return e;
}

FinderSearch::Query FinderSearch::build(std::optional<qint64> industryId, const QStringList &sortList,
                                        const Extent &extent) const
{
    const QStringList fields = validSort(sortList);
    const int words = std::min(m_wordCount, 3);
    const bool wide = words == 0 ? extent.ticker >= kWide : extent.words.at(1) >= kWide;
    // The ticker index serves a sort by ticker by itself.
    if (!fields.isEmpty() && fields.first() != QLatin1String("Ticker") && wide && words <= 1) {
        static const QString select = QStringLiteral("Select DISTINCT Ticker, Industries.Industry as Industry, "
                                                     "company, Exchange From ");
        // Read in the sort's order: industries by name, or companies by the
        // index on the first sort field; the conditions filter.
        const QString from =
            fields.first() == QLatin1String("Industry")
                ? QStringLiteral("Industries CROSS JOIN Company ON Company.IndustryID = Industries.ID")
                : QStringLiteral("Company CROSS JOIN Industries ON Company.IndustryID = Industries.ID");
        Query q;
        if (words == 0) {
            q.text = select + from + QStringLiteral(" WHERE (+Ticker >= ?) And (+Ticker <= ?) ");
            const QString ticker = m_ticker.value_or(QString());
            q.values << ticker << ticker + kZ;
        } else {
            q.text = select + from +
                     QStringLiteral(" WHERE +Company.CompanyID IN (SELECT LineID FROM LineWords WHERE "
                                    "(LineWords.Word >= ?) AND (LineWords.Word <= ?)) ");
            q.values << word(1) << word(1) + kZ;
        }
        if (industryId) {
            q.text += QStringLiteral(" and industries.id = ? ");
            q.values << *industryId;
        }
        q.text += QStringLiteral("Order By ") + fields.join(", ");
        return q;
    }
    // Narrow results, ticker-led sorts and single words take the plain form.
    if (words < 2)
        return build(industryId, sortList);
    // The word conditions are alike, joined on the company alone: the rarest
    // word drives the join.
    std::array<int, 3> order{};
    std::iota(order.begin(), order.end(), 1);
    // Sorts the first `words` indexes by extent, and ties keep the typed order. Extents 900, 40
    // and 2000 give the order 2, 1, 3.
    std::stable_sort(order.begin(), order.begin() + words, [&extent](int a, int b) {
        return extent.words.at(static_cast<size_t>(a)) < extent.words.at(static_cast<size_t>(b));
    });
    const auto extentOf = [&extent, &order](int n) { return extent.words.at(static_cast<size_t>(order.at(n))); };
    int others = 0;
    for (int n = 1; n < words; ++n)
        others += extentOf(n);
    // Rarest first is chosen when the rarest word meets at most a quarter of the others combined.
    // With 40 against 900 + 2000, 160 <= 2900 passes; with 500 against 1000, 2000 > 1000 and the
    // IN form is used instead.
    if (extentOf(0) * 4 <= others) {
        // Few companies to try: each looks its other words up.
        FinderSearch rarestFirst = *this;
        for (int n = 1; n <= words; ++n)
            rarestFirst.m_words.at(static_cast<size_t>(n)) = word(order.at(static_cast<size_t>(n - 1)));
        return rarestFirst.build(industryId, sortList);
    }
    // Many: the companies of each other word are gathered once, and looked
    // up there.
    Query q;
    q.text =
        QStringLiteral("Select DISTINCT Ticker, Industries.Industry as Industry, company, Exchange FROM LineWords "
                       "CROSS JOIN (Company INNER JOIN Industries ON Company.IndustryID = Industries.ID) ON "
                       "LineWords.LineID = Company.CompanyID WHERE ((LineWords.Word >= ?) AND (LineWords.Word <= ?))");
    // One IN subquery is written per remaining word; the values below bind in the same
    // rarest-first order, the outer range first.
    for (int n = 2; n <= words; ++n)
        q.text += QStringLiteral(" AND +LineWords.LineID IN (SELECT LineID FROM LineWords WHERE (Word >= ?) AND "
                                 "(Word <= ?))");
    for (int n = 1; n <= words; ++n) {
        const QString w = word(order.at(static_cast<size_t>(n - 1)));
        q.values << w << w + kZ;
    }
    if (industryId) {
        q.text += QStringLiteral(" and industries.id = ? ");
        q.values << *industryId;
    }
    if (!fields.isEmpty())
        q.text += QStringLiteral(" Order By ") + fields.join(", ");
    return q;
}

FinderSearch::Query FinderSearch::build(std::optional<qint64> industryId, const QStringList &sortList) const
{
    static const QString select = QStringLiteral("Select DISTINCT Ticker, Industries.Industry as Industry, "
                                                 "company, Exchange");
    // The word rows join before the company rows (CROSS JOIN fixes the order
    // and is an inner join all the same): the words narrow the companies
    // down before any company is read.
    static const QString firstWords =
        QStringLiteral("(LineWords CROSS JOIN LineWords AS LineWords_1 ON LineWords.LineID = LineWords_1.LineID)");
    static const QString companies =
        QStringLiteral(" CROSS JOIN (Company INNER JOIN Industries ON Company.IndustryID = Industries.ID) "
                       "ON LineWords.LineID = Company.CompanyID");

    const QStringList fields = validSort(sortList);
    const int words = std::min(m_wordCount, 3);
    const QString industry = industryId ? QStringLiteral(" and industries.id = ? ") : QString();
    const QString sort = fields.isEmpty() ? QString()
                                          : (words >= 2 ? QStringLiteral(" Order By ") : QStringLiteral("Order By ")) +
                                                fields.join(", ");

    Query q;
    if (words == 0) {
        // Here the industry placeholder stands before the ticker's in the text, so its value binds
        // first; in the word forms it comes last.
        q.text = select + QStringLiteral("  From Company, Industries WHERE Company.IndustryID = Industries.ID ") +
                 industry + QStringLiteral(" and (Ticker >= ?) And (Ticker <= ?) ") + sort;
        if (industryId)
            q.values << *industryId;
        const QString ticker = m_ticker.value_or(QString());
        q.values << ticker << ticker + kZ;
        return q;
    }

    // With one word, a plain comma join matches the company's word rows against wordCondition(1).
    if (words == 1) {
        q.text = select +
                 QStringLiteral(" From Company, Industries, Linewords  WHERE Company.IndustryID = "
                                "Industries.ID AND Company.companyid = linewords.lineid and (") +
                 wordCondition(1) + QStringLiteral(") ");
    } else if (words == 2) {
        q.text = select + QStringLiteral(" FROM ") + firstWords + companies + QStringLiteral(" WHERE ((") +
                 wordCondition(1) + QStringLiteral(" ) AND (") + wordCondition(2) + QStringLiteral("))");
    } else {
        // LineWords_2 joins on LineWords_1's company, so all three word rows belong to one
        // company.
        q.text = select + QStringLiteral(" FROM (") + firstWords +
                 QStringLiteral(" CROSS JOIN LineWords AS LineWords_2 ON LineWords_1.LineID = LineWords_2.LineID)") +
                 companies + QStringLiteral(" WHERE ((") + wordCondition(1) + QStringLiteral(" ) AND (") +
                 wordCondition(2) + QStringLiteral(" ) AND (") + wordCondition(3) + QStringLiteral("))");
    }
    // Industry and sort follow every word condition, so the values bind the words first and the
    // industry after them.
    q.text += industry + sort;
    for (int n = 1; n <= words; ++n)
        q.values << word(n) << word(n) + kZ;
    if (industryId)
        q.values << *industryId;
    return q;
}
