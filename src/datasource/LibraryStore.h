#pragma once

#include <QSqlError>
#include <QString>
#include <cstdint>
#include <memory>

class clsCompany;

// The companies facade's library members, on theLibMgr's database.
namespace LibraryStore
{

// The ticker as the library keeps it: without surrounding blanks, cut to
// its column.
QString storedTicker(const QString &ticker);
// A ticker by the program's rule that the library keeps as it stands.
bool holdsTicker(const QString &ticker);
// CompanyID of the saved company whose ticker equals what the library keeps
// of `ticker`, whatever the letter case; -1 when there is none. A query that
// failed also gives -1, with its error in *error.
qint64 getCompanyIDFromTicker(const QString &ticker, QSqlError *error = nullptr);
// A new company read from the library; nothing when the id has no row or the
// row cannot be read.
std::unique_ptr<clsCompany> getCompanyFromDBByID(qint64 id);
std::unique_ptr<clsCompany> getCompanyFromDBByTicker(const QString &ticker);
// Removes the company's rows from all four tables together, or none of them.
bool DeleteCompanyFromDBByID(qint64 id);

} // namespace LibraryStore
