#pragma once

#include "CompanyStore.h"

// The data source as the companies' store: a company filled from the data
// service's record, loaded from and saved to the library. The start-up
// wiring installs it once; a test or a helper program holds an Installed.
class DataSourceStore final : public CompanyStore
{
  public:
    bool loadXMLCompanyFromTicker(clsCompany &company, const QString &ticker) override;
    bool initByIDFromDB(clsCompany &company, qint64 id) override;
    bool Save(clsCompany &company) override;
    int32_t moveCompanyDataToRs(const clsCompany &company, QSqlRecord &rs) override;

    static void install();

    // The store installed for as long as it lives; the one installed before
    // comes back when it goes.
    class Installed
    {
      public:
        Installed();
        ~Installed();
        Installed(const Installed &) = delete;
        Installed &operator=(const Installed &) = delete;

      private:
        CompanyStore *m_previous;
    };

  private:
    // True when the library holds no company with the ticker; else the
    // user's answer to the overwrite question.
    static bool okToOverwrite(const clsCompany &company, const QString &ticker);
    static bool promptOverwrite(const QString &name);
};
