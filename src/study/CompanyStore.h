#pragma once

#include <QString>
#include <cstdint>

class clsCompany;

// Where companies come from and go to beyond the study: the data service and
// the library database. The data source installs it (its web manager and its
// library do when they are made), so that the study links without the data
// source: clsCompany's fill, load and save members keep their names and
// forward here. Without one nothing is filled, loaded or saved.
class CompanyStore
{
public:
    virtual ~CompanyStore() = default;

    // Fills the company from the data service's record of the ticker.
    virtual bool loadXMLCompanyFromTicker(clsCompany &company, const QString &ticker) = 0;

    static CompanyStore *installed();
    static void install(CompanyStore *store);
};
