/*
 * Tests how UserNumber turns typed text into numbers and numbers into text. read must take the
 * whole text as one number or give no value; leading takes the number at the start of the text and
 * ignores what follows. Each table runs once for every MachineLocale kind, with that kind's object
 * alive for the whole inner loop, so a result that depends on the machine's locale fails. The last
 * two tests check that read and leading agree on shared input, and that what show prints reads
 * back as the same value.
 */
#include "CommaLocale.h"
#include "UserNumber.h"

#include <QDate>
#include <gtest/gtest.h>
#include <optional>

namespace
{

TEST(UserNumberTest, ReadsTheShownFormsAndNothingElse)
{
    struct Case {
        const char *typed;
        // An empty optional means the text must be refused rather than read as zero.
        std::optional<double> value;
    };
    const std::optional<double> none;
    // A dollar sign may stand before or after the sign, so "-$12" and "$-12" both give -12, but
    // one after the digits, as in "12$", is refused. "3.4e38" is accepted while "1e39" is not.
    const Case cases[] = {
        {"12.34", 12.34},   {" 7 ", 7},      {"-3", -3},      {"+4", 4},         {"-3.0", -3},
        {".5", 0.5},        {"5.", 5},       {"1,500", 1500}, {"1,500.0", 1500}, {"1,234,567.25", 1234567.25},
        {"$12", 12},        {"-$12", -12},   {"$-12", -12},   {"1e3", 1000},     {"2.5E-1", 0.25},
        {"3.4e38", 3.4e38}, {"", none},      {"   ", none},   {"abc", none},     {"12abc", none},
        {"12,3", none},     // a comma only groups thousands
        {"1234,567", none}, // a first group of more than three digits
        {"1,5000", none},   {"1 500", none}, {".", none},     {"-", none},       {"$", none},
        {"--3", none},      {"$$3", none},   {"12$", none},   {"1e39", none}, // beyond single precision
        {"-1e39", none},    {"1e400", none}, {"nan", none},   {"inf", none},     {"0x10", none},
    };
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        // The failure message names the locale kind as well as the text, so a case that fails in
        // one locale only shows which one.
        const MachineLocale locale(kind);
        for (const Case &c : cases)
            EXPECT_EQ(UserNumber::read(QString::fromUtf8(c.typed)), c.value)
                << c.typed << " " << MachineLocale::name(kind);
    }
}

TEST(UserNumberTest, LeadingReadsTheNumberAtTheStart)
{
    struct Case {
        const char *typed;
        std::optional<double> value;
    };
    const std::optional<double> none;
    // The number ends at the first character that cannot continue it: "1,50" gives 1 because ",50"
    // is not a full group of three, "1.2.3" gives 1.2, and "12e" gives 12 because the exponent has
    // no digits. Spaces inside are passed over here, so "1 500" gives 1500, though read refuses
    // it.
    const Case cases[] = {
        {"35%", 35},   {"12abc", 12},  {"1,50", 1},    {"1 500", 1500}, {" 12 . 5 ", 12.5}, {"-3.0", -3},   {"+4", 4},
        {".5x", 0.5},  {"7.", 7},      {"1.2.3", 1.2}, {"2e3kg", 2000}, {"12e", 12},        {"3E-1%", 0.3}, {"$12", 12},
        {"-$12", -12}, {"", none},     {"   ", none},  {"abc", none},   {"%35", none},      {"-", none},    {".", none},
        {"e5", none},  {"1e39", none}, {"nan", none},  {"inf", none},
    };
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        const MachineLocale locale(kind);
        for (const Case &c : cases)
            EXPECT_EQ(UserNumber::leading(QString::fromUtf8(c.typed)), c.value)
                << c.typed << " " << MachineLocale::name(kind);
    }
}

// One rule for a typed number: every box reads the same text as the same
// number, whether it takes the whole text or the number at its start.
TEST(UserNumberTest, EveryBoxReadsATypedNumberAlike)
{
    struct Case {
        const char *typed;
        std::optional<double> value;
    };
    const std::optional<double> none;
    const Case cases[] = {
        {"$-12", -12},
        {"-$12", -12},
        {"$+4", 4},
        {"+$4", 4},
        {"$12", 12},
        {"-12", -12},
        {"1,500", 1500},
        {"-1,500.5", -1500.5},
        {"$1,234,567.25", 1234567.25},
        {"$-1,500", -1500},
        {" 7 ", 7},
        {".5", 0.5},
        {"5.", 5},
        {"2.5E-1", 0.25},
        {"", none},
        {"$", none},
        {"-$", none},
        {"$-", none},
        {"--3", none},
        {"$$3", none},
        {"abc", none},
        {"1e39", none},
        {"-1e39", none},
    };
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        const MachineLocale locale(kind);
        for (const Case &c : cases) {
            const QString typed = QString::fromUtf8(c.typed);
            EXPECT_EQ(UserNumber::read(typed), c.value) << c.typed << " " << MachineLocale::name(kind);
            EXPECT_EQ(UserNumber::leading(typed), c.value) << c.typed << " " << MachineLocale::name(kind);
            // What follows the number does not change it.
            if (c.value) {
                // Adding "%" checks that leading stops cleanly after a complete number of any
                // accepted form.
                EXPECT_EQ(UserNumber::leading(typed + QStringLiteral("%")), c.value) << c.typed;
            }
        }
    }
}

// What a window shows reads back as itself, the same in every locale.
TEST(UserNumberTest, ShowsFiguresAndDatesAsTheyAreRead)
{
    const struct {
        double value;
        const char *pattern;
        const char *shown;
    } figures[] = {
        {77.9, "#0.00", "77.90"}, {1234.5, "0.00", "1234.50"}, {-3, "#0.0", "-3.0"}, {1500, "#,##0.0", "1,500.0"}};
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        const MachineLocale locale(kind);
        for (const auto &f : figures) {
            const QString shown = UserNumber::show(f.value, QLatin1String(f.pattern));
            EXPECT_EQ(shown, QLatin1String(f.shown)) << MachineLocale::name(kind);
            EXPECT_EQ(UserNumber::read(shown), f.value) << f.shown << " " << MachineLocale::name(kind);
        }
        // The date is month, day and two-digit year, whatever the locale.
        EXPECT_EQ(UserNumber::showDate(QDate(2026, 12, 15)), QStringLiteral("12/15/26")) << MachineLocale::name(kind);
    }
}

} // namespace
