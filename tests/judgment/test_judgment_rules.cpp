/*
 * Table-driven checks of the pure JudgmentRules functions: which of the two P/E outlier flags a
 * click in a historical P/E row flips, how the latest margin ranks against an average to give a
 * trend, and what EPS growth rate businessModelGrowth derives from a five-year EPS and the year-10
 * EPS. Each case puts its inputs into the failure message, so a failing case names itself.
 */
#include "JudgmentRules.h"
#include "TestSupport.h"

#include <optional>

namespace
{

// Rows 1 and 3 flip one flag each: row 1 the first, and row 3, or any row outside 0 to 2, the
// second. Rows 0 and 2 flip both flags when the two agree and only the first when they differ, so
// {0, true, false} gives {true, false}.
TEST(JudgmentRulesTest, PEClicksFlipByRowAndFlags)
{
    using JudgmentRules::PEFlips;
    struct Case {
        int row;
        bool high, low;
        PEFlips flips;
    };
    const Case cases[] = {
        {1, false, false, {true, false}}, {1, false, true, {true, false}}, {1, true, true, {true, false}},
        {3, false, false, {false, true}}, {3, true, false, {false, true}}, {3, true, true, {false, true}},
        {4, true, false, {false, true}}, // any other row is the low one
        {0, false, false, {true, true}},  {0, true, true, {true, true}},   {0, true, false, {true, false}},
        {0, false, true, {true, false}},  {2, false, false, {true, true}}, {2, true, false, {true, false}},
        {2, false, true, {true, false}},  {2, true, true, {true, true}},
    };
    for (const Case &c : cases) {
        const PEFlips f = JudgmentRules::peOutlierFlips(c.row, c.high, c.low);
        EXPECT_EQ(f, c.flips) << "row " << c.row << " H " << c.high << " L " << c.low;
    }
}

// The bounds are strict. With an average of 4.0, Up needs more than 4.2 and Down less than 3.8, so
// both edges stay Even. With an average of 0.0, a latest of -1.0 falls below zero and reads Down.
TEST(JudgmentRulesTest, MarginTrendNeedsMoreThanFivePercentOfTheAverage)
{
    using T = JudgmentRules::MarginTrend;
    struct Case {
        std::optional<double> latest;
        double average;
        T trend;
    };
    const Case cases[] = {
        {4.2, 4.0, T::Even},                       // exactly 1.05 A
        {4.21, 4.0, T::Up},   {3.8, 4.0, T::Even}, // exactly 0.95 A
        {3.79, 4.0, T::Down}, {3.0, 4.0, T::Down},  {std::nullopt, 4.0, T::Even},
        {0.0, 0.0, T::Even},  {-1.0, 0.0, T::Down},
    };
    for (const Case &c : cases)
        EXPECT_EQ(JudgmentRules::marginTrend(c.latest, c.average), c.trend)
            << (c.latest ? *c.latest : -999) << " against " << c.average;
}

// The rate is the ratio raised to 0.2, minus 1, times 100. For 5.6 over 2.8 the ratio is 2, and 2
// to the 0.2 is about 1.1487, giving 14.87. Equal signs cancel, and a zero five-year EPS gives 0
// minus 1, or -100.
TEST(JudgmentRulesTest, BusinessModelGrowthCarriesYearTenEPSInFiveYears)
{
    const std::optional<Variant> twice = JudgmentRules::businessModelGrowth(5.6f, Variant(2.8));
    ASSERT_TRUE(twice && twice->isNumber());
    EXPECT_NEAR(twice->toDouble(), 14.87, 0.005);
    const std::optional<Variant> bothNegative = JudgmentRules::businessModelGrowth(-5.6f, Variant(-2.8));
    ASSERT_TRUE(bothNegative);
    EXPECT_NEAR(bothNegative->toDouble(), 14.87, 0.005);
    const std::optional<Variant> nothing = JudgmentRules::businessModelGrowth(0.0f, Variant(2.8));
    ASSERT_TRUE(nothing);
    EXPECT_DOUBLE_EQ(nothing->toDouble(), -100);

    // Without a year-10 EPS the default estimate applies again.
    const std::optional<Variant> absent = JudgmentRules::businessModelGrowth(5.6f, Variant::null());
    ASSERT_TRUE(absent);
    EXPECT_TRUE(absent->isNull());
    // No rate comes of these: the screen leaves things as they were.
    EXPECT_FALSE(JudgmentRules::businessModelGrowth(5.6f, Variant(0.0)));
    EXPECT_FALSE(JudgmentRules::businessModelGrowth(5.6f, Variant(-2.8)));
    EXPECT_FALSE(JudgmentRules::businessModelGrowth(-5.6f, Variant(2.8)));
    // 1e39 lies beyond the range of float, so no rate comes from it.
    EXPECT_FALSE(JudgmentRules::businessModelGrowth(1e39, Variant(2.8)));
}

} // namespace
