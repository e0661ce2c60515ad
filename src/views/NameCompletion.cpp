#include "NameCompletion.h"

#include "AppPaths.h"
#include "CompanyDatabase.h"

#include <QFileInfo>
#include <QSqlQuery>

NameCompletion::NameCompletion(QString path)
    : m_path(path.isEmpty() ? AppPaths::file(QStringLiteral("Company.mdb")) : std::move(path))
{
}

NameCompletion::~NameCompletion() = default;

bool NameCompletion::isOpen() const
{
    return m_db && m_db->isOpen();
}

void NameCompletion::close()
{
    m_db.reset();
}

bool NameCompletion::open()
{
    // The finder's update closes every connection before it replaces the
    // file; the next completion opens the new one.
    if (isOpen())
        return true;
    m_db.reset();
    if (!QFileInfo::exists(m_path))
        return false;
    m_db = CompanyDatabase::open(m_path, nullptr, CompanyDatabase::Access::ReadOnly);
    return m_db != nullptr;
}

std::optional<NameCompletion::Match> NameCompletion::complete(const QString &typed)
{
    if (typed.isEmpty() || !open())
        return std::nullopt;
    QSqlQuery q(m_db->db());
    q.setForwardOnly(true);
    // The text is bound as typed; only the first name in order counts, and
    // the comparison ignores letter case as the names' column does.
    if (!q.prepare(QStringLiteral("SELECT Ticker, company FROM Company WHERE company >= ? COLLATE NOCASE "
                                  "ORDER BY company COLLATE NOCASE LIMIT 1")))
        return std::nullopt;
    q.addBindValue(typed);
    if (!q.exec() || !q.next())
        return std::nullopt;
    Match m{q.value(0).toString(), q.value(1).toString()};
    if (m.name.left(typed.size()).toUpper() != typed.toUpper())
        return std::nullopt;
    return m;
}
