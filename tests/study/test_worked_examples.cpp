// Worked examples of the study's formulas, each built into a real company and
// read off a bound worksheet: they pin the roundings, the single-precision
// values and the branches that the three golden fixtures do not reach.
#include "FixtureCompanies.h"
#include "StudyFixture.h"
#include "TestSupport.h"
#include "VbDate.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>

namespace
{

// Loads a fresh company from the normal fixture's JSON, so each worked example starts from the
// same data.
std::unique_ptr<clsCompany> normalCompany()
{
    QFile f(fixturePath(QStringLiteral("study/normal/company.json")));
    f.open(QIODevice::ReadOnly);
    return companyFromJson(QJsonDocument::fromJson(f.readAll()).object());
}

// Writes one quarterly item for quarters 5 to 8; the tests use these four quarters as the trailing
// year.
void setQuarters(clsCompany &c, int32_t item, double q5, double q6, double q7, double q8)
{
    c.setQuarterlyData(5, item, q5);
    c.setQuarterlyData(6, item, q6);
    c.setQuarterlyData(7, item, q7);
    c.setQuarterlyData(8, item, q8);
}

// EPS 1.00 in every year, so that a P/E is the price itself; the high and
// low prices of years 1..10 (Null: no P/E that year).
void setPriceEarnings(clsCompany &c, const std::array<Variant, 10> &high, const std::array<Variant, 10> &low)
{
    // Item 2 (EPS) is 1.0 every year, so the P/E ratios taken from items 6 and 7 are the prices
    // themselves.
    for (int16_t year = 1; year <= 10; ++year) {
        c.setAnnualData(year, 2, 1.0);
        c.setAnnualData(year, 6, high[year - 1]);
        c.setAnnualData(year, 7, low[year - 1]);
    }
}

class WorkedExample : public DataDirTest
{
  protected:
    // Each test gets a new company; the sheet stays unbound until the test calls setCompany.
    std::unique_ptr<clsCompany> company = normalCompany();
    clsQNSW sheet;
};

} // namespace

TEST_F(WorkedExample, GrowthTargetsFollowTheTrailingSales)
{
    struct Row {
        double sales;
        float minimum;
        float desired;
    };
    // The rows step through the sales boundaries: 4000 and 3999 share both targets, desired moves
    // from 14.9 to 15.0 between 400 and 399, and zero or negative sales give the same extreme
    // figures.
    const Row rows[] = {{4000, 7.0f, 14.9f}, {3999, 7.0f, 14.9f}, {1000, 9.7f, 14.9f},
                        {400, 12.0f, 14.9f}, {399, 12.0f, 15.0f}, {100, 15.0f, 20.0f},
                        {50, 16.8f, 23.1f},  {0, 95.7f, 218.1f},  {-20, 95.7f, 218.1f}};
    // The sheet is bound once; each setQuarters write recalculates it, so the loop reads fresh
    // figures.
    sheet.setCompany(company.get());
    for (const Row &row : rows) {
        setQuarters(*company, 1, row.sales, 0, 0, 0);
        // Exact comparison of single-precision figures, so every rounding step is pinned.
        EXPECT_EQ(sheet.MinimumGrowthRate, row.minimum) << row.sales;
        EXPECT_EQ(sheet.DesiredGrowthRate, row.desired) << row.sales;
    }
}

