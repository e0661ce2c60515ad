#include "clsSvsExportCompanies.h"

#include "frmMaintenance.h"

clsSvsExportCompanies::clsSvsExportCompanies() : ServiceJob(QStringLiteral("ExportCompanies"))
{
}

clsSvsExportCompanies::~clsSvsExportCompanies() = default;

void clsSvsExportCompanies::body(Service &job)
{
    if (m_form)
        m_form->exportSelected(job);
}
