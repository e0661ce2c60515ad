/*
 * Checks the back page's pure rules in table form: the trend word and the columns it stands in for
 * margin and equity, the printed up/down ratio, and the buy, hold or sell word for a price against
 * two zone edges. Each row is passed straight to one BackRules function, and its inputs are
 * streamed out on failure.
 */
#include "BackRules.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using BackRules::Trend;

TEST(BackRules, TrendWordsStandUnderTheirColumns)
{
    // One row sets the expected Trend for both functions; per the first row's comment, the two
    // flags say which columns carry the word, and they are compared along with it.
    struct Case {
        float average, latest;
        bool known;
        Trend margin, equity;
    };
    const Case cases[] = {
        // Within a tenth of the average the word stands in both columns.
        {12.05f, 12.0f, true, {"EVEN", true, true}, {"EVEN", true, true}},
        {11.0f, 12.0f, true, {"UP", true, false}, {"UP", true, false}},
        // 12.5 - 0.5 = 12.0 reaches the latest: down.
        {12.5f, 12.0f, true, {"DOWN", false, true}, {"DOWN", false, true}},
        {10.0f, 10.2f, true, {"EVEN", true, false}, {"EVEN", true, false}},
        {10.0f, 10.5f, true, {"UP", true, false}, {"UP", true, false}},
        // Missing inputs: "NMF", placed like any word.
        {10.0f, 10.05f, false, {"NMF", true, true}, {"NMF", true, true}},
        {0.0f, 0.0f, false, {"NMF", true, true}, {"NMF", true, true}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BackRules::marginTrend(c.average, c.latest, c.known), c.margin) << c.average << " " << c.latest;
        EXPECT_EQ(BackRules::equityTrend(c.average, c.latest, c.known), c.equity) << c.average << " " << c.latest;
    }
}

TEST(BackRules, UpDownRatioIsHeldToItsPrintedForms)
{
    struct Case {
        double price, high, low;
        const char *text;
    };
    // The rows fit (high - price) / (price - low): 40 against 60 and 24 gives 20 / 16 = 1.25,
    // printed 1.3. A quotient past the cap, such as 1200 / 1 at 25, prints 99.9, and only a price
    // beyond an edge adds the sign.
    const Case cases[] = {
        {61, 60, 24, "0.0 - "},
        {60, 60, 24, "0.0"},
        {23, 60, 24, "99.9 +"},
        {24, 60, 24, "99.9"},
        {24.1, 36.1, 24, "99.9"},
        {40, 60, 24, "1.3"},
        {34.8, 60, 24, "2.3"},
        {25, 1225, 24, "99.9"},
        {50, 60, 40, "1.0"},
        // A price of 0 lies below any positive low.
        {0, 60, 24, "99.9 +"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BackRules::upDownRatioText(c.price, c.high, c.low), QString::fromLatin1(c.text))
            << c.price << " " << c.high << " " << c.low;
}

TEST(BackRules, SellWinsWhereTheZonesMeet)
{
    struct Case {
        double price, lowerTop, upperFoot;
        const char *word;
    };
    // Both edges are inclusive: a price equal to the lower top is Buy and one equal to the upper
    // foot is Sell. When both tests pass, Sell wins.
    const Case cases[] = {
        {33, 33, 51, "Buy"},
        {33.1, 33, 51, "Hold"},
        {51, 33, 51, "Sell"},
        // A range turned upside down: both tests hold.
        {40, 45, 35, "Sell"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BackRules::zoneWord(c.price, c.lowerTop, c.upperFoot), QString::fromLatin1(c.word)) << c.price;
}
