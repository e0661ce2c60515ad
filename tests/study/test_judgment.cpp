/*
 * Tests clsCompany's user judgments: what each reads while unset, and how a setter stores,
 * converts, clears with Null or rejects a value. It also covers the outlier marks, how many
 * JudgmentChanged signals each reset raises and what it leaves alone, the growth estimates and the
 * business-model figures. Each test builds its own company, filled from a FixtureCompanies fixture
 * where figures are needed, and CompanyEvents counts the signals by kind. same() requires equal
 * value and equal kind, so a value of another kind fails even when it compares equal.
 */
#include "FixtureCompanies.h"
#include "clsCompany.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{

using J = clsCompany::JudgmentValue;
const Variant Null = Variant::null();

bool same(const Variant &a, const Variant &b)
{
    return a == b && a.kind() == b.kind();
}

} // namespace

TEST(Judgment, DefaultsWhileUnset)
{
    // A fresh company with no worksheet results yet.
    clsCompany c;
    // Before any worksheet has run, the forecast P/Es read 0.
    EXPECT_TRUE(same(c.forcastHighPe(), 0.0));
    EXPECT_TRUE(same(c.forcastLowPe(), 0.0));
    // These worksheet results are what the unset forecast P/Es and the business-model margin fall
    // back to.
    c.setPeFcstHighPE(23.4);
    c.setPeFcstLowPE(12.1);
    c.setPretaxprofit5yravg(14.25);
    // A copy of the sample without price and price date, so both read Null after the fill.
    FixtureCompany unpriced = Fixtures::sample();
    unpriced.currentPrice.reset();
    unpriced.currentPriceDate.reset();
    unpriced.fillAsLoaded(c);

    struct Case {
        const char *name;
        Variant value, expected;
    };
    // An unset judgment reads as Null, as a fixed default such as the 0.149 target return, or as a
    // computed value: the growth estimates from the company's own rates, and the forecast P/Es and
    // margin from the results written above.
    const Case cases[] = {
        {"forcastHighPe", c.forcastHighPe(), 23.4},
        {"forcastLowPe", c.forcastLowPe(), 12.1},
        {"forcastHighEPS", c.forcastHighEPS(), Null},
        {"CurrentPrice", c.CurrentPrice(), Null},
        {"CurrentPriceDate", c.CurrentPriceDate(), Null},
        {"compBondRate", c.compBondRate(), Null},
        {"targetReturn", c.targetReturn(), 0.149},
        {"estimateSalesGrowthRate", c.estimateSalesGrowthRate(), c.historicalSalesGrowth()},
        {"estimateEPSGrowthRate", c.estimateEPSGrowthRate(), c.qnForcaseEPSGrowthRate()},
        {"BMProfitMargin", c.BMProfitMargin(), Null},
        {"BMTaxes", c.BMTaxes(), Null},
        {"BMAdjustments", c.BMAdjustments(), Null},
        {"BMShares", c.BMShares(), Null},
        {"IgnoreProfitTrend", c.IgnoreProfitTrend(), 0},
        // What the business model computes with.
        {"effectiveBMProfitMargin", c.effectiveBMProfitMargin(), 14.25},
        {"bmTaxRate", c.bmTaxRate(), 38.0},
        {"effectiveBMAdjustments", c.effectiveBMAdjustments(), 0},
        {"effectiveBMShares", c.effectiveBMShares(), 8.7},
    };
    for (const Case &k : cases)
        EXPECT_TRUE(same(k.value, k.expected)) << k.name << ": " << k.value.toText().toStdString();
    // userHistoricalGrowth starts at 0, and the business model starts off.
    EXPECT_EQ(c.userHistoricalGrowth(), 0);
    EXPECT_FALSE(c.useBusinessModel());

    // With year 10 items 4 and 9 Null, the tax rate and the share count have nothing to fall back
    // to and read Null, which shows that 38.0 and 8.7 came from those figures.
    c.setAnnualData(10, 4, Null);
    c.setAnnualData(10, 9, Null);
    EXPECT_TRUE(same(c.bmTaxRate(), Null));
    EXPECT_TRUE(same(c.effectiveBMShares(), Null));
}

