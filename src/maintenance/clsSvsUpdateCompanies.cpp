#include "clsSvsUpdateCompanies.h"

#include "frmMaintenance.h"

clsSvsUpdateCompanies::clsSvsUpdateCompanies() : ServiceJob(QStringLiteral("UpdateCompanies"))
{
}

clsSvsUpdateCompanies::~clsSvsUpdateCompanies() = default;

void clsSvsUpdateCompanies::body(Service &job)
{
    if (m_form)
        m_form->updateSelected(job);
}