TEST_F(WorkedExample, FiveYearAveragesCountAMarginThatReadsNullAndDropReturnsOfAHundred)
{
    const double roe[] = {12, 130, 14, -150, 16};
    const double margin[] = {10, 12, 14, 16, 0};
    for (int16_t year = 6; year <= 10; ++year) {
        // Item 2 is set to roe/10 against a previous-year item 5 of 10, which makes each year read
        // as the listed return.
        company->setAnnualData(static_cast<int16_t>(year - 1), 5, 10.0);
        company->setAnnualData(year, 2, roe[year - 6] / 10);
        company->setAnnualData(year, 1, 100.0);
        company->setAnnualData(year, 3, margin[year - 6]);
        company->setAnnualData(year, 4, year == 10 ? 100.0 : 0.0);
    }
    sheet.setCompany(company.get());
    // 130 and -150 are dropped as returns of a hundred or more in size, which leaves (12 + 14 +
    // 16) / 3 = 14.
    EXPECT_DOUBLE_EQ(company->roe5yravg(), 14.0);
    // Year 10's margin of 0 still counts: (10 + 12 + 14 + 16 + 0) / 5 = 10.4, although item 11 for
    // that year reads Null.
    EXPECT_DOUBLE_EQ(company->pretaxprofit5yravg(), 10.4);
    EXPECT_TRUE(company->annualData(10, 11).isNull());
}

TEST_F(WorkedExample, ProfitMarginTrendAroundAFivePercentBand)
{
    struct Row {
        double latest;
        const char *trend;
    };
    // Around the average of 10.0, 10.5 and 9.5 stay Even while 10.6 and 9.4 leave the band: ±5 %
    // is ±0.5.
    const Row rows[] = {{10.5, "Even"}, {10.6, "Up"}, {9.5, "Even"}, {9.4, "Down"}};
    for (int16_t year = 6; year <= 10; ++year) {
        company->setAnnualData(year, 1, 100.0);
        company->setAnnualData(year, 4, 0.0);
        company->setAnnualData(year, 3, 10.0);
    }
    sheet.setCompany(company.get());
    for (const Row &row : rows) {
        // Year 6 balances year 10, so the five-year average stays 10.0.
        company->setAnnualData(6, 3, 20 - row.latest);
        company->setAnnualData(10, 3, row.latest);
        ASSERT_DOUBLE_EQ(company->pretaxprofit5yravg(), 10.0) << row.latest;
        EXPECT_EQ(sheet.profitMarginTrend, QLatin1String(row.trend)) << row.latest;
    }
}

TEST_F(WorkedExample, GrowthRateEPSAndPresentEPS)
{
    // A quarter ending on 30 June is quarter number 2.
    company->setLastQuarterEndDate(*Vb::parseDate(QStringLiteral("06/30/2007")));
    ASSERT_EQ(company->lastQuarterNumber(), 2);
    company->setAnnualData(10, 2, 2.0);
    company->setEstimateEPSGrowthRate(10.0);
    setQuarters(*company, 2, 0.55, 0.55, 0.55, 0.55);
    sheet.setCompany(company.get());
    // Agrees with 2.00 × 1.1^5 ≈ 3.221 rounded to cents.
    EXPECT_DOUBLE_EQ(sheet.fcst5YrEPS, 3.22);
    EXPECT_DOUBLE_EQ(sheet.presentEPS, 2.10);

    setQuarters(*company, 2, 0.5, 0.5, 0.5, 0.55);
    // A lower last quarter brings the present EPS down to the trailing sum 0.5 × 3 + 0.55 = 2.05.
    EXPECT_DOUBLE_EQ(sheet.presentEPS, sheet.ttmEPS);
    EXPECT_NEAR(sheet.presentEPS, 2.05, 1e-12);
}

