#include "FinderSearch.h"

#include <algorithm>

namespace
{

const QLatin1String kZ("Z");

// Blanks only, as the split sees them: a name's words are what blanks separate.
QString blankTrimmed(const QString &s)
{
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
    const QString p = n == 1 ? QStringLiteral("(LineWords.Word)") : QStringLiteral("(LineWords_%1.Word)").arg(n - 1);
    return QStringLiteral("((") + p + QStringLiteral(" >= ?) AND (") + p + QStringLiteral(" <= ? ))");
}

} // namespace

const QStringList &FinderSearch::sortFields()
{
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
    m_wordCount = 0;
    m_words.fill(QString());
    QString rest = blankTrimmed(name);
    if (rest.isEmpty()) {
        m_ticker = ticker; // as typed: neither trimmed nor changed in case
        return;
    }
    m_ticker.reset();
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
    m_words.at(static_cast<size_t>(m_wordCount)) = word;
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

    QStringList fields;
    for (const QString &f : sortList)
        if (isSortField(f))
            fields << f;
    const int words = std::min(m_wordCount, 3);
    const QString industry = industryId ? QStringLiteral(" and industries.id = ? ") : QString();
    const QString sort = fields.isEmpty() ? QString()
                                          : (words >= 2 ? QStringLiteral(" Order By ") : QStringLiteral("Order By ")) +
                                                fields.join(", ");

    Query q;
    if (words == 0) {
        q.text = select + QStringLiteral("  From Company, Industries WHERE Company.IndustryID = Industries.ID ") +
                 industry + QStringLiteral(" and (Ticker >= ?) And (Ticker <= ?) ") + sort;
        if (industryId)
            q.values << *industryId;
        const QString ticker = m_ticker.value_or(QString());
        q.values << ticker << ticker + kZ;
        return q;
    }

    if (words == 1) {
        q.text = select +
                 QStringLiteral(" From Company, Industries, Linewords  WHERE Company.IndustryID = "
                                "Industries.ID AND Company.companyid = linewords.lineid and (") +
                 wordCondition(1) + QStringLiteral(") ");
    } else if (words == 2) {
        q.text = select + QStringLiteral(" FROM ") + firstWords + companies + QStringLiteral(" WHERE ((") +
                 wordCondition(1) + QStringLiteral(" ) AND (") + wordCondition(2) + QStringLiteral("))");
    } else {
        q.text = select + QStringLiteral(" FROM (") + firstWords +
                 QStringLiteral(" CROSS JOIN LineWords AS LineWords_2 ON LineWords_1.LineID = LineWords_2.LineID)") +
                 companies + QStringLiteral(" WHERE ((") + wordCondition(1) + QStringLiteral(" ) AND (") +
                 wordCondition(2) + QStringLiteral(" ) AND (") + wordCondition(3) + QStringLiteral("))");
    }
    q.text += industry + sort;
    for (int n = 1; n <= words; ++n)
        q.values << word(n) << word(n) + kZ;
    if (industryId)
        q.values << *industryId;
    return q;
}
