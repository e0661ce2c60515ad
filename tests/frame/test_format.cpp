/*
 * Table tests for Vb::format on numbers and Vb::formatDate on date serials. Each table runs once
 * in the default locale and once under CommaDecimalLocale; the same expected text shows output
 * keeps a full stop and comma grouping in both. Number patterns take the sections
 * positive;negative;zero, and a value that is not finite formats as NMF.
 */
#include "CommaLocale.h"
#include "Format.h"
#include "VbDate.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{

struct NumberCase {
    const char *pattern;
    double value;
    const char *expected;
};

// Rounding goes half away from zero at the pattern's last digit: 1.25 gives 1.3, -1.25 gives -1.3,
// and 2.5 gives 3. A negative that rounds to zero shows no sign, so -0.04 gives 0.0. A second
// section is still chosen by the unrounded sign, so -0.01 gives NMF. % multiplies by 100 first,
// and a pattern with no 0 before the point drops the leading zero, so 0.5 in #,###.0 gives .5.
const NumberCase kNumbers[] = {
    {"##,##0.0", 1234567.8, "1,234,567.8"},
    {"##,##0.0", 0, "0.0"},
    {"##,##0.0", 1.25, "1.3"},
    {"##,##0.0", -1.25, "-1.3"},
    {"##,##0.0", 0.05, "0.1"},
    {"##,##0.0", -0.04, "0.0"},
    {"##,##0.0", 999.96, "1,000.0"},
    {"##,##0.00", 2.675, "2.68"},
    {"##,##0.00", -1234.005, "-1,234.01"},
    {"##,##0.000", 1234.5675, "1,234.568"},
    {"###,##0.0", 123456.78, "123,456.8"},
    {"###,##0.000", 0.0005, "0.001"},
    {"###,##0.0;NMF", 12.34, "12.3"},
    {"###,##0.0;NMF", 0, "0.0"},
    {"###,##0.0;NMF", -5, "NMF"},
    {"###,##0.0;NMF", -0.01, "NMF"},
    {"##0.0", 1234.56, "1234.6"},
    {"##0.00", -0.005, "-0.01"},
    {"#,##0.00", 1000, "1,000.00"},
    {"#,##0.00", 0.999, "1.00"},
    {"##,##0.0%", 0.1, "10.0%"},
    {"##,##0.0%", 0.0145, "1.5%"},
    {"##,##0.0%", -0.25, "-25.0%"},
    {"##,##0.0%", 12.5, "1,250.0%"},
    {"#,###.0", 0.5, ".5"},
    {"#,###.0", 1234.56, "1,234.6"},
    {"#,###.00", 0.5, ".50"},
    {"#,###.00", 0, ".00"},
    {"#,###.00", 1234.5, "1,234.50"},
    {"##.0", 123.45, "123.5"},
    {"##.0", 0.04, ".0"},
    {"##%", 0.125, "13%"},
    {"##%", 0.05, "5%"},
    {"##%", 0.3, "30%"},
    {"#0.0", 0.04, "0.0"},
    {"#0.0", 14.95, "15.0"},
    {"#0.00", 3.14159, "3.14"},
    {"#0.#", 10, "10."},
    {"#0.#", 9.45, "9.5"},
    {"#0.#", 0.04, "0."},
    {"#0.", 95, "95."},
    {"#0.", 94.5, "95."},
    {"###0.00", 12345.678, "12345.68"},
    {" ##.0", 12.34, " 12.3"},
    {" ##.0", 0.5, " .5"},
    {" ##.0", -3.25, "- 3.3"},
    {"0.00", 1e6, "1000000.00"},
    {"0.00", 0.125, "0.13"},
    {"#,##0.0", 1234567.89, "1,234,567.9"},
    {"#,##0.0", 1e15, "1,000,000,000,000,000.0"},
    {"0", 2.5, "3"},
    {"0", -2.5, "-3"},
    {"#", 0, ""},
    {"0.0;(0.0)", -1.5, "(1.5)"},
    {"0.0;(0.0);zero", 0, "zero"},
    {"0.0;;zero", -1.5, "-1.5"},
    {"0.00", std::numeric_limits<double>::infinity(), "NMF"},
    {"0.00", std::numeric_limits<double>::quiet_NaN(), "NMF"},
};