// Forecast high price 100 (P/E 20 on EPS 5.00), forecast low price 40 (P/E 8
// on a present EPS of 5.00), price 50 and a yield of 2.0.
TEST_F(WorkedExample, BuyPriceRiskAndRewardAndTheDividendFloor)
{
    company->setAnnualData(10, 2, 5.0);
    // Item 8 is the dividend: 1.0 on a price of 50 is the 2.0 yield checked below.
    company->setAnnualData(10, 8, 1.0);
    company->setEstimateEPSGrowthRate(0.0);
    setQuarters(*company, 2, 1.25, 1.25, 1.25, 1.25);
    company->setForcastHighPe(20.0);
    company->setForcastLowPe(8.0);
    company->setCurrentPrice(50.0);
    sheet.setCompany(company.get());
    ASSERT_DOUBLE_EQ(sheet.forecastHighPrice, 100.0);
    ASSERT_DOUBLE_EQ(sheet.forecastLowPrice, 40.0);
    EXPECT_DOUBLE_EQ(sheet.currentYield.toDouble(), 2.0);
    // A price going from 50 to 100 in five years: 2^(1/5) ≈ 1.149, or 14.9 % a year.
    EXPECT_DOUBLE_EQ(sheet.appreciationAtHigh, 14.9);
    // 55.00 is the low price plus a quarter of the range: 40 + (100 − 40) / 4.
    EXPECT_DOUBLE_EQ(sheet.riskTargetPrice, 55.00);
    EXPECT_DOUBLE_EQ(sheet.returnTargetPrice, 54.52);
    // The buy price here is the lower of the two targets.
    EXPECT_DOUBLE_EQ(sheet.buyPrice, 54.52);
    EXPECT_EQ(sheet.rewardAtBuyPrice, 14.9f);
    // Risk is where the buy price sits in the range: (54.52 − 40) / 60 ≈ 24.2 %.
    EXPECT_EQ(sheet.riskAtBuyPrice, 24.2f);

    // Bond rate 5.4 held in single precision.
    EXPECT_DOUBLE_EQ(sheet.bondYieldFloor, 4.400000095367432);
    company->setAnnualData(10, 8, 2.0);
    EXPECT_DOUBLE_EQ(sheet.currentYield.toDouble(), 4.0);
    // 2.0 / 0.044 ≈ 45.45, which also lifts the forecast low price from 40.
    EXPECT_DOUBLE_EQ(sheet.dividendSupportPrice, 45.45);
    EXPECT_DOUBLE_EQ(sheet.forecastLowPrice, 45.45);
    company->setAnnualData(10, 8, 2.5);
    EXPECT_DOUBLE_EQ(sheet.currentYield.toDouble(), 5.0);
    // 2.5 / 0.044 ≈ 56.82, yet the support reads 50.0, the current price.
    EXPECT_DOUBLE_EQ(sheet.dividendSupportPrice, 50.0);
}

TEST_F(WorkedExample, MedianOrMeanOfTheHighRatiosAndTheMarkedUpperHalf)
{
    const Variant n = Variant::null();
    setPriceEarnings(*company, {n, n, n, n, n, 10.0, 12.0, 14.0, 16.0, 30.0}, {n, n, n, n, n, 8.0, 8.0, 8.0, 8.0, 8.0});
    sheet.setCompany(company.get());
    // Highs of 10, 12, 14, 16 and 30 give a median of 14; the mean would be 16.4.
    EXPECT_EQ(sheet.AvgHighPe, Variant(14.0));
    // With years 9 and 10 (16 and 30) marked as the upper half, 10, 12 and 14 remain, with a mean
    // of 12.
    EXPECT_DOUBLE_EQ(company->peFcstHighPE(), 12.0);
    EXPECT_TRUE(company->Outlier(10, 8));
    EXPECT_TRUE(company->Outlier(9, 8));
    EXPECT_FALSE(company->Outlier(8, 8));
    // Marking year 10's high price leaves 10, 12, 14 and 16, whose median is 13.
    company->setOutlier(10, 6, -1);
    EXPECT_EQ(sheet.AvgHighPe, Variant(13.0));

    setPriceEarnings(*company, {10.0, 11.0, 12.0, 13.0, 14.0, 15.0, 16.0, 17.0, 18.0, 19.0},
                     {n, n, n, n, n, n, n, n, n, 9.0});
    // Ten high ratios: years 6 to 10 are the upper half and get item 8 marks.
    for (int16_t year = 1; year <= 10; ++year)
        EXPECT_EQ(company->Outlier(year, 8) != 0, year >= 6) << year;
    // The remaining 10 to 14 give 12.
    EXPECT_DOUBLE_EQ(company->peFcstHighPE(), 12.0);
    EXPECT_FALSE(company->Outlier(10, 9));
    // Year 10's low ratio of 9 is the only one and is not marked.
    EXPECT_DOUBLE_EQ(company->peFcstLowPE(), 9.0);
}

