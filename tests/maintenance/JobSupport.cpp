/*
 * Sets up and tears down the globals the job tests share. The constructor installs the event
 * registry; open() opens the library, installs it as theLibMgr and builds a bound facade. The
 * destructor drops the facade first, then clears each global only if it still points at this
 * object's member. addRow inserts a row directly and gives -1 when the insert fails; save gives -1
 * when the save fails, else the company's id looked up by ticker.
 */
#include "JobSupport.h"

#include "clsCompany.h"

#include <QSqlQuery>
#include <QTimer>

JobGlobals::JobGlobals()
{
    theEventMgr = &events;
}

JobGlobals::~JobGlobals()
{
    companies.reset();
    if (theLibMgr == &lib)
        theLibMgr = nullptr;
    lib.close();
    if (theEventMgr == &events)
        theEventMgr = nullptr;
}

bool JobGlobals::open()
{
    if (!lib.LibOpenInitialDBFromAppPath())
        return false;
    theLibMgr = &lib;
    companies = std::make_unique<clsCompanies>();
    companies->bind();
    return true;
}

qint64 JobGlobals::addRow(const QString &ticker, const QString &name, const QVariant &quality, const QVariant &hvr,
                          const QVariant &buyPrice, const QVariant &price)
{
    QSqlQuery q(lib.theDatabase());
    q.prepare(QStringLiteral("INSERT INTO company (Ticker, name, StudyDate, QualityIndex, hvr, buyPrice, "
                             "ciPECurrentPrice) VALUES (?, ?, 45000, ?, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(ticker), QVariant(name), quality, hvr, buyPrice, price})
        q.addBindValue(v);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toLongLong();
}

qint64 JobGlobals::save(clsCompany &company)
{
    if (!company.Save())
        return -1;
    return companies->getCompanyIDFromTicker(company.Ticker());
}

void later(QObject *context, std::function<void()> action)
{
    // A zero-delay timer runs the action on the next turn of the loop and is dropped if the
    // context goes first.
    QTimer::singleShot(0, context, std::move(action));
}