void expectNumbers()
{
    for (const NumberCase &c : kNumbers)
        EXPECT_EQ(Vb::format(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.pattern << " of " << c.value;
}

// Builds a date serial: whole days from dateSerial plus the time as a fraction of 86400 seconds.
// For example, 15:07 adds 54420/86400, about 0.6299.
double at(int y, int m, int d, int hh = 0, int mi = 0, double s = 0)
{
    return *Vb::dateSerial(y, m, d) + (hh * 3600 + mi * 60 + s) / 86400.0;
}

struct DateCase {
    double days;
    const char *pattern;
    const char *expected;
};

void expectDates()
{
    // 23:59:59.7 rounds up to the next second and carries into the new year. -1.25 is day -1,
    // 12/29/1899, plus a quarter day, which reads as 06:00. The time pattern name is matched
    // without regard to case.
    const DateCase cases[] = {
        {at(2003, 7, 4, 15, 7), "mm/dd/yy", "07/04/03"},
        {at(2003, 7, 4, 15, 7), "mm/dd/yyyy", "07/04/2003"},
        {at(2003, 7, 4, 15, 7), "Medium Time", "03:07 PM"},
        {at(1999, 12, 31), "Medium Time", "12:00 AM"},
        {at(1999, 12, 31, 12, 5), "medium time", "12:05 PM"},
        {at(1999, 12, 31, 23, 59, 59.7), "mm/dd/yyyy hh:nn:ss", "01/01/2000 00:00:00"},
        {at(2003, 7, 4, 9, 30), "m/d/yyyy h:mm AMPM", "7/4/2003 9:30 AM"},
        {-1.25, "mm/dd/yyyy hh:nn", "12/29/1899 06:00"},
        {Vb::neutralDate(), "mm/dd/yyyy", "01/01/1000"},
    };
    for (const DateCase &c : cases)
        EXPECT_EQ(Vb::formatDate(c.days, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.expected))
            << c.pattern << " of " << c.days;
}

TEST(Format, NumberPatterns)
{
    expectNumbers();
}

TEST(Format, SingleAndWholeValuesAndVariants)
{
    // A single is taken as written (2.675f lies below 2.675 as a double).
    EXPECT_EQ(Vb::format(2.675f, "0.00"), "2.68");
    // 1.15f likewise rounds as the written 1.15.
    EXPECT_EQ(Vb::format(1.15f, "#0.0"), "1.2");
    EXPECT_EQ(Vb::format(5, "0.0"), "5.0");
    EXPECT_EQ(Vb::format(Variant(3.0), "0.00"), "3.00");
    // Text that reads as a number is formatted as one. Other text such as NMF passes through
    // unchanged, and null or empty variants give empty text.
    EXPECT_EQ(Vb::format(Variant("12.5"), "0.00"), "12.50");
    EXPECT_EQ(Vb::format(Variant("NMF"), "0.00"), "NMF");
    EXPECT_EQ(Vb::format(Variant::null(), "0.00"), "");
    EXPECT_EQ(Vb::format(Variant(), "0.00"), "");
}

TEST(Format, DatesAndTimes)
{
    expectDates();
}

TEST(Format, SameUnderCommaDecimalLocale)
{
    // Only while german lives are the checks below run under a comma decimal locale.
    CommaDecimalLocale german;
    ASSERT_TRUE(german.active());
    expectNumbers();
    expectDates();
    EXPECT_EQ(Vb::format(2.675f, "0.00"), "2.68");
    // The text 12.5 is still read with a full stop under this locale.
    EXPECT_EQ(Vb::format(Variant("12.5"), "0.00"), "12.50");
}

} // namespace
