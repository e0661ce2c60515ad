#pragma once

#include "CompanyDescription.h"
#include "Variant.h"
#include "clsFinRec.h"

#include <QString>
#include <array>
#include <optional>

// The data service's company record, parsed. parse() is a pure function of
// the text (no messages, no network), so that it can be fuzzed; loadCVL adds
// the message for a text that is no record and the price request.
class clsXMLCompany : public CompanyDescription
{
  public:
    static constexpr int kYears = 10;
    static constexpr int kQuarters = 8;

    static std::optional<clsXMLCompany> parse(const QString &cvlData);

    // True when parsed; False after "File appears to be in an invalid format.".
    bool loadCVL(const QString &cvlData);
    // The quote for Ticker, unless [Data] UseLocal is set.
    void setCurrentPrice();

    double lastFiscalYearEndDate() const;
    double lastQuarterEndDate() const;
    // Item 1 sales .. 9 shares; empty or 0 reads as Null.
    Variant annualData(int year, int item) const;
    // Item 1 sales, 2 eps; empty or 0 reads as Null.
    Variant quarterlyData(int quarter, int item) const;

    QString Ticker;
    QString name;
    QString companyURL;
    double DataDate = 0.0;
    Variant AnalystEst;
    double CurrentPriceDate = 0.0;
    std::optional<float> CurrentPrice;

    std::array<clsFinRec, kYears> annual;
    std::array<clsFinRec, kQuarters> quarterly;
};
