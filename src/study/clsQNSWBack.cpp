// The back half of the study: price-earnings history, default forecast
// ratios, forecast prices, risk and reward, buy price, and the write-back of
// the stored results into the company.
#include "clsQNSW.h"

#include "Module1.h"
#include "StudyItems.h"
#include "VbMath.h"
#include "clsCompany.h"
#include "studyCalc.h"

#include <algorithm>
#include <vector>

using namespace studyCalc;
using namespace AnnualItem;

namespace
{

// A high or low P/E counts only in a year with EPS and that price,
// both present and above 0.
bool hasPE(const clsCompany &c, int16_t year, int32_t peItem)
{
    return c.NotNullAnnualData(year, EPS) && c.NotNullAnnualData(year, peItem);
}

Variant meanOf(double sum, int count)
{
    if (count == 0)
        return Variant::null();
    return Vb::round(sum / count, 1);
}

// Sets one highest and one lowest value aside while more than two remain.
Variant trimmedMedian(std::vector<double> values)
{
    if (values.empty())
        return Variant::null();
    std::sort(values.begin(), values.end());
    std::size_t lo = 0;
    std::size_t hi = values.size();
    while (hi - lo > 2) {
        ++lo;
        --hi;
    }
    double sum = 0;
    for (std::size_t i = lo; i < hi; ++i)
        sum += values[i];
    return Vb::round(sum / static_cast<double>(hi - lo), 1);
}

} // namespace

bool clsQNSW::anyPEOutlierSet() const
{
    const clsCompany &c = *m_company;
    for (int16_t year = 1; year <= 10; ++year) {
        if ((hasPE(c, year, HighPE) && c.Outlier(year, OutlierMark::UserHighPE)) ||
            (hasPE(c, year, LowPE) && c.Outlier(year, OutlierMark::UserLowPE)))
            return true;
    }
    return false;
}

void clsQNSW::calcMedianPEs(Variant &high, Variant &low) const
{
    const clsCompany &c = *m_company;
    std::vector<double> highs;
    std::vector<double> lows;
    for (int16_t year = 1; year <= 10; ++year) {
        if (hasPE(c, year, HighPE))
            if (const auto v = number(c.annualData(year, HighPE)))
                highs.push_back(*v);
        if (hasPE(c, year, LowPE))
            if (const auto v = number(c.annualData(year, LowPE)))
                lows.push_back(*v);
    }
    high = trimmedMedian(std::move(highs));
    low = trimmedMedian(std::move(lows));
}

// Marks the upper half of a P/E series: count times the highest value not
// yet marked. A year takes over only with a greater value, so when no value
// is above 0 nothing is marked.
void clsQNSW::markUpperHalf(int32_t peItem, int32_t mark, int count)
{
    clsCompany &c = *m_company;
    for (int16_t year = 1; year <= 10; ++year)
        c.setOutlier(year, mark, 0);
    for (int n = 0; n < count; ++n) {
        float highest = 0;
        int16_t kept = 0;
        for (int16_t year = 1; year <= 10; ++year) {
            if (!hasPE(c, year, peItem) || c.Outlier(year, mark))
                continue;
            const auto v = number(c.annualData(year, peItem));
            if (v && *v > highest) {
                highest = static_cast<float>(*v);
                kept = year;
            }
        }
        if (kept == 0)
            break;
        c.setOutlier(kept, mark, OutlierMark::Marked);
    }
}

// Mean of the unmarked values, summed and divided in single precision.
double clsQNSW::defaultForecastPE(int32_t peItem, int32_t mark) const
{
    const clsCompany &c = *m_company;
    float sum = 0;
    int count = 0;
    for (int16_t year = 1; year <= 10; ++year) {
        if (!hasPE(c, year, peItem) || c.Outlier(year, mark))
            continue;
        if (const auto v = number(c.annualData(year, peItem))) {
            sum = static_cast<float>(sum + *v);
            ++count;
        }
    }
    if (count == 0)
        return 0;
    return Vb::round(sum / static_cast<float>(count), 1);
}

