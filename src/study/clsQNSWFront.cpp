// The front half of the study: five-year averages, business model, growth-rate
// EPS, and the indicators (run from the back half, after the buy price).
#include "clsQNSW.h"

#include "Globals.h"
#include "StudyItems.h"
#include "VbMath.h"
#include "clsCompany.h"
#include "studyCalc.h"

#include <cmath>

using namespace studyCalc;
using namespace AnnualItem;

void clsQNSW::calcFront()
{
    if (!m_company)
        return;
    clsCompany &c = *m_company;

    // Five-year averages of the margin and the return on equity. A year whose
    // margin reads Null (tax rate 100) counts and adds nothing; a return of
    // 100 % or more either way is left out.
    double marginSum = 0;
    double roeSum = 0;
    int marginCount = 0;
    int roeCount = 0;
    c.setPretaxprofit5yravg(0);
    c.setRoe5yravg(0);
    for (int16_t year = 6; year <= 10; ++year) {
        if (c.NotNullAnnualData(year, PreTaxMargin)) {
            ++marginCount;
            if (const auto v = number(c.annualData(year, PreTaxMargin)))
                marginSum += *v;
        }
        if (c.NotNullAnnualData(year, ReturnOnEquity)) {
            const auto v = number(c.annualData(year, ReturnOnEquity));
            if (v && std::fabs(*v) < 100) {
                ++roeCount;
                roeSum += *v;
            }
        }
    }
    if (marginCount > 0)
        c.setPretaxprofit5yravg(Vb::round(marginSum / marginCount, 1));
    if (roeCount > 0)
        c.setRoe5yravg(Vb::round(roeSum / roeCount, 1));

    const auto salesGrowth = number(c.estimateSalesGrowthRate());
    if (!salesGrowth)
        return;

    // Business model, five years after year 10.
    if (const auto s10 = number(c.annualData(10, Sales))) {
        if (const auto f = power(1 + *salesGrowth / 100, 5))
            keep(fcst5YrSales, checked(*s10 * *f));
    }
    keep(bmprofitmargins, number(c.effectiveBMProfitMargin()));
    keep(fcst5YrPTP, checked(Vb::round(fcst5YrSales * bmprofitmargins / 100, 1)));
    keep(BMTaxeRate, number(c.bmTaxRate()));
    keep(fcst5YrNetAfterTaxes, checked(Vb::round((1 - BMTaxeRate / 100) * fcst5YrPTP, 1)));
    keep(BMAdjustments, number(c.effectiveBMAdjustments()));
    keep(fcst5YrNetToShareHolders, checked(fcst5YrNetAfterTaxes - BMAdjustments));
    keep(BMShares, number(c.effectiveBMShares()));
    if (const auto eps = quotient(fcst5YrNetToShareHolders, BMShares))
        fcst5YrBMEPS = Vb::round(*eps, 2);

    // Growth-rate EPS, half up to whole cents.
    const auto epsGrowth = number(c.estimateEPSGrowthRate());
    if (!epsGrowth) {
        fcst5YrEPS = 0;
    } else if (const auto e10 = number(c.annualData(10, EPS))) {
        if (const auto f = power(1 + *epsGrowth / 100, 5))
            keep(fcst5YrEPS, checked(Vb::intFloor(0.5 + 100 * *e10 * *f) / 100));
    }
}

namespace
{

struct Tally {
    int good = 0;
    int acceptable = 0;
    int poor = 0;
};

// A growth rate against the targets, taken half up to one decimal.
void ratePoint(double rate, float minimum, float desired, Tally &t)
{
    const float v = static_cast<float>(Vb::intFloor(10 * rate + 0.5) / 10);
    if (v < minimum)
        ++t.poor;
    else if (v < desired)
        ++t.acceptable;
    else
        ++t.good;
}

// A tally turned into a 0..10 score: any poor point caps it low, all points
// good lets the stability percentage w decide, else each acceptable point
// costs one step.
struct Scale {
    int poorBase;
    int points;
    int stabilityOffset;
    int acceptableBase;
    int top;
};
constexpr Scale growthScale{6, 5, 84, 11, 16};
constexpr Scale qualityScale{7, 7, 81, 14, 19};

float score(const Tally &t, const Scale &s, int w)
{
    int raw;
    if (t.poor > 0)
        raw = s.poorBase - t.poor;
    else if (t.good == s.points)
        raw = w - s.stabilityOffset;
    else
        raw = s.acceptableBase - t.acceptable;
    return static_cast<float>(Vb::intFloor(raw * 100.0 / s.top + 0.5) / 10);
}

float targetRate(double exponent)
{
    return static_cast<float>(Vb::round(std::pow(10.0, exponent), 1));
}

} // namespace