TEST(Judgment, WriteReadAndClear)
{
    using Setter = void (clsCompany::*)(const Variant &);
    using Getter = Variant (clsCompany::*)() const;
    // One judgment: its setter and getter as member pointers, the value written and what the
    // getter must return.
    struct Case {
        J which;
        Setter set;
        Getter get;
        Variant written, readBack;
    };
    // The read-backs show each judgment's stored kind. 22.3 returns as the float 22.3f, the
    // integer 9 as the double 9.0 and the text "31.75" as a number, while IgnoreProfitTrend rounds
    // 1.5 to the integer 2.
    const Case cases[] = {
        {J::forcastHighPe, &clsCompany::setForcastHighPe, &clsCompany::forcastHighPe, 22.3, Variant(22.3f)},
        {J::forcastLowPe, &clsCompany::setForcastLowPe, &clsCompany::forcastLowPe, 9, 9.0},
        {J::forcastHighEPS, &clsCompany::setForcastHighEPS, &clsCompany::forcastHighEPS, 4.1, Variant(4.1f)},
        {J::CurrentPrice, &clsCompany::setCurrentPrice, &clsCompany::CurrentPrice, "31.75", 31.75},
        {J::CurrentPriceDate, &clsCompany::setCurrentPriceDate, &clsCompany::CurrentPriceDate, Variant::date(38700),
         Variant::date(38700)},
        {J::compBondRate, &clsCompany::setCompBondRate, &clsCompany::compBondRate, 5.4, Variant(5.4f)},
        {J::targetReturn, &clsCompany::setTargetReturn, &clsCompany::targetReturn, 0.2, Variant(0.2f)},
        {J::estimateSalesGrowthRate, &clsCompany::setEstimateSalesGrowthRate, &clsCompany::estimateSalesGrowthRate, 7.5,
         7.5},
        {J::estimateEPSGrowthRate, &clsCompany::setEstimateEPSGrowthRate, &clsCompany::estimateEPSGrowthRate, -2, -2.0},
        {J::BMProfitMargin, &clsCompany::setBMProfitMargin, &clsCompany::BMProfitMargin, 11.1, Variant(11.1f)},
        {J::BMTaxes, &clsCompany::setBMTaxes, &clsCompany::BMTaxes, 30, 30.0},
        {J::BMAdjustments, &clsCompany::setBMAdjustments, &clsCompany::BMAdjustments, -1.5, -1.5},
        {J::BMShares, &clsCompany::setBMShares, &clsCompany::BMShares, 12.5, 12.5},
        {J::IgnoreProfitTrend, &clsCompany::setIgnoreProfitTrend, &clsCompany::IgnoreProfitTrend, 1.5, 2},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(static_cast<int>(k.which));
        clsCompany c;
        CompanyEvents events(c);
        // The reading before any write, expected again once Null has unset the judgment.
        const Variant unset = (c.*k.get)();

        (c.*k.set)(k.written);
        EXPECT_TRUE(same((c.*k.get)(), k.readBack)) << (c.*k.get)().toText().toStdString();
        EXPECT_TRUE(c.judgmentIsSet(k.which));
        EXPECT_TRUE(same(c.userJudgment(k.which), k.readBack));

        // Null: unset again, the stored value kept but not shown.
        (c.*k.set)(Null);
        EXPECT_TRUE(same((c.*k.get)(), unset));
        EXPECT_FALSE(c.judgmentIsSet(k.which));
        EXPECT_TRUE(same(c.userJudgment(k.which), Null));
        EXPECT_TRUE(same(c.judgmentStored(k.which), k.readBack));
        // Two events so far: one for the write and one for the Null.
        EXPECT_EQ(events.judgment, 2);

        // A value that does not convert changes nothing and raises nothing.
        EXPECT_THROW((c.*k.set)("twelve"), std::invalid_argument);
        EXPECT_THROW((c.*k.set)(1e300), std::invalid_argument);
        EXPECT_FALSE(c.judgmentIsSet(k.which));
        EXPECT_EQ(events.judgment, 2);
        EXPECT_EQ(events.total(), 2);
    }
}

