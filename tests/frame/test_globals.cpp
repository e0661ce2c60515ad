/*
 * Tests for Globals helpers covering rating letters, a logarithm that never fails and grid drawing
 * on a RecordingSurface. They also cover text conversions that fall back to zero or the neutral
 * date instead of failing. Date text normalization reads a two-digit year against today.
 * TodayFixed pins today through a ManualClock while it lives, and the conversion checks repeat
 * under a comma decimal locale.
 */
#include "Clock.h"
#include "CommaLocale.h"
#include "Globals.h"
#include "RecordingSurface.h"
#include "VbDate.h"

#include <gtest/gtest.h>

namespace
{

// The date serial of a calendar day.
double dateOf(int y, int m, int d)
{
    return Vb::fromQDate(QDate(y, m, d));
}

class TodayFixed
{
  public:
    // Pins the clock at noon of the given day.
    explicit TodayFixed(QDate d) : m_clock(QDateTime(d, QTime(12, 0))) {}

  private:
    ManualClock m_clock;
};

TEST(Globals, RatingLetterAndSafeLogarithm)
{
    const struct {
        float score;
        const char *letter;
    } cases[] = {{3.3f, "R"}, {3.31f, "Y"}, {6.6f, "Y"}, {6.61f, "G"}, {0.0f, "R"}, {-2.0f, "R"}, {10.0f, "G"}};
    for (const auto &c : cases)
        EXPECT_EQ(Globals::getRatingLetter(c.score), c.letter) << c.score;
    EXPECT_DOUBLE_EQ(Globals::safeLog10(1000), 3.0);
    EXPECT_EQ(Globals::safeLog10(1), 0.0);
    // Zero and negatives give -3, where log10 would give minus infinity or NaN.
    EXPECT_DOUBLE_EQ(Globals::safeLog10(0), -3.0);
    EXPECT_DOUBLE_EQ(Globals::safeLog10(-5), -3.0);
}

TEST(Globals, GridLinesAreTheInnerLinesInTheSurfaceState)
{
    RecordingSurface s;
    s.setForeColor(0x0000FF);
    s.setDrawWidth(3);
    // 8 and 4 count the inner lines, so the steps are 900/9 and 500/5, both 100. Each line takes
    // the last argument, 1, as its width and the fore colour already set.
    Globals::drawGridLines(s, 0, 0, 900, 500, 8, 4, 1);
    std::vector<RecordingSurface::Line> expected;
    for (int k = 1; k <= 8; ++k)
        expected.push_back({100.0 * k, 0, 100.0 * k, 500, 1, 0x0000FF});
    for (int k = 1; k <= 4; ++k)
        expected.push_back({0, 100.0 * k, 900, 100.0 * k, 1, 0x0000FF});
    EXPECT_EQ(s.lines, expected);

    RecordingSurface none;
    // Counts of zero or less draw nothing, yet the draw width is still left at the last argument.
    Globals::drawGridLines(none, 0, 0, 900, 500, 0, -1, 2);
    EXPECT_TRUE(none.lines.empty());
    EXPECT_EQ(none.drawWidth(), 2);
}

void expectTextConversions()
{
    const struct {
        const char *text;
        int16_t expected;
    } integers[] = {{"12", 12}, {"2.5", 2}, {"3.5", 4}, {"-32768", -32768}, {"40000", 0}, {"abc", 0}, {"", 0}};
    for (const auto &c : integers)
        EXPECT_EQ(Globals::textToInteger(c.text), c.expected) << c.text;

    // Four decimals are kept: 12.34565 gives 12.3456 and -0.00015 gives -0.0002. A value out of
    // range, such as 1e20, gives 0.
    EXPECT_EQ(Globals::textToCurrency("12.34565"), 12.3456);
    EXPECT_EQ(Globals::textToCurrency("-0.00015"), -0.0002);
    EXPECT_EQ(Globals::textToCurrency("1e20"), 0.0);
    EXPECT_EQ(Globals::textToCurrency(""), 0.0);
    EXPECT_EQ(Globals::textToDouble("1234.5678"), 1234.5678);
    // A comma is never a decimal point here, not even under a comma decimal locale.
    EXPECT_EQ(Globals::textToDouble("1,5"), 0.0);
    EXPECT_EQ(Globals::textToDate("12/31/2003"), dateOf(2003, 12, 31));
    EXPECT_EQ(Globals::textToDate(""), Vb::neutralDate());
    EXPECT_EQ(Globals::textToDate("no date"), Vb::neutralDate());
    // Only empty text gives null; text that is not a number gives 0.
    EXPECT_TRUE(Globals::textToCurrencyOrNull("").isNull());
    EXPECT_EQ(Globals::textToCurrencyOrNull("x"), Variant(0.0));
    EXPECT_EQ(Globals::textToCurrencyOrNull("12.5"), Variant(12.5));
}

TEST(Globals, TextConversionsNeverFail)
{
    expectTextConversions();
}

TEST(Globals, TextConversionsAreTheSameUnderCommaDecimalLocale)
{
    CommaDecimalLocale german;
    ASSERT_TRUE(german.active());
    expectTextConversions();
    TodayFixed today(QDate(2024, 6, 15));
    EXPECT_EQ(Globals::normalizeDateText("7/4/03"), "07/04/2003");
}

TEST(Globals, DotsAndApostrophes)
{
    EXPECT_EQ(Globals::replaceFirstDot("ABC.D"), "ABC_D");
    // Only the first dot is replaced.
    EXPECT_EQ(Globals::replaceFirstDot("A.B.C"), "A_B.C");
    EXPECT_EQ(Globals::replaceFirstDot("XYZ"), "XYZ");
    // Each apostrophe becomes %.
    EXPECT_EQ(Globals::escapeApostrophes("Ann's Bakers' Co"), "Ann%s Bakers% Co");
    EXPECT_EQ(Globals::escapeApostrophes(""), "");
}

TEST(Globals, NormalizeDateText)
{
    TodayFixed today(QDate(2024, 6, 15));
    const struct {
        const char *text;
        const char *expected;
    } cases[] = {
        {"12/31/2003", "12/31/2003"},
        {"1/5/2003", "01/05/2003"},
        {"7/4/03", "07/04/2003"},
        {"12252003", "12/25/2003"},
        // 30 is past February's 29: the day is 3 and the year reads "0/2003", 0.
        {"2/30/2003", "02/03/2000"},
        // 13 is no month: the month is 1 and the rest "3/5/2003" goes on.
        {"13/5/2003", "01/03/2005"},
        {"5/1/45", "05/01/1945"},
        {"5/1/29", "05/01/1929"},
        {"", "11/30/2023"},
        {"x", "11/30/2023"},
        // A year that does not convert stays 0; a date that cannot be built stays
        // the epoch; the "-" is taken as the separator.
        {"1/1/99999", "01/01/2000"},
        {"1/1/12000", "12/30/1899"},
        {"1/1/-5000", "01/01/5000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Globals::normalizeDateText(c.text), c.expected) << c.text;
}

TEST(Globals, ShortYearStaysInThisCenturyOnceItsDayHasCome)
{
    {
        TodayFixed today(QDate(2029, 4, 30));
        // A two-digit year goes in this century unless that date is still after today, in which
        // case it goes in the last: 29 on 30 April 2029 is 1929, and on 1 May 2029 it is 2029.
        EXPECT_EQ(Globals::normalizeDateText("5/1/29"), "05/01/1929");
    }
    TodayFixed today(QDate(2029, 5, 1));
    EXPECT_EQ(Globals::normalizeDateText("5/1/29"), "05/01/2029");
}

TEST(Globals, SubtractCentury)
{
    // Month, day and time fraction are kept. The exception is 29 February whose year a century
    // back has none: 2000 is a leap year and 1900 is not, so that day becomes the 28th.
    EXPECT_EQ(Globals::subtractCentury(dateOf(2029, 5, 1)), dateOf(1929, 5, 1));
    EXPECT_EQ(Globals::subtractCentury(dateOf(2028, 2, 29)), dateOf(1928, 2, 29));
    EXPECT_EQ(Globals::subtractCentury(dateOf(2000, 2, 29)), dateOf(1900, 2, 28));
    EXPECT_EQ(Globals::subtractCentury(dateOf(2029, 5, 1) + 0.25), dateOf(1929, 5, 1) + 0.25);
}

} // namespace
