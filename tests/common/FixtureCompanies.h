#pragma once

// Small companies for the study, worksheet and library tests: every figure
// given in one table, written through the record's own setters.

#include "VbDate.h"
#include "clsCompany.h"

#include <QString>
#include <array>
#include <cmath>
#include <optional>

struct FixtureCompany {
    using Year = std::array<std::optional<double>, 10>;   // items 0..9
    using Quarter = std::array<std::optional<double>, 2>; // sales, EPS

    QString name;
    QString ticker;
    double lastFiscalYearEndDate = 0;
    double lastQuarterEndDate = 0;
    double studyDate = 0;
    double dataDate = 0;
    Variant analystEst = Variant::null();
    QString url, exchange, industry, reference;
    // The description's numbers in the order of companyDescriptionNumbers
    // (PreferredStock ... CurrentDiv); Empty until given.
    std::array<Variant, companyDescriptionNumbers.size()> capitalization{};
    // Written as judgments when given.
    std::optional<double> currentPrice, currentPriceDate;
    std::array<Year, 10> annual{};      // year 1 (oldest) first
    std::array<Quarter, 8> quarterly{}; // quarter 1 (oldest) first

    // Identity, dates, price and every figure (absent ones written as Null,
    // as an import does). Growth rates are left for the caller.
    void fill(clsCompany &c) const
    {
        c.setName(name);
        c.setTicker(ticker);
        c.setURL(url);
        c.Exchange = exchange;
        c.Industry = industry;
        c.Reference = reference;
        for (std::size_t i = 0; i < capitalization.size(); ++i)
            c.*companyDescriptionNumbers[i].field = capitalization[i];
        if (currentPrice)
            c.setCurrentPrice(Variant(*currentPrice));
        if (currentPriceDate)
            c.setCurrentPriceDate(Variant::date(*currentPriceDate));
        c.setLastFiscalYearEndDate(lastFiscalYearEndDate);
        c.setLastQuarterEndDate(lastQuarterEndDate);
        c.setStudyDate(studyDate);
        c.setDataDate(dataDate);
        c.setAnalystEst(analystEst);
        for (int16_t y = 1; y <= 10; ++y)
            for (int32_t i = 0; i <= 9; ++i)
                c.setAnnualData(y, i, Variant(annual[y - 1][i]));
        for (int16_t q = 1; q <= 8; ++q)
            for (int32_t i = 1; i <= 2; ++i)
                c.setQuarterlyData(q, i, Variant(quarterly[q - 1][i - 1]));
    }
    // As a load leaves it: filled, growth rates computed.
    void fillAsLoaded(clsCompany &c) const
    {
        fill(c);
        c.CalcGrowthRates();
    }
};

// Counts the four events of a company and keeps the arguments of the last
// figure events.
struct CompanyEvents {
    explicit CompanyEvents(clsCompany &c)
    {
        QObject::connect(&c, &clsCompany::annualDataChanged, [this](int16_t y, int32_t i, Variant v) {
            ++annual;
            lastYear = y;
            lastItem = i;
            lastValue = v;
        });
        QObject::connect(&c, &clsCompany::quarterlyDataChanged, [this](int16_t q, int32_t i, Variant v) {
            ++quarterly;
            lastYear = q;
            lastItem = i;
            lastValue = v;
        });
        QObject::connect(&c, &clsCompany::dataChanged, [this] { ++data; });
        QObject::connect(&c, &clsCompany::JudgmentChanged, [this] { ++judgment; });
    }
    int total() const { return annual + quarterly + data + judgment; }
    void clear() { annual = quarterly = data = judgment = 0; }
    // The connections hold this object's address.
    CompanyEvents(const CompanyEvents &) = delete;
    CompanyEvents &operator=(const CompanyEvents &) = delete;

    int annual = 0, quarterly = 0, data = 0, judgment = 0;
    int16_t lastYear = 0;
    int32_t lastItem = 0;
    Variant lastValue;
};

