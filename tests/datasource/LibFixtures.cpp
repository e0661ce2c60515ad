/*
 * Builds in-memory clsCompany objects for data-source tests and compares two companies field by
 * field. fullStudy fills many fields; noPrice sets no price, a null analyst estimate and
 * capitalisation, and leaves early years null; loopCompany makes numbered companies whose value
 * comes back through loopValue via the price. Each fills figures with fillFigures and calls
 * CalcGrowthRates before setting a price or judgments. differences returns one message per
 * mismatch, empty when the companies agree.
 */
#include "LibFixtures.h"

#include "VbDate.h"

namespace LibFixtures
{

namespace
{

using J = clsCompany::JudgmentValue;

// The optional from dateSerial is dereferenced without a check, so only valid calendar dates may
// be passed.
double date(int y, int m, int d)
{
    return *Vb::dateSerial(y, m, d);
}

// Years before `firstYear` are left absent, never written with a number.
void fillFigures(clsCompany &c, double scale, int16_t firstYear = 1)
{
    for (int16_t y = 1; y < firstYear; ++y)
        for (int item = 0; item <= 9; ++item)
            c.setAnnualData(y, item, Variant::null());
    for (int16_t y = firstYear; y <= clsCompany::Years; ++y) {
        // Most items grow with the year through g: with scale 1 and year 3, g is 1.3, so item 1 is
        // 1300.325 and item 2 is 3.25; items 4 and 9 ignore the scale, 35.5 and 403.
        const double g = scale * (1.0 + 0.1 * y);
        c.setAnnualData(y, 0, 0.5 * y);
        c.setAnnualData(y, 1, 1000.25 * g);
        c.setAnnualData(y, 2, 2.5 * g);
        c.setAnnualData(y, 3, 80.125 * g);
        c.setAnnualData(y, 4, 35.5);
        c.setAnnualData(y, 5, 12.75 * g);
        c.setAnnualData(y, 6, 40.0 * g);
        c.setAnnualData(y, 7, 25.0 * g);
        c.setAnnualData(y, 8, 0.3 * g);
        c.setAnnualData(y, 9, 400.0 + y);
    }
    for (int16_t q = 1; q <= clsCompany::Quarters; ++q) {
        // Quarter 2 at scale 1 gets 302.5 and 0.77.
        c.setQuarterlyData(q, 1, 300.5 * scale + q);
        c.setQuarterlyData(q, 2, 0.75 * scale + q / 100.0);
    }
}

void setCapitalization(clsCompany &c, const QList<Variant> &values)
{
    // A single value is copied into every field of companyDescriptionNumbers; otherwise values go
    // by index, and positions past the list get a default Variant from QList::value.
    for (int i = 0; i < static_cast<int>(companyDescriptionNumbers.size()); ++i)
        c.*companyDescriptionNumbers[static_cast<std::size_t>(i)].field =
            values.size() == 1 ? values[0] : values.value(i);
}

} // namespace

std::unique_ptr<clsCompany> fullStudy()
{
    auto c = std::make_unique<clsCompany>();
    c->setName(QStringLiteral("Acme Widget Corporation"));
    c->setTicker(QStringLiteral("ACME"));
    c->setURL(QStringLiteral("http://www.acme.example/investors?a=1&b='2'"));
    c->setDataDate(date(2024, 3, 15));
    c->setStudyDate(date(2024, 3, 18));
    c->setLastFiscalYearEndDate(date(2023, 12, 31));
    c->setLastQuarterEndDate(date(2023, 12, 31));
    c->setAnalystEst(12.5);
    c->Exchange = QStringLiteral("NYSE");
    c->Industry = QStringLiteral("Machinery");
    c->Reference = QStringLiteral("R-2024-1");
    setCapitalization(*c, {0.0, 405.5, 3.25, 71.5, 1250.0, 412.75, 61.5, 42.25, 1.125});
    fillFigures(*c, 1.0);
    c->setAnnualData(3, 8, Variant::null()); // no dividend that year
    c->setQuarterlyData(2, 2, Variant::null());
    c->setOutlier(2, 1, -1);
    c->setOutlier(5, 6, -1);
    c->setOutlier(7, 7, -1);
    c->setOutlier(9, 8, -1);
    c->setOutlier(4, 9, -1);
    // Runs after the figures, nulls and outliers above, and before the price and judgments below.
    c->CalcGrowthRates();
    c->setCurrentPrice(55.25);
    c->setCurrentPriceDate(Variant::date(date(2024, 3, 18)));
    c->setEstimateSalesGrowthRate(9.5);
    c->setEstimateEPSGrowthRate(8.75);
    c->setBMProfitMargin(11.5);
    c->setBMTaxes(30.0);
    c->setBMAdjustments(-4.5);
    c->setBMShares(410.0);
    c->setForcastLowPe(14.5);
    c->setIgnoreProfitTrend(1);
    c->setUserHistoricalGrowth(-1);
    c->setUseBusinessModel(true);
    c->setWizQuestion(1, 2);
    c->setWizQuestion(4, 0);
    c->setWizOthergrowth(7.5f);
    c->setWizOtherPE(22.3f); // also the forecast high P/E
    c->setQualityIndex(7.4f);
    c->setHvr(96.3f);
    c->setBuyPrice(48.17);
    return c;
}

std::unique_ptr<clsCompany> noPrice()
{
    auto c = std::make_unique<clsCompany>();
    c->setName(QStringLiteral("Northern Orchard Produce Remarkably Long Name Cooperative Inc."));
    c->setTicker(QStringLiteral("NOPRC"));
    c->setDataDate(date(2024, 2, 1));
    c->setStudyDate(date(2024, 2, 2));
    c->setLastFiscalYearEndDate(date(2023, 6, 30));
    c->setLastQuarterEndDate(date(2023, 12, 31));
    // Unlike fullStudy, no price, price date, judgments or buy price are set.
    c->setAnalystEst(Variant::null());
    c->Exchange = QStringLiteral("Over-the-counter bulletin board of the northern regional markets");
    c->Industry = QStringLiteral("Agricultural Products & Cooperative Services");
    c->Reference = QStringLiteral("REF-2024-000123");
    // A single null clears every capitalisation number.
    setCapitalization(*c, {Variant::null()});
    // Scale 0.5 with first year 5: years 1 to 4 stay null and year 5 has g = 0.75, so sales are
    // 750.1875.
    fillFigures(*c, 0.5, 5);
    c->setQuarterlyData(1, 1, Variant::null());
    c->CalcGrowthRates();
    c->setQualityIndex(6.5f);
    c->setHvr(88.5f);
    return c;
}

std::unique_ptr<clsCompany> loopCompany(int n, int value)
{
    auto c = std::make_unique<clsCompany>();
    c->setName(QStringLiteral("Loop company %1").arg(n));
    c->setTicker(QStringLiteral("L%1").arg(n));
    c->setLastFiscalYearEndDate(date(2023, 12, 31));
    c->setLastQuarterEndDate(date(2023, 12, 31));
    c->setAnalystEst(Variant::null());
    setCapitalization(*c, {Variant::null()});
    // Figures scale with value, so value 0 gives zero for every annual item but 0, 4 and 9; the
    // price set next carries value for loopValue.
    fillFigures(*c, value);
    c->CalcGrowthRates();
    c->setCurrentPrice(static_cast<double>(value));
    return c;
}

int loopValue(const clsCompany &c)
{
    // Truncates toward zero, so loopCompany(n, 7) reads back 7.
    return static_cast<int>(c.CurrentPrice().toDouble());
}

QStringList differences(const clsCompany &e, const clsCompany &a)
{
    QStringList out;
    // Values are compared with Variant ==; each message shows both sides' text and kind number, so
    // values that print alike but differ in kind can be told apart.
    auto check = [&](const QString &what, const Variant &x, const Variant &y) {
        // The first arg fills %1 and %2 together; the kinds and the actual text then fill %3 to %5
        // in turn.
        if (!(x == y))
            out << QStringLiteral("%1: expected %2 (%3), got %4 (%5)")
                       .arg(what, x.toText())
                       .arg(static_cast<int>(x.kind()))
                       .arg(y.toText())
                       .arg(static_cast<int>(y.kind()));
    };
    check(QStringLiteral("name"), e.name(), a.name());
    check(QStringLiteral("Ticker"), e.Ticker(), a.Ticker());
    check(QStringLiteral("URL"), e.URL(), a.URL());
    check(QStringLiteral("DataDate"), e.DataDate(), a.DataDate());
    check(QStringLiteral("StudyDate"), e.StudyDate(), a.StudyDate());
    check(QStringLiteral("lastFiscalYearEndDate"), e.lastFiscalYearEndDate(), a.lastFiscalYearEndDate());
    check(QStringLiteral("lastFiscalYearNumber"), e.lastFiscalYearNumber(), a.lastFiscalYearNumber());
    check(QStringLiteral("lastQuarterEndDate"), e.lastQuarterEndDate(), a.lastQuarterEndDate());
    check(QStringLiteral("AnalystEst"), e.AnalystEst(), a.AnalystEst());
    for (const auto &[column, field] : companyDescriptionTexts)
        check(QLatin1String(column), e.*field, a.*field);
    for (const auto &[column, field] : companyDescriptionNumbers)
        check(QLatin1String(column), e.*field, a.*field);
    // Each judgment is reported as "judgment <name>", including the current price and its date.
    const QList<QPair<const char *, J>> judgments = {{"forcastHighPe", J::forcastHighPe},
                                                     {"forcastLowPe", J::forcastLowPe},
                                                     {"CurrentPrice", J::CurrentPrice},
                                                     {"CurrentPriceDate", J::CurrentPriceDate},
                                                     {"estimateSalesGrowthRate", J::estimateSalesGrowthRate},
                                                     {"estimateEPSGrowthRate", J::estimateEPSGrowthRate},
                                                     {"BMProfitMargin", J::BMProfitMargin},
                                                     {"BMTaxes", J::BMTaxes},
                                                     {"BMAdjustments", J::BMAdjustments},
                                                     {"BMShares", J::BMShares},
                                                     {"IgnoreProfitTrend", J::IgnoreProfitTrend}};
    for (const auto &[n, which] : judgments)
        check(QStringLiteral("judgment %1").arg(QLatin1String(n)), e.userJudgment(which), a.userJudgment(which));
    check(QStringLiteral("userHistoricalGrowth"), e.userHistoricalGrowth(), a.userHistoricalGrowth());
    // The flag is mapped to -1 or 0 so that it compares as a Variant.
    check(QStringLiteral("useBusinessModel"), e.useBusinessModel() ? -1 : 0, a.useBusinessModel() ? -1 : 0);
    check(QStringLiteral("QualityIndex"), e.QualityIndex(), a.QualityIndex());
    check(QStringLiteral("hvr"), e.hvr(), a.hvr());
    check(QStringLiteral("buyPrice"), e.buyPrice(), a.buyPrice());
    // Questions 1 to 5 are compared; fullStudy sets only 1 and 4.
    for (int16_t q = 1; q <= 5; ++q)
        check(QStringLiteral("wizQuestion(%1)").arg(q), e.wizQuestion(q), a.wizQuestion(q));
    check(QStringLiteral("wizOthergrowth"), e.wizOthergrowth(), a.wizOthergrowth());
    check(QStringLiteral("wizOtherPE"), e.wizOtherPE(), a.wizOtherPE());
    check(QStringLiteral("qnForcaseEPSGrowthRate"), e.qnForcaseEPSGrowthRate(), a.qnForcaseEPSGrowthRate());
    // Annual items 0 to 15 are compared although fillFigures writes only 0 to 9, with outliers for
    // items 0 to 9 of every year.
    for (int16_t y = 1; y <= clsCompany::Years; ++y) {
        for (int item = 0; item <= 15; ++item)
            check(QStringLiteral("annualData(%1, %2)").arg(y).arg(item), e.annualData(y, item), a.annualData(y, item));
        for (int item = 0; item <= 9; ++item)
            check(QStringLiteral("Outlier(%1, %2)").arg(y).arg(item), e.Outlier(y, item), a.Outlier(y, item));
    }
    for (int16_t q = 1; q <= clsCompany::Quarters; ++q)
        for (int item = 1; item <= 2; ++item)
            check(QStringLiteral("quarterlyData(%1, %2)").arg(q).arg(item), e.quarterlyData(q, item),
                  a.quarterlyData(q, item));
    return out;
}

} // namespace LibFixtures