void clsQNSW::calcIndicators()
{
    clsCompany &c = *m_company;

    // Growth-rate targets by size (trailing four quarters' sales, $ millions).
    const double sales = c.TTM(2, QuarterlyItem::Sales);
    const double L = Globals::safeLog10(sales);
    if (sales >= 4000)
        MinimumGrowthRate = 7.0f;
    else if (sales > 400)
        MinimumGrowthRate = targetRate(1.68827979110883 - 0.234083206033368 * L);
    else
        MinimumGrowthRate = targetRate(1.49801935394305 - 0.160964047443685 * L);
    if (sales >= 400)
        DesiredGrowthRate = 14.9f;
    else
        DesiredGrowthRate = targetRate(1.71606749494282 - 0.207518749639418 * L);

    // A negative return counts by its size.
    const auto roe = c.NotNullAnnualData(10, ReturnOnEquity) ? number(c.annualData(10, ReturnOnEquity)) : std::nullopt;
    ROEIndicator = roe && std::fabs(*roe) >= MinimumGrowthRate ? QStringLiteral("Good") : QStringLiteral("Bad");

    const double average = c.pretaxprofit5yravg();
    const auto margin = number(c.annualData(10, PreTaxMargin));
    if (margin && *margin > average * 0.05 + average)
        profitMarginTrend = QStringLiteral("Up");
    else if (margin && *margin < average - average * 0.05)
        profitMarginTrend = QStringLiteral("Down");
    else
        profitMarginTrend = QStringLiteral("Even");
    const bool down = profitMarginTrend == QLatin1String("Down");
    const int16_t ignoreTrend = static_cast<int16_t>(c.IgnoreProfitTrend().toDouble());

    if (down && ignoreTrend != 1)
        efficiencyIndicator = QStringLiteral("Disqualified");
    else if (!down && ROEIndicator == QLatin1String("Good"))
        efficiencyIndicator = QStringLiteral("Desired");
    else
        efficiencyIndicator = QStringLiteral("Required");

    // Growth tally: stability, historical growth (or the wizard's answer,
    // counting twice), recent growth.
    const auto w16 = Vb::cint((stabilityConsideringWizJudgement() + 0.005) * 100);
    if (!w16)
        return;
    const int w = *w16;
    Tally growth;
    if (w >= 95)
        ++growth.good;
    else if (w >= 85)
        ++growth.acceptable;
    else
        ++growth.poor;
    const int16_t answer = c.wizQuestion(2);
    if (answer >= 0) {
        if (answer == 3)
            growth.good += 2;
        else if (answer == 4)
            growth.acceptable += 2;
        else if (answer == 5)
            growth.poor += 2;
    } else {
        for (int16_t which = 1; which <= 2; ++which) {
            const auto rate = number(getHistGrowthRate(which));
            if (!rate)
                return;
            ratePoint(*rate, MinimumGrowthRate, DesiredGrowthRate, growth);
        }
    }
    for (const int32_t item : {QuarterlyItem::Sales, QuarterlyItem::EPS})
        ratePoint(c.quarterlyPercChange(5, item), MinimumGrowthRate, DesiredGrowthRate, growth);

    Tally quality = growth;
    if (ROEIndicator == QLatin1String("Good"))
        ++quality.good;
    else
        ++quality.acceptable;
    if (!down)
        ++quality.good;
    else if (ignoreTrend == 0)
        ++quality.poor;

    growthIndicator = score(growth, growthScale, w);
    QualityIndex = score(quality, qualityScale, w);

    // Young earnings.
    if (c.numberofPositiveEPSYears() < 4)
        QualityIndex = static_cast<float>(Vb::round(QualityIndex * 3.3 / 10, 1));
}
