#pragma once

#include "ServiceJob.h"
#include "frmMaintenance.h"

#include <QPointer>

class frmMaintenance;

// Writes the companies marked in the maintenance list to QNOut.txt
// ("ExportCompanies").
class clsSvsExportCompanies : public ServiceJob
{
    Q_OBJECT
  public:
    clsSvsExportCompanies();
    ~clsSvsExportCompanies() override;

    // `register` is a keyword in C++.
    void Register(frmMaintenance *form) { m_form = form; }

  protected:
    void body(Service &job) override;

  private:
    QPointer<frmMaintenance> m_form;
};
