#include "LibraryStore.h"

#include "LibTransaction.h"
#include "clsCompany.h"
#include "clsLibMgr.h"
#include "clsWebResourceMgr.h"

#include <QSqlQuery>
#include <algorithm>

namespace LibraryStore
{

namespace
{

int tickerColumnSize()
{
    return theLibMgr ? theLibMgr->companyColumnSize(QStringLiteral("Ticker")) : -1;
}

// Equal as the library compares tickers: letter case aside in ASCII only.
bool sameTicker(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        const auto lower = [](char16_t ch) { return ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch; };
        if (lower(x) != lower(y))
            return false;
    }
    return true;
}

} // namespace

QString storedTicker(const QString &ticker)
{
    const int size = tickerColumnSize();
    const QString trimmed = ticker.trimmed();
    return size >= 0 ? trimmed.left(size) : trimmed;
}

bool holdsTicker(const QString &ticker)
{
    const int size = tickerColumnSize();
    return clsWebResourceMgr::isValidTicker(ticker) && (size < 0 || ticker.size() <= size);
}

qint64 getCompanyIDFromTicker(const QString &ticker, QSqlError *error)
{
    if (!theLibMgr)
        return -1;
    const QString key = storedTicker(ticker);
    QSqlQuery q(theLibMgr->theDatabase());
    if (!q.prepare(
            QStringLiteral("SELECT CompanyID FROM company WHERE Ticker = ? COLLATE NOCASE ORDER BY CompanyID")) ||
        (q.addBindValue(key), !q.exec())) {
        if (error)
            *error = q.lastError();
        return -1;
    }
    if (q.next())
        return q.value(0).toLongLong();

    // A damaged or hand-edited library may keep a ticker with blanks around
    // it: such a company opens with it trimmed, and must be found by it again,
    // or its next save would add it a second time. A row whose ticker is
    // longer than its column, or holds a control character, does not open,
    // but a retrieved company with what the library keeps of that ticker is
    // still matched to it and asks before it takes the row. Only such tickers
    // are looked at here: what the program writes was found above.
    QSqlQuery odd(theLibMgr->theDatabase());
    if (!odd.prepare(QStringLiteral("SELECT CompanyID, Ticker FROM company WHERE Ticker <> trim(Ticker) OR "
                                    "Ticker GLOB '*[^ -~]*' OR length(Ticker) > ? ORDER BY CompanyID")) ||
        (odd.addBindValue(std::max(tickerColumnSize(), 0)), !odd.exec())) {
        if (error)
            *error = odd.lastError();
        return -1;
    }
    while (odd.next())
        if (sameTicker(storedTicker(odd.value(1).toString()), key))
            return odd.value(0).toLongLong();
    return -1;
}

std::unique_ptr<clsCompany> getCompanyFromDBByID(qint64 id)
{
    auto company = std::make_unique<clsCompany>();
    if (!company->initByIDFromDB(id))
        return nullptr;
    return company;
}

std::unique_ptr<clsCompany> getCompanyFromDBByTicker(const QString &ticker)
{
    // -1 is no row: a row a damaged library holds under that number is not it.
    const qint64 id = getCompanyIDFromTicker(ticker);
    return id == -1 ? nullptr : getCompanyFromDBByID(id);
}

bool DeleteCompanyFromDBByID(qint64 id)
{
    if (!theLibMgr)
        return false;
    LibTransaction t(theLibMgr->theDatabase());
    if (!t.active())
        return false;
    for (const char *table : {"annualData", "quarterlyData", "ExtraData", "company"}) {
        QSqlQuery q(theLibMgr->theDatabase());
        if (!q.prepare(QStringLiteral("DELETE FROM %1 WHERE companyID = ?").arg(QLatin1String(table))))
            return false;
        q.addBindValue(id);
        if (!q.exec())
            return false;
    }
    return t.commit();
}

} // namespace LibraryStore
