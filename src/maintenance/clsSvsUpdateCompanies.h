#pragma once

#include "ServiceJob.h"

class MarkedCompanies;

// Brings the companies marked in the maintenance list up to date from the
// data service ("UpdateCompanies").
class clsSvsUpdateCompanies : public ServiceJob
{
    Q_OBJECT
  public:
    clsSvsUpdateCompanies();
    ~clsSvsUpdateCompanies() override;

    // `register` is a keyword in C++.
    void Register(MarkedCompanies *list) { m_list = list; }

    // The job's work, on its own: the list's marked rows from the top.
    static void updateMarked(MarkedCompanies &list, Service &job);

  protected:
    void body(Service &job) override;

  private:
    MarkedCompanies *m_list = nullptr;
};
