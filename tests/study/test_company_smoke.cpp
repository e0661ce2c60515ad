/*
 * Resetting judgments on a new company raises 39 JudgmentChanged signals, and year 10 sales of 51
 * count as big enough.
 */
#include "clsCompany.h"

#include <gtest/gtest.h>

TEST(CompanySmoke, ResetRaisesThirtyNineJudgmentEvents)
{
    clsCompany c;
    int events = 0;
    QObject::connect(&c, &clsCompany::JudgmentChanged, [&] { ++events; });
    c.setAllJudgmentToDefaults();
    EXPECT_EQ(events, 39);
    c.setAnnualData(10, 1, Variant(51.0));
    EXPECT_TRUE(c.BigEnough());
    c.CalcGrowthRates();
}