void clsQNSW::calcBack()
{
    if (!m_company)
        return;
    clsCompany &c = *m_company;
    const Variant priceValue = c.CurrentPrice();

    // P/E history: means without the user's outlier years, medians of all.
    double highSum = 0, lowSum = 0, fiveSum = 0;
    int highCount = 0, lowCount = 0, fiveCount = 0;
    int presentHigh = 0, presentLow = 0;
    for (int16_t year = 1; year <= 10; ++year) {
        if (!c.NotNullAnnualData(year, EPS))
            continue;
        if (c.NotNullAnnualData(year, HighPE)) {
            ++presentHigh;
            const double v = c.annualData(year, HighPE).toDouble();
            if (!c.Outlier(year, OutlierMark::UserHighPE)) {
                highSum += v;
                ++highCount;
                if (year >= 6) {
                    fiveSum += v;
                    ++fiveCount;
                }
            }
        }
        if (c.NotNullAnnualData(year, LowPE)) {
            ++presentLow;
            if (!c.Outlier(year, OutlierMark::UserLowPE)) {
                lowSum += c.annualData(year, LowPE).toDouble();
                ++lowCount;
            }
        }
    }
    meanHighPE = meanOf(highSum, highCount);
    meanLowPE = meanOf(lowSum, lowCount);
    PEAvg5HighPe = meanOf(fiveSum, fiveCount);
    calcMedianPEs(medianHighPE, medianLowPE);
    if (anyPEOutlierSet()) {
        AvgHighPe = meanHighPE;
        AvgLowPe = meanLowPE;
    } else {
        AvgHighPe = medianHighPE;
        AvgLowPe = medianLowPE;
    }
    const auto avgHigh = number(AvgHighPe);
    const auto avgLow = number(AvgLowPe);
    SigPe = avgHigh && avgLow ? Variant(Vb::round((*avgHigh + *avgLow) / 2, 1)) : Variant::null();

    ttmEPS = c.TTM(2, QuarterlyItem::EPS);
    const auto price = number(priceValue);
    if (price && ttmEPS != 0)
        CurrentPE = Vb::round(*price / ttmEPS, 1);
    else
        CurrentPE = Variant::null();
    const auto sig = number(SigPe);
    const auto pe = number(CurrentPE);
    if (sig && *sig != 0 && pe)
        relativeValue = Vb::round(*pe / *sig * 100, 0);
    else
        relativeValue = Variant::null();

    // The program's own marks on the upper half of each series, and the
    // default forecast ratios from the rest, capped at a high of 30.
    markUpperHalf(HighPE, OutlierMark::AutoHighPE, presentHigh / 2);
    markUpperHalf(LowPE, OutlierMark::AutoLowPE, presentLow / 2);
    double defaultHigh = defaultForecastPE(HighPE, OutlierMark::AutoHighPE);
    double defaultLow = defaultForecastPE(LowPE, OutlierMark::AutoLowPE);
    if (defaultHigh > 30) {
        defaultLow = 30 / defaultHigh * defaultLow;
        defaultHigh = 30;
    }
    c.setPeFcstHighPE(defaultHigh);
    c.setPeFcstLowPE(defaultLow);
    keep(forecastLowPE, number(c.forcastLowPe()));
    keep(forecastHighPE, number(c.forcastHighPe()));
    avgForecastPE = Vb::round((forecastHighPE + forecastLowPE) / 2, 1);

    // Without a price the price figures stay as they were.
    if (!price)
        return;
    const double p = *price;

    keep(latestDividend, number(c.annualData(10, Dividend)));
    if (p > 0)
        keep(currentYield, checked(Vb::round(latestDividend / p * 100, 1)));
    else
        currentYield = Variant::null();
    const auto yield = number(currentYield);

    forecastEPS = c.useBusinessModel() ? fcst5YrBMEPS : fcst5YrEPS;
    keep(forecastHighPrice, checked(Vb::round(forecastHighPE * forecastEPS, 2)));
    keep(avgForecastPrice, checked(Vb::round(avgForecastPE * forecastEPS, 2)));
    forecastYears = 5;
    const double perYear = 1.0f / forecastYears;

    const auto appreciation = [&](double target) -> std::optional<double> {
        const auto ratio = quotient(target, p);
        if (!ratio)
            return std::nullopt;
        const auto grown = power(*ratio, perYear);
        if (!grown)
            return std::nullopt;
        return checked(Vb::round((*grown - 1) * 100, 1));
    };
    keep(appreciationAtHigh, appreciation(forecastHighPrice));
    keep(appreciationAtAvg, appreciation(avgForecastPrice));
    if (yield) {
        totalReturnAtHigh = appreciationAtHigh + *yield;
        totalReturnAtAvg = appreciationAtAvg + *yield;
    }

    // Present EPS: year 10 grown by the quarters elapsed, unless the last
    // four quarters earned less.
    double grownEPS = 0;
    const auto e10 = number(c.annualData(10, EPS));
    const auto epsGrowth = number(c.estimateEPSGrowthRate());
    bool presentKnown = true;
    if (e10 && epsGrowth) {
        const auto f = power(1 + *epsGrowth / 100, c.lastQuarterNumber() * 0.25);
        if (f)
            grownEPS = Vb::round(*e10 * *f, 2);
        else
            presentKnown = false;
    }
    if (presentKnown)
        presentEPS = grownEPS < ttmEPS ? grownEPS : ttmEPS;
    keep(lowPriceByPE, checked(Vb::round(forecastLowPE * presentEPS, 2)));

    // A recalculation never downloads: the rate comes from the settings or
    // from what this run already knows; without one the step is skipped.
    if (const auto rate = Module1::getCompBondRate())
        bondYieldFloor = static_cast<double>(*rate) - 1;
    if (bondYieldFloor != 0 && yield)
        keep(dividendSupportPrice, checked(Vb::round(p * *yield / bondYieldFloor, 2)));
    if (yield && *yield > bondYieldFloor)
        dividendSupportPrice = p;
    forecastLowPrice = lowPriceByPE > dividendSupportPrice ? lowPriceByPE : dividendSupportPrice;

    keep(downside, checked(Vb::round(p - forecastLowPrice, 2)));
    keep(priceRange, checked(Vb::round(forecastHighPrice - forecastLowPrice, 2)));
    if (priceRange != 0)
        keep(riskIndex, checked(Vb::round(downside / priceRange * 100, 1)));

    // Buy price: the lower of the price that returns 14.9 % a year with the
    // yield, and the low price plus a quarter of the range.
    if (yield) {
        if (const auto f = power(1 + (14.9 - *yield) / 100, -forecastYears))
            keep(returnTargetPrice, checked(Vb::round(forecastHighPrice * *f, 2)));
    }
    keep(riskTargetPrice, checked(Vb::round((forecastHighPrice + 3 * forecastLowPrice) / 4, 2)));
    buyPrice = riskTargetPrice < returnTargetPrice ? riskTargetPrice : returnTargetPrice;
    if (yield) {
        if (const auto ratio = quotient(forecastHighPrice, buyPrice)) {
            if (const auto grown = power(*ratio, perYear))
                keep(rewardAtBuyPrice, checked(Vb::round((*grown - 1) * 100, 1) + *yield));
        }
    }
    if (const auto share = quotient(Vb::round(buyPrice - forecastLowPrice, 2), priceRange))
        keep(riskAtBuyPrice, checked(Vb::round(*share * 100, 1)));

    calcIndicators();

    // The stored results, for the lists and the library.
    if (c.BigEnough() && c.OldEnough())
        c.setQualityIndex(QualityIndex);
    else
        c.setQualityIndex(static_cast<float>(Vb::round(QualityIndex * 3.3 / 10, 1)));
    if (const auto rv = number(relativeValue))
        c.setHvr(static_cast<float>(*rv));
    c.setBuyPrice(static_cast<float>(buyPrice));
}
