#pragma once

#include "ServiceJob.h"
#include "frmMaintenance.h"

#include <QPointer>

class frmMaintenance;

// Brings the companies marked in the maintenance list up to date from the
// data service ("UpdateCompanies").
class clsSvsUpdateCompanies : public ServiceJob
{
    Q_OBJECT
  public:
    clsSvsUpdateCompanies();
    ~clsSvsUpdateCompanies() override;

    // `register` is a keyword in C++.
    void Register(frmMaintenance *form) { m_form = form; }

  protected:
    void body(Service &job) override;

  private:
    QPointer<frmMaintenance> m_form;
};
