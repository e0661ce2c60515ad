// The company record's members that fill it from the data service.
#include "clsCompany.h"
#include "clsWebResourceMgr.h"
#include "clsXMLCompany.h"

#include "StudyItems.h"
#include "VbDate.h"

#include <exception>

// Fetches the record text, parses it and copies it into this company. It gives false when there is
// no web resource manager, the text is empty, parsing fails or a setter throws; fields set before
// a throw keep their new values.
bool clsCompany::loadXMLCompanyFromTicker(const QString &ticker)
{
    if (!theWebResourceMgr)
        return false;
    const QString text = theWebResourceMgr->getCompanyDataStreamFromTicker(ticker);
    if (text.isEmpty())
        return false;
    clsXMLCompany record;
    if (!record.loadCVL(text))
        return false;

    try {
        setName(record.name);
        setTicker(record.Ticker);
        setURL(record.companyURL);
        setAnalystEst(record.AnalystEst);
        setDescription(record);
        setLastFiscalYearEndDate(record.lastFiscalYearEndDate());
        setLastQuarterEndDate(record.lastQuarterEndDate());
        setDataDate(record.DataDate);
        // Without a price in the record, the company keeps its current price and price date.
        if (record.CurrentPrice) {
            setCurrentPrice(Variant(*record.CurrentPrice));
            setCurrentPriceDate(Variant::date(record.CurrentPriceDate));
        }
        setStudyDate(Vb::today());
        for (int16_t year = 1; year <= Years; ++year)
            for (int32_t item = AnnualItem::Unused; item <= AnnualItem::LastStored; ++item)
                setAnnualData(year, item, record.annualData(year, item));
        for (int16_t quarter = 1; quarter <= Quarters; ++quarter)
            for (int32_t item = QuarterlyItem::Sales; item <= QuarterlyItem::EPS; ++item)
                setQuarterlyData(quarter, item, record.quarterlyData(quarter, item));
        // Growth rates and the business-model choice are computed only after all years and
        // quarters are in.
        CalcGrowthRates();
        setUseBusinessModel(calcBusinessModel(*this));
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

bool clsCompany::initByTickerFromWeb(const QString &ticker)
{
    if (!loadXMLCompanyFromTicker(ticker))
        return false;
    // The business-model choice made by the load is kept across resetJudgment.
    const bool model = useBusinessModel();
    resetJudgment();
    setUseBusinessModel(model);
    emit dataChanged();
    newFromWeb = true;
    return true;
}

bool clsCompany::updateFromWeb()
{
    const bool result = loadXMLCompanyFromTicker(Ticker());
    // dataChanged is emitted even on failure, as a load that failed midway may already have
    // changed fields.
    emit dataChanged();
    return result;
}
