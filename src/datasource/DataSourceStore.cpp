/*
 * Fills a company from the data service's record for a ticker and installs one process-wide
 * DataSourceStore as the CompanyStore. Installed puts the store in place for its lifetime and
 * restores the previously installed one when destroyed.
 */
#include "DataSourceStore.h"

#include "StudyItems.h"
#include "VbDate.h"
#include "clsCompany.h"
#include "clsWebResourceMgr.h"
#include "clsXMLCompany.h"

#include <exception>

void DataSourceStore::install()
{
    // A single static instance lives for the whole process, so the pointer handed to CompanyStore
    // stays valid.
    static DataSourceStore store;
    CompanyStore::install(&store);
}

DataSourceStore::Installed::Installed() : m_previous(CompanyStore::installed())
{
    install();
}

DataSourceStore::Installed::~Installed()
{
    CompanyStore::install(m_previous);
}

bool DataSourceStore::loadXMLCompanyFromTicker(clsCompany &c, const QString &ticker)
{
    // Returns false with the company untouched when there is no resource manager, the text is
    // empty, or the record does not parse.
    if (!theWebResourceMgr)
        return false;
    const QString text = theWebResourceMgr->getCompanyDataStreamFromTicker(ticker);
    if (text.isEmpty())
        return false;
    clsXMLCompany record;
    if (!record.loadCVL(text))
        return false;

    // A throw partway through leaves the company partly filled and returns false.
    try {
        c.setName(record.name);
        c.setTicker(record.Ticker);
        c.setURL(record.companyURL);
        c.setAnalystEst(record.AnalystEst);
        c.setDescription(record);
        c.setLastFiscalYearEndDate(record.lastFiscalYearEndDate());
        c.setLastQuarterEndDate(record.lastQuarterEndDate());
        c.setDataDate(record.DataDate);
        // Without a price in the record, the current price and its date keep their earlier values.
        if (record.CurrentPrice) {
            c.setCurrentPrice(Variant(*record.CurrentPrice));
            c.setCurrentPriceDate(Variant::date(record.CurrentPriceDate));
        }
        c.setStudyDate(Vb::today());
        for (int16_t year = 1; year <= clsCompany::Years; ++year)
            for (int32_t item = AnnualItem::Unused; item <= AnnualItem::LastStored; ++item)
                c.setAnnualData(year, item, record.annualData(year, item));
        for (int16_t quarter = 1; quarter <= clsCompany::Quarters; ++quarter)
            for (int32_t item = QuarterlyItem::Sales; item <= QuarterlyItem::EPS; ++item)
                c.setQuarterlyData(quarter, item, record.quarterlyData(quarter, item));
        // Growth rates are computed only after all figures are in place, and the business model
        // choice is taken from that computed company.
        c.CalcGrowthRates();
        c.setUseBusinessModel(clsCompany::calcBusinessModel(c));
    } catch (const std::exception &) {
        return false;
    }
    return true;
}