TEST(Judgment, OutlierMarks)
{
    clsCompany c;
    CompanyEvents events(c);
    // Reading a mark for year 0 or 11 answers 0 instead of throwing, but a negative item throws.
    // Every out-of-range write throws, and none raises an event.
    EXPECT_EQ(c.Outlier(0, 1), 0);
    EXPECT_EQ(c.Outlier(11, 6), 0);
    EXPECT_THROW(c.setOutlier(11, 1, -1), std::out_of_range);
    EXPECT_THROW(c.setOutlier(0, 1, -1), std::out_of_range);
    EXPECT_THROW(c.setOutlier(3, 10, -1), std::out_of_range);
    EXPECT_THROW(c.Outlier(3, -1), std::out_of_range);
    EXPECT_EQ(events.total(), 0);

    c.setOutlier(3, 8, -1);
    c.setOutlier(4, 9, -1);
    EXPECT_EQ(events.total(), 0); // the back page's own marks are silent
    // A mark on item 6, unlike items 8 and 9, raises a judgment event, and so does the item 1 mark
    // after it.
    c.setOutlier(3, 6, -1);
    EXPECT_EQ(events.judgment, 1);
    c.setOutlier(5, 1, 1); // stored as given
    EXPECT_EQ(c.Outlier(5, 1), 1);
    EXPECT_EQ(c.Outlier(3, 8), -1);
    EXPECT_EQ(events.judgment, 2);
}

namespace
{

// Every judgment and the fields the resets must leave alone, set to
// something other than the default.
void setEverything(clsCompany &c)
{
    c.setCurrentPrice(30.0);
    c.setCurrentPriceDate(Variant::date(38700));
    c.setForcastHighEPS(3.0);
    c.setCompBondRate(5.0);
    c.setTargetReturn(0.2);
    // Marks on items 1, 6, 7, 8 and 9 for all ten years; the resets clear those on 1, 6 and 7 and
    // keep those on 8 and 9.
    for (int16_t y = 1; y <= 10; ++y)
        for (int32_t item : {1, 6, 7, 8, 9})
            c.setOutlier(y, item, -1);
    c.setEstimateSalesGrowthRate(8.0);
    c.setEstimateEPSGrowthRate(7.0);
    c.setForcastHighPe(25.0);
    c.setForcastLowPe(12.0);
    c.setBMProfitMargin(10.0);
    c.setBMTaxes(30.0);
    c.setBMAdjustments(1.0);
    c.setBMShares(9.0);
    c.setIgnoreProfitTrend(1);
    c.setUserHistoricalGrowth(-1);
    c.setUseBusinessModel(true);
    c.setWizQuestion(3, 2);
    c.setWizOthergrowth(6.0f);
    c.setWizOtherPE(25.0f);
}

} // namespace

TEST(Judgment, ResetEventCounts)
{
    // A reset and how many judgment events it must raise, which must also be the total of all
    // events.
    struct Case {
        const char *what;
        std::function<void(clsCompany &)> reset;
        int events;
    };
    // The full reset sums to 10 + 20 + 2 + 1 + 5 + 1 = 39, and ClearAllJudgment swaps the one
    // trend switch for two growth estimates to reach 40. The smaller resets each add one closing
    // event: 10 + 1 = 11, 20 + 1 = 21, 2 + 1 = 3 and 5 + 1 = 6.
    const Case cases[] = {
        // 10 growth marks, 20 P/E marks, 2 P/Es, the trend switch, 5 business-model writes, the close.
        {"setAllJudgmentToDefaults", [](clsCompany &c) { c.setAllJudgmentToDefaults(); }, 39},
        {"resetJudgment", [](clsCompany &c) { c.resetJudgment(); }, 39},
        // Instead of the trend switch, the two growth estimates.
        {"ClearAllJudgment", [](clsCompany &c) { c.ClearAllJudgment(); }, 40},
        {"resetGrowthOutliers", [](clsCompany &c) { c.resetGrowthOutliers(); }, 11},
        {"resetPEOutliers", [](clsCompany &c) { c.resetPEOutliers(); }, 21},
        {"resetPEs", [](clsCompany &c) { c.resetPEs(); }, 3},
        {"resetBusinessModel", [](clsCompany &c) { c.resetBusinessModel(); }, 6},
        {"setGrowthToDefault", [](clsCompany &c) { c.setGrowthToDefault(); }, 0},
        {"CalcGrowthRates", [](clsCompany &c) { c.CalcGrowthRates(); }, 1},
    };
    // Every case starts from a fresh company with everything set. Counting begins only after
    // setEverything, so its own writes are not counted.
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        clsCompany c;
        setEverything(c);
        CompanyEvents events(c);
        k.reset(c);
        EXPECT_EQ(events.judgment, k.events);
        EXPECT_EQ(events.total(), k.events);
        // The batch is over: a single write raises its event again.
        c.setUserHistoricalGrowth(1);
        EXPECT_EQ(events.judgment, k.events + 1);
    }
}