namespace Fixtures
{

inline double date(int y, int m, int d)
{
    return *Vb::dateSerial(y, m, d);
}

// Ten years with a loss in year 2 (P/E "NMF") and no sales in year 5; fiscal
// years 1995..2004 (year ends 30 Dec 2005 as the import dates it), latest
// quarter ending September 2006, analysts' estimate 9 %, price 52.40.
//   year: sales, EPS, net profit, tax %, book, high, low, dividend, shares
inline FixtureCompany sample()
{
    const std::optional<double> none;
    FixtureCompany f;
    f.name = QStringLiteral("Sample Industries");
    f.ticker = QStringLiteral("SMPL");
    f.lastFiscalYearEndDate = date(2005, 12, 30);
    f.lastQuarterEndDate = date(2006, 9, 30);
    f.studyDate = date(2006, 11, 15);
    f.dataDate = date(2006, 11, 10);
    f.analystEst = Variant(9.0);
    f.exchange = QStringLiteral("NYSE");
    f.industry = QStringLiteral("Machinery");
    f.reference = QStringLiteral("Sample data, not a real company");
    f.capitalization = {Variant(0.0), Variant(8.9),  Variant(4.5),  Variant(61.2), Variant(35.0),
                        Variant(8.8), Variant(58.0), Variant(41.5), Variant(0.44)};
    f.currentPrice = 52.40;
    f.currentPriceDate = date(2006, 11, 14);
    const double rows[10][9] = {
        {100, 1.00, 8, 40, 5.00, 20, 10, 0.2, 8},          {110, -0.50, -4, 40, 4.60, 18, 9, 0.2, 8},
        {121, 1.20, 9.6, 35, 5.50, 24, 12, 0.25, 8},       {133.1, 1.40, 11.2, 35, 6.40, 30, 15, 0.25, 8.1},
        {NAN, 1.55, 12.4, 35, 7.40, 31, 16, 0.3, 8.2},     {161.05, 1.75, 14, 36, 8.50, 35, 17.5, 0.3, 8.3},
        {177.16, 2.00, 16, 36, 9.70, 40, 20, 0.35, 8.4},   {194.87, 2.25, 18, 37, 11.00, 45, 22, 0.35, 8.5},
        {214.36, 2.50, 20, 37, 12.40, 50, 25.3, 0.4, 8.6}, {235.79, 2.80, 22.4, 38, 14.00, 56, 28.1, 0.4, 8.7},
    };
    for (int y = 0; y < 10; ++y) {
        f.annual[y][0] = none;
        for (int i = 1; i <= 9; ++i)
            f.annual[y][i] = std::isnan(rows[y][i - 1]) ? none : std::optional<double>(rows[y][i - 1]);
    }
    const double quarters[8][2] = {{50, 0.55}, {52, 0.60}, {54, 0.62}, {56, 0.63},
                                   {55, 0.65}, {57, 0.68}, {60, 0.70}, {63, 0.77}};
    for (int q = 0; q < 8; ++q)
        f.quarterly[q] = {quarters[q][0], quarters[q][1]};
    return f;
}

// Sales and EPS growing exactly `salesGrowth` and `epsGrowth` percent a year
// from 100 and 1.00, every figure present; quarters flat.
inline FixtureCompany steadyGrowth(double salesGrowth, double epsGrowth)
{
    FixtureCompany f;
    f.name = QStringLiteral("Steady Growth Corp");
    f.ticker = QStringLiteral("STDY");
    f.lastFiscalYearEndDate = date(2005, 12, 30);
    f.lastQuarterEndDate = date(2005, 12, 31);
    for (int y = 0; y < 10; ++y) {
        const double sales = 100 * std::pow(1 + salesGrowth / 100, y);
        const double eps = 1.00 * std::pow(1 + epsGrowth / 100, y);
        f.annual[y] = {std::nullopt, sales, eps, sales * 0.06, 35, eps * 5, eps * 20, eps * 12, eps * 0.3, 10};
    }
    for (int q = 0; q < 8; ++q)
        f.quarterly[q] = {25.0, 0.25};
    return f;
}

} // namespace Fixtures
