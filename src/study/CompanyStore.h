#pragma once

#include <QString>
#include <cstdint>

class QSqlRecord;
class clsCompany;

// Where companies come from and go to beyond the study: the data service and
// the library database. The start-up wiring installs the data source's, so
// that the study links without the data source: clsCompany's fill, load and
// save members keep their names and forward here. Without one nothing is
// filled, loaded or saved.
class CompanyStore
{
  public:
    virtual ~CompanyStore() = default;

    // Fills the company from the data service's record of the ticker.
    virtual bool loadXMLCompanyFromTicker(clsCompany &company, const QString &ticker) = 0;
    // Loads the saved company with this library id.
    virtual bool initByIDFromDB(clsCompany &company, qint64 id) = 0;
    // Saves the company in the library.
    virtual bool Save(clsCompany &company) = 0;
    // The company row's columns written into rs; 0, or the engine's number of
    // the first column that could not be written.
    virtual int32_t moveCompanyDataToRs(const clsCompany &company, QSqlRecord &rs) = 0;

    static CompanyStore *installed();
    static void install(CompanyStore *store);
};