TEST(Judgment, WhatTheResetsLeaveAlone)
{
    // Checks shared by both resets: price, date, forecast EPS, bond rate and target return are
    // kept, and marks on items 8 and 9 stay while those on 1, 6 and 7 are cleared to 0. The
    // growth, P/E and business-model judgments become unset, and the business model is turned off.
    const auto keptByEveryReset = [](const clsCompany &c) {
        EXPECT_TRUE(same(c.CurrentPrice(), 30.0));
        EXPECT_TRUE(same(c.CurrentPriceDate(), Variant::date(38700)));
        EXPECT_TRUE(same(c.forcastHighEPS(), 3.0));
        EXPECT_TRUE(same(c.compBondRate(), 5.0));
        EXPECT_TRUE(same(c.targetReturn(), Variant(0.2f)));
        for (int16_t y = 1; y <= 10; ++y) {
            EXPECT_EQ(c.Outlier(y, 8), -1);
            EXPECT_EQ(c.Outlier(y, 9), -1);
            EXPECT_EQ(c.Outlier(y, 1), 0);
            EXPECT_EQ(c.Outlier(y, 6), 0);
            EXPECT_EQ(c.Outlier(y, 7), 0);
        }
        for (J j : {J::estimateSalesGrowthRate, J::estimateEPSGrowthRate, J::forcastHighPe, J::forcastLowPe,
                    J::BMProfitMargin, J::BMTaxes, J::BMAdjustments, J::BMShares})
            EXPECT_FALSE(c.judgmentIsSet(j)) << static_cast<int>(j);
        EXPECT_FALSE(c.useBusinessModel());
    };

    // setAllJudgmentToDefaults sets IgnoreProfitTrend to 0 as a set judgment and
    // userHistoricalGrowth to 0, and leaves the wizard answers alone.
    clsCompany defaults;
    setEverything(defaults);
    defaults.setAllJudgmentToDefaults();
    keptByEveryReset(defaults);
    EXPECT_TRUE(defaults.judgmentIsSet(J::IgnoreProfitTrend)); // set, to 0
    EXPECT_TRUE(same(defaults.IgnoreProfitTrend(), 0));
    EXPECT_EQ(defaults.userHistoricalGrowth(), 0);
    EXPECT_EQ(defaults.wizQuestion(3), 2);
    EXPECT_EQ(defaults.wizOthergrowth(), 6.0f);
    EXPECT_EQ(defaults.wizOtherPE(), 25.0f);

    // ClearAllJudgment does the opposite for these: the trend switch and userHistoricalGrowth keep
    // their values, while the wizard answers go back to −1 and 0.
    clsCompany cleared;
    setEverything(cleared);
    cleared.ClearAllJudgment();
    keptByEveryReset(cleared);
    EXPECT_TRUE(same(cleared.IgnoreProfitTrend(), 1));
    EXPECT_EQ(cleared.userHistoricalGrowth(), -1);
    EXPECT_EQ(cleared.wizQuestion(3), -1);
    EXPECT_EQ(cleared.wizOthergrowth(), 0.0f);
    EXPECT_EQ(cleared.wizOtherPE(), 0.0f);
}

