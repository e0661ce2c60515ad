/*
 * Runs the "UpdateCompanies" job: it walks the list's rows from the top, updates each marked
 * company through the companies facade, tells the list, and checks for a cancel after each row.
 */
#include "clsSvsUpdateCompanies.h"

#include "MarkedCompanies.h"
#include "clsCompanies.h"

clsSvsUpdateCompanies::clsSvsUpdateCompanies() : ServiceJob(QStringLiteral("UpdateCompanies"))
{
}

clsSvsUpdateCompanies::~clsSvsUpdateCompanies() = default;

void clsSvsUpdateCompanies::body(Service &job)
{
    if (m_list)
        updateMarked(*m_list, job);
}

void clsSvsUpdateCompanies::updateMarked(MarkedCompanies &list, Service &job)
{
    for (int32_t row = 0; row < list.rowCount(); ++row) {
        if (!list.takeUpRow(row))
            continue;
        job.setStatusText(QStringLiteral("Updating: \r\n") + list.companyName(row));
        // A failed update leaves the row marked, so a later run takes it up again.
        if (theCompanies && theCompanies->UpdateCompanyFromDBByID(list.companyId(row)))
            list.rowUpdated(row);
        if (job.canceled())
            break;
    }
}
