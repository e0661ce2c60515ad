/*
 * Tests number, date and text conversions that follow the program's own rules. These are
 * half-to-even rounding on the decimal digits, integer conversions that give no value out of
 * range, date serials counted in days from 30 December 1899 with the time as a fraction, and
 * number and date text that reads and writes the same whatever the locale. expectConversions holds
 * the text checks so they run once normally and once under a comma-decimal locale.
 */
#include "Clock.h"
#include "CommaLocale.h"
#include "Variant.h"
#include "VbDate.h"
#include "VbMath.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <type_traits>

namespace
{

// A C++ true would become 1 where the program's True is -1.
static_assert(!std::is_constructible_v<Variant, bool>);
// Whole numbers do construct a Variant.
static_assert(std::is_constructible_v<Variant, int>);

TEST(Values, RoundIsHalfToEvenOnTheDecimalForm)
{
    const struct {
        double x;
        int digits;
        double expected;
    } cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {0.125, 2, 0.12},
        {0.135, 2, 0.14},
        {2.675, 2, 2.68},
        {-1.005, 2, -1.0},
        {14.95, 1, 15.0},
        {14.85, 1, 14.8},
        {250000.1234, 3, 250000.123},
        {100000000.014, 2, 100000000.01},
        {123456789012345678.0, 2, 123456789012345678.0},
        {-0.001, 2, 0},
        {7.0, 3, 7.0},
    };
    // Ties are judged on the decimal form. 2.675 to two places ties and goes to the even 8, giving
    // 2.68; 0.125 goes to the even 2, giving 0.12; and -1.005 keeps the even 0, giving -1.00.
    for (const auto &c : cases)
        EXPECT_EQ(Vb::round(c.x, c.digits), c.expected) << c.x << " at " << c.digits;
    // A negative value that rounds to zero comes back as plain zero without a sign.
    EXPECT_FALSE(std::signbit(Vb::round(-0.001, 2)));
    EXPECT_EQ(Vb::roundSingle(2.5f), 2.0f);
    // intFloor goes toward minus infinity, so -1.5 becomes -2.
    EXPECT_EQ(Vb::intFloor(-1.5), -2.0);
    EXPECT_EQ(Vb::intFloor(1.9), 1.0);
}