TEST(Judgment, GrowthEstimatesOfTheSample)
{
    // Worked out from the series (sales without year 5, EPS with a loss in
    // year 2) by direct least squares of each candidate fit.
    clsCompany c;
    // After fillAsLoaded the growth rates are already computed, with no separate CalcGrowthRates
    // call.
    Fixtures::sample().fillAsLoaded(c);
    EXPECT_FLOAT_EQ(c.historicalSalesGrowth(), 9.997200927f);
    // relevantHistGrowth rounds to two decimals, 9.99720 to 10.00 and 11.55467 to 11.55, and index
    // 3 gives the same as the sales rate here.
    EXPECT_EQ(c.relevantHistGrowth(1), 10.0f); // 9.9972010 rounded to cents
    EXPECT_EQ(c.relevantHistGrowth(3), 10.0f);
    EXPECT_EQ(c.relevantHistGrowth(2), 11.55f); // EPS 11.5546702
    // EPS alone would give 11.54; the analysts' 9 % is lower.
    EXPECT_EQ(c.qnForcaseEPSGrowthRate(), 9.0f);
    EXPECT_TRUE(same(c.estimateEPSGrowthRate(), 9.0));
    EXPECT_TRUE(same(c.estimateSalesGrowthRate(), Variant(c.historicalSalesGrowth())));
}

TEST(Judgment, ForecastEPSGrowthIsTheLowestEstimate)
{
    // The sales and EPS growth of a steady fixture, the analysts' estimate or Null, and the
    // expected forecast rate.
    struct Case {
        double salesGrowth, epsGrowth;
        Variant analysts;
        float expected;
    };
    // The result is the lowest of the analysts', sales and EPS growth, capped at 20. {10, 12, 8}
    // gives 8 and {10, 12, Null} gives 10, while {30, 25, Null} would give 25 but is capped to 20.
    const Case cases[] = {
        {10, 12, 8.0, 8},                       // analysts lowest
        {10, 12, Null, 10},                     // sales growth caps it
        {10, 12, 15.0, 10}, {12, 10, Null, 10}, // EPS growth lowest
        {12, 10, 11.0, 10}, {30, 25, Null, 20}, // the conservative estimate's cap
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.analysts.toText().toStdString());
        FixtureCompany f = Fixtures::steadyGrowth(k.salesGrowth, k.epsGrowth);
        f.analystEst = k.analysts;
        clsCompany c;
        f.fillAsLoaded(c);
        EXPECT_NEAR(c.qnForcaseEPSGrowthRate(), k.expected, 1e-4);
        // The fixture's steady series must reproduce the requested rates in relevantHistGrowth.
        EXPECT_NEAR(c.relevantHistGrowth(1), k.salesGrowth, 1e-4);
        EXPECT_NEAR(c.relevantHistGrowth(2), k.epsGrowth, 1e-4);
    }

    // Too few figures: every estimate is 0 and nothing fails.
    clsCompany empty;
    empty.setAnalystEst(Null);
    empty.CalcGrowthRates();
    EXPECT_EQ(empty.qnForcaseEPSGrowthRate(), 0.0f);
    EXPECT_EQ(empty.historicalSalesGrowth(), 0.0f);
}

TEST(Judgment, UserValuesOverrideTheBusinessModelDefaults)
{
    // On the sample, set business-model judgments replace what the effective values and bmTaxRate
    // fall back to when they are unset.
    clsCompany c;
    Fixtures::sample().fill(c);
    c.setBMProfitMargin(12.5);
    c.setBMTaxes(33.0);
    c.setBMAdjustments(-2.0);
    c.setBMShares(9.5);
    EXPECT_TRUE(same(c.effectiveBMProfitMargin(), 12.5));
    EXPECT_TRUE(same(c.bmTaxRate(), 33.0));
    EXPECT_TRUE(same(c.effectiveBMAdjustments(), -2.0));
    EXPECT_TRUE(same(c.effectiveBMShares(), 9.5));
}
