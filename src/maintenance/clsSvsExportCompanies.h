#pragma once

#include "ServiceJob.h"

class MarkedCompanies;

// Writes the companies marked in the maintenance list to QNOut.txt
// ("ExportCompanies").
class clsSvsExportCompanies : public ServiceJob
{
    Q_OBJECT
  public:
    clsSvsExportCompanies();
    ~clsSvsExportCompanies() override;

    // `register` is a keyword in C++.
    void Register(MarkedCompanies *list) { m_list = list; }

    // The job's work, on its own: the list's marked rows from the top.
    static void exportMarked(MarkedCompanies &list, Service &job);

  protected:
    void body(Service &job) override;

  private:
    MarkedCompanies *m_list = nullptr;
};
