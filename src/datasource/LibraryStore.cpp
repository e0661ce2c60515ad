#include "LibraryStore.h"

#include "LibTransaction.h"
#include "clsCompany.h"
#include "clsLibMgr.h"
#include "clsWebResourceMgr.h"

#include <QSqlQuery>

namespace LibraryStore
{

namespace
{

int tickerColumnSize()
{
    return theLibMgr ? theLibMgr->companyColumnSize(QStringLiteral("Ticker")) : -1;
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
    QSqlQuery q(theLibMgr->theDatabase());
    if (!q.prepare(
            QStringLiteral("SELECT CompanyID FROM company WHERE Ticker = ? COLLATE NOCASE ORDER BY CompanyID")) ||
        (q.addBindValue(storedTicker(ticker)), !q.exec())) {
        if (error)
            *error = q.lastError();
        return -1;
    }
    return q.next() ? q.value(0).toLongLong() : -1;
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
    return getCompanyFromDBByID(getCompanyIDFromTicker(ticker));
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