TEST(Values, IntegerConversionsRoundHalfToEvenWithinRange)
{
    EXPECT_EQ(Vb::cint(2.5), 2);
    EXPECT_EQ(Vb::cint(3.5), 4);
    EXPECT_EQ(Vb::cint(-2.5), -2);
    EXPECT_EQ(Vb::cint(32767.4), 32767);
    // -32768.5 ties to the even -32768, which is in range, while 32767.5 ties to 32768, one past
    // the top, and gives no value.
    EXPECT_EQ(Vb::cint(-32768.5), -32768);
    EXPECT_EQ(Vb::cint(32767.5), std::nullopt);
    EXPECT_EQ(Vb::cint(-32769), std::nullopt);
    EXPECT_EQ(Vb::cint(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    // The 32-bit edge works the same way: 2147483646.5 goes to the even 2147483646, and
    // 2147483647.5 would need 2147483648.
    EXPECT_EQ(Vb::clng(2147483646.5), 2147483646);
    EXPECT_EQ(Vb::clng(2147483647.5), std::nullopt);
}

TEST(Values, DateSerialRollsOver)
{
    const struct {
        int y, m, d;
        QDate expected;
    } cases[] = {
        {2003, 7, 4, {2003, 7, 4}},     {2003, 0, 1, {2002, 12, 1}},  {2003, 3, 0, {2003, 2, 28}},
        {2004, 3, 0, {2004, 2, 29}},    {2003, 1, 0, {2002, 12, 31}}, {2003, 0, 0, {2002, 11, 30}},
        {2003, 13, 1, {2004, 1, 1}},    {2003, 1, 32, {2003, 2, 1}},  {2003, -1, 1, {2002, 11, 1}},
        {2003, 25, 1, {2005, 1, 1}},    {0, 1, 1, {2000, 1, 1}},      {29, 5, 1, {2029, 5, 1}},
        {30, 5, 1, {1930, 5, 1}},       {99, 12, 31, {1999, 12, 31}}, {100, 1, 1, {100, 1, 1}},
        {9999, 12, 31, {9999, 12, 31}},
    };
    // Month 0 is December of the year before and day 0 is the last day of the month before. Years
    // 0 to 29 become 2000 to 2029 and 30 to 99 become 1930 to 1999, while years from 100 up stand
    // as given.
    for (const auto &c : cases) {
        const auto d = Vb::dateSerial(c.y, c.m, c.d);
        ASSERT_TRUE(d) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Vb::toQDate(*d), c.expected) << c.y << "-" << c.m << "-" << c.d;
    }
    // Dates past 9999-12-31 give no value, and 100-1-0 would fall back into the year 99, below the
    // range.
    EXPECT_EQ(Vb::dateSerial(10000, 1, 1), std::nullopt);
    EXPECT_EQ(Vb::dateSerial(9999, 12, 32), std::nullopt);
    EXPECT_EQ(Vb::dateSerial(100, 1, 0), std::nullopt);
}

TEST(Values, DatesCountFromTheEpochWithTheTimeAsFraction)
{
    EXPECT_EQ(Vb::fromQDate(QDate(1899, 12, 30)), 0.0);
    // 2000-01-01 is 36526 days after the 1899-12-30 start.
    EXPECT_EQ(Vb::fromQDate(QDate(2000, 1, 1)), 36526.0);
    // The day is the whole part, -1 here, so -1.25 is 29 December 1899.
    EXPECT_EQ(Vb::toQDate(-1.25), QDate(1899, 12, 29));
    EXPECT_EQ(Vb::toQDate(36526.75), QDate(2000, 1, 1));
    EXPECT_EQ(Vb::dateToText(Vb::neutralDate()), "01/01/1000");
    // Before the epoch the fraction still counts forward from midnight.
    EXPECT_TRUE(Vb::isNeutralDate(Vb::neutralDate() - 0.5));
    EXPECT_FALSE(Vb::isNeutralDate(Vb::neutralDate() + 1));
    EXPECT_EQ(Vb::dateToText(36526.75), "01/01/2000");
    {
        // Late in the day: today is the date, without its time.
        ManualClock clock(QDateTime(QDate(2024, 2, 29), QTime(23, 59)));
        EXPECT_EQ(Vb::today(), Vb::fromQDate(QDate(2024, 2, 29)));
        // One minute past 23:59 crosses midnight into 1 March.
        clock.advance(60 * 1000);
        EXPECT_EQ(Vb::today(), Vb::fromQDate(QDate(2024, 3, 1)));
    }
}

void expectConversions()
{
    const struct {
        const char *text;
        std::optional<double> expected;
    } numbers[] = {
        {"1.5", 1.5},
        {" -2.25 ", -2.25},
        {"+3", 3},
        {".5", 0.5},
        {"12.", 12},
        {"1,234.5", 1234.5},
        {"1e3", 1000},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3", std::nullopt},
        {"4.75%", std::nullopt},
    };
    // parseNumber accepts spaces, a sign, a leading or trailing point, thousands commas and
    // exponents. It gives no value when anything is left over, as in 1,5 or a percent sign.
    for (const auto &c : numbers)
        EXPECT_EQ(Vb::parseNumber(QString::fromLatin1(c.text)), c.expected) << c.text;
    // leadingNumber reads only the number at the start and gives 0 when there is none.
    EXPECT_EQ(Vb::leadingNumber("4.75%"), 4.75);
    EXPECT_EQ(Vb::leadingNumber(" 3.21abc"), 3.21);
    EXPECT_EQ(Vb::leadingNumber("abc"), 0.0);

    EXPECT_EQ(Vb::numberToText(1.5), "1.5");
    // 0.1 + 0.2 prints as 0.3 without its binary tail, and -0 prints without a sign.
    EXPECT_EQ(Vb::numberToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(Vb::numberToText(-0.0), "0");
    EXPECT_EQ(Vb::numberToText(1234567.25), "1234567.25");
    EXPECT_EQ(Vb::numberToText(1e20), "1e+20");
    EXPECT_EQ(Vb::singleToText(3.21f), "3.21");

    // Dates are month first, and the two-digit year 03 becomes 2003; a month of 13 or 30 February
    // gives no value.
    EXPECT_EQ(Vb::parseDate("7/4/03"), Vb::fromQDate(QDate(2003, 7, 4)));
    EXPECT_EQ(Vb::parseDate("12/31/1999"), Vb::fromQDate(QDate(1999, 12, 31)));
    EXPECT_EQ(Vb::parseDate("13/1/2003"), std::nullopt);
    EXPECT_EQ(Vb::parseDate("2/30/2003"), std::nullopt);
    EXPECT_EQ(Variant("2.5").toDouble(), 2.5);
    EXPECT_EQ(Variant(2.5).toText(), "2.5");
}

TEST(Values, ConversionsUseFullStopDecimalsAndMonthFirstDates)
{
    expectConversions();
}

TEST(Values, ConversionsAreTheSameUnderCommaDecimalLocale)
{
    CommaDecimalLocale german;
    // Checking that the locale took effect keeps this test from passing under the ordinary locale.
    ASSERT_TRUE(german.active());
    expectConversions();
}

} // namespace