TEST_F(WorkedExample, ADefaultHighRatioAboveThirtyIsCappedAndScalesTheLowOne)
{
    struct Row {
        double high, low, cappedHigh, scaledLow;
    };
    // A high above 30 is capped at 30 and the low scaled by the same factor: 20 × 30/40 = 15, 24 ×
    // 30/60 = 12; a high of exactly 30 is left alone.
    const Row rows[] = {{40, 20, 30, 15}, {60, 24, 30, 12}, {30, 20, 30, 20}};
    sheet.setCompany(company.get());
    for (const Row &row : rows) {
        const Variant h = row.high;
        const Variant l = row.low;
        setPriceEarnings(*company, {h, h, h, h, h, h, h, h, h, h}, {l, l, l, l, l, l, l, l, l, l});
        EXPECT_DOUBLE_EQ(company->peFcstHighPE(), row.cappedHigh) << row.high;
        EXPECT_DOUBLE_EQ(company->peFcstLowPE(), row.scaledLow) << row.high;
    }
}

// Sales and EPS growing 20 % a year exactly (stability 100), recent growth of
// 60 % and the wizard's growth question answered "strong": every growth point
// is good.
TEST(WorkedScores, AllGoodPointsLetTheStabilityDecideAndOnePoorPointCapsTheScore)
{
    FixtureCompany f = Fixtures::steadyGrowth(20, 20);
    f.currentPrice = 30.0;
    // Quarters 4 to 7 of the fixture hold sales of 40 and EPS of 0.40.
    for (int q = 4; q < 8; ++q)
        f.quarterly[q] = {40.0, 0.40};
    clsCompany c;
    f.fillAsLoaded(c);
    c.setWizQuestion(2, 3);
    clsQNSW sheet;
    sheet.setCompany(&c);
    ASSERT_EQ(sheet.profitMarginTrend, QLatin1String("Even"));
    ASSERT_EQ(sheet.ROEIndicator, QLatin1String("Good"));
    EXPECT_EQ(sheet.growthIndicator, 10.0f);
    EXPECT_EQ(sheet.QualityIndex, 10.0f);
    EXPECT_EQ(c.QualityIndex(), 10.0f);

    // A downward margin that the user ignores: no trend point, so six good
    // quality points score 7.4; a company that is not big enough stores 2.4.
    c.setIgnoreProfitTrend(1);
    // Year 10 sales of 40 at a margin of 0.52 turn the trend Down and make the company too small.
    c.setAnnualData(10, 1, 40.0);
    c.setAnnualData(10, 3, 0.52);
    ASSERT_EQ(sheet.profitMarginTrend, QLatin1String("Down"));
    ASSERT_FALSE(c.BigEnough());
    EXPECT_EQ(sheet.efficiencyIndicator, QLatin1String("Required"));
    EXPECT_EQ(sheet.growthIndicator, 10.0f);
    // The sheet shows 7.4, but the company stores a lower 2.4 because it is not big enough.
    EXPECT_EQ(sheet.QualityIndex, 7.4f);
    EXPECT_EQ(c.QualityIndex(), 2.4f);

    // Flat recent sales: one poor point.
    for (int16_t q = 5; q <= 8; ++q)
        c.setQuarterlyData(q, 1, 25.0);
    // Quarters 5 to 8 at 25 make the recent sales flat.
    EXPECT_EQ(sheet.growthIndicator, 3.1f);
    EXPECT_EQ(sheet.QualityIndex, 3.2f);
}
