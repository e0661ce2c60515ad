#pragma once

#include "CompanyStore.h"

// The data source as the companies' store: a company filled from the data
// service's record. Installed by the web manager when it is made.
class DataSourceStore final : public CompanyStore
{
public:
    bool loadXMLCompanyFromTicker(clsCompany &company, const QString &ticker) override;

    static void install();
};
