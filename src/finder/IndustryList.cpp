/*
 * Loads industry names with their ids from the database and keeps them sorted by a case-folded
 * byte order, with ties broken by id. Both neighbour lookups search that sorted list by bisection,
 * so the list should change only through setIndustries, which sorts it again.
 */
#include "IndustryList.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>

namespace
{

// Lowers ASCII A to Z in the UTF-8 bytes only: bytes of multibyte characters are all 0x80 or
// above, so they never change, and "AB" and "ab" fold to the same bytes.
QByteArray folded(const QString &s)
{
    QByteArray bytes = s.toUtf8();
    for (char &c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return bytes;
}

} // namespace

int IndustryList::compare(const QString &a, const QString &b)
{
    // UTF-8 bytes compare as code points do, as the database compares them.
    const QByteArray x = folded(a);
    const QByteArray y = folded(b);
    return x < y ? -1 : y < x ? 1 : 0;
}

bool IndustryList::load(const QSqlDatabase &db, QSqlError *error)
{
    QList<Industry> read;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("Select Distinct Industry, id from industries"))) {
        if (error)
            *error = q.lastError();
        // A failed read empties the list, so entries from an earlier load never outlive the
        // failure.
        setIndustries({});
        return false;
    }
    while (q.next())
        read.append(Industry{q.value(0).toString(), q.value(1).toLongLong()});
    setIndustries(std::move(read));
    return true;
}

void IndustryList::setIndustries(QList<Industry> industries)
{
    m_industries = std::move(industries);
    // Names equal after folding, such as "Banks" and "BANKS", are ordered by id, so the order does
    // not depend on the order of the query's rows.
    std::stable_sort(m_industries.begin(), m_industries.end(), [](const Industry &a, const Industry &b) {
        const int c = compare(a.name, b.name);
        return c < 0 || (c == 0 && a.id < b.id);
    });
}

std::optional<IndustryList::Industry> IndustryList::firstAtOrAbove(const QString &text) const
{
    // Points at the first name not below the text; with names a and c and the text "b" it lands on
    // c, and lastBelow steps back from the same point to a.
    const auto it = std::partition_point(m_industries.cbegin(), m_industries.cend(),
                                         [&](const Industry &i) { return compare(i.name, text) < 0; });
    if (it == m_industries.cend())
        return std::nullopt;
    return *it;
}

std::optional<IndustryList::Industry> IndustryList::lastBelow(const QString &text) const
{
    const auto it = std::partition_point(m_industries.cbegin(), m_industries.cend(),
                                         [&](const Industry &i) { return compare(i.name, text) < 0; });
    if (it == m_industries.cbegin())
        return std::nullopt;
    return *(it - 1);
}
