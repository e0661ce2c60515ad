/*
 * Checks the front page's data block. For a sample company, each parameterised case applies one
 * change and compares the text of one of the 22 items, numbered as on the form, against what the
 * form should show. The cases cover long text fields cut to fixed lengths, blanks for absent
 * values, fallbacks for zero or missing divisors, and percentage changes worked from quarterly
 * data. Two plain tests then check every field of an empty company and the footer built from a
 * given moment.
 */
#include "FixtureCompanies.h"
#include "FrontFigures.h"
#include "clsCompany.h"

#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using FrontFigures::Align;

// Item numbers of the data block, as they stand on the form.
enum Item {
    Company = 1,
    Date,
    PreparedBy,
    DataFrom,
    Exchange,
    Product,
    Reference,
    Preferred,
    Common,
    Insiders,
    Institution,
    Debt,
    ToTotalCapital,
    Dilution,
    Ticker,
    QuarterTitle,
    LatestSales,
    LatestEps,
    YearAgoSales,
    YearAgoEps,
    SalesChange,
    EpsChange
};

// One row holds a label for failure output, an edit to the sample company, the item to read and
// its expected text.
struct Case {
    const char *what;
    std::function<void(clsCompany &)> change;
    Item item;
    const char *text;
};

class DataBlockTexts : public ::testing::TestWithParam<Case>
{
};

TEST_P(DataBlockTexts, ReadAsTheFormExpects)
{
    clsCompany c;
    Fixtures::sample().fill(c);
    // The sample is filled before the change, so each case alters only what it names.
    GetParam().change(c);
    const auto items = FrontFigures::dataBlock(c);
    // The block must hold all 22 items in every case.
    ASSERT_EQ(items.size(), 22u);
    EXPECT_EQ(items[GetParam().item - 1].text, QString::fromUtf8(GetParam().text)) << GetParam().what;
}

// Leaves the sample untouched, for cases that read the sample's own values.
const auto asIs = [](clsCompany &) {};

INSTANTIATE_TEST_SUITE_P(
    Fixture, DataBlockTexts,
    ::testing::Values(
        Case{"a long name is printed whole",
             [](clsCompany &c) { c.setName(QStringLiteral("Consolidated Amalgamated Holdings of America")); }, Company,
             "Consolidated Amalgamated Holdings of America"},
        Case{"price date month first", asIs, Date, "11/14/06"},
        Case{"no price date", [](clsCompany &c) { c.setCurrentPriceDate(Variant::null()); }, Date, ""},
        Case{"prepared by the product", asIs, PreparedBy, "Quarrin"},
        Case{"vendor cut to nine", asIs, DataFrom, "S&P Compu"},
        Case{"exchange cut to eight", [](clsCompany &c) { c.Exchange = QStringLiteral("NASDAQ/NMS"); }, Exchange,
             "NASDAQ/N"},
        Case{"industry cut to eleven", [](clsCompany &c) { c.Industry = QStringLiteral("Semiconductors"); }, Product,
             "Semiconduct"},
        Case{"reference cut to twelve", [](clsCompany &c) { c.Reference = QStringLiteral("Value Line 2007"); },
             Reference, "Value Line 2"},
        Case{"preferred none", asIs, Preferred, "0.0"},
        Case{"huge figure printed in full", [](clsCompany &c) { c.TotalDebt = Variant(123456789.25); }, Debt,
             "123,456,789.3"},
        Case{"absent debt", [](clsCompany &c) { c.TotalDebt = Variant::null(); }, Debt, ""},
        Case{"institutions over common", asIs, Institution, "0.7"},
        Case{"no common shares: institutions", [](clsCompany &c) { c.CommonIssued = Variant(0.0); }, Institution,
             "0.0"},
        Case{"absent common shares: institutions", [](clsCompany &c) { c.CommonIssued = Variant(); }, Institution,
             "0.0"},
        Case{"absent holdings", [](clsCompany &c) { c.InstOwner = Variant::null(); }, Institution, ""},
        Case{"debt to capital", asIs, ToTotalCapital, "21.9"},
        Case{"absent preferred counts as none", [](clsCompany &c) { c.PreferredStock = Variant::null(); },
             ToTotalCapital, "21.9"},
        Case{"no debt", [](clsCompany &c) { c.TotalDebt = Variant(0.0); }, ToTotalCapital, "0.0"},
        Case{"no latest book value", [](clsCompany &c) { c.setAnnualData(10, 5, Variant::null()); }, ToTotalCapital,
             "0.0"},
        Case{"common shares of 0 weigh nothing",
             [](clsCompany &c) {
                 // Debt of 50 and preferred of 150 make a capital of 200 once zero common shares
                 // add nothing, so the ratio is 50 / 200 = 25.0.
                 c.TotalDebt = Variant(50.0);
                 c.PreferredStock = Variant(150.0);
                 c.CommonIssued = Variant(0.0);
             },
             ToTotalCapital, "25.0"},
        Case{"debt alone",
             [](clsCompany &c) {
                 // With preferred absent and no common weight, debt is the whole capital: 50 / 50
                 // gives 100.0.
                 c.TotalDebt = Variant(50.0);
                 c.PreferredStock = Variant::null();
                 c.CommonIssued = Variant(0.0);
             },
             ToTotalCapital, "100.0"},
        Case{"absent common shares: capital", [](clsCompany &c) { c.CommonIssued = Variant::null(); }, ToTotalCapital,
             "0.0"},
        Case{"capital of nothing",
             [](clsCompany &c) {
                 // Debt and preferred cancel and the latest book value is 0, so the capital sums
                 // to nothing and the ratio falls back to 0.0.
                 c.TotalDebt = Variant(-50.0);
                 c.PreferredStock = Variant(50.0);
                 c.setAnnualData(10, 5, Variant(0.0));
             },
             ToTotalCapital, "0.0"},
        Case{"dilution", [](clsCompany &c) { c.Full_Dil_Shares = Variant(9.79); }, Dilution, "10.0"},
        Case{"no dilution beyond common", [](clsCompany &c) { c.Full_Dil_Shares = Variant(8.9); }, Dilution, "0.0"},
        Case{"no common shares: dilution", [](clsCompany &c) { c.CommonIssued = Variant(0.0); }, Dilution, "None"},
        Case{"no diluted shares", [](clsCompany &c) { c.Full_Dil_Shares = Variant(0.0); }, Dilution, "None"},
        Case{"absent diluted shares", [](clsCompany &c) { c.Full_Dil_Shares = Variant::null(); }, Dilution, ""},
        Case{"ticker", asIs, Ticker, "SMPL"},
        Case{"quarter title", asIs, QuarterTitle, " FY 2005 Q3 (Ended 9/30/2006)"},
        Case{"latest EPS", asIs, LatestEps, "0.77"},
        Case{"absent quarter", [](clsCompany &c) { c.setQuarterlyData(4, 1, Variant::null()); }, YearAgoSales, ""},
        Case{"sales change",
             [](clsCompany &c) {
                 // Quarter 4 is the year-ago quarter and quarter 8 the latest, so (110 - 100) /
                 // 100 prints 10.0%.
                 c.setQuarterlyData(4, 1, 100.0);
                 c.setQuarterlyData(8, 1, 110.0);
             },
             SalesChange, "10.0%"},
        Case{"year-ago sales of 0", [](clsCompany &c) { c.setQuarterlyData(4, 1, 0.0); }, SalesChange, "0.0"},
        Case{"absent year-ago sales", [](clsCompany &c) { c.setQuarterlyData(4, 1, Variant::null()); }, SalesChange,
             "0.0"},
        Case{"absent latest sales", [](clsCompany &c) { c.setQuarterlyData(8, 1, Variant::null()); }, SalesChange,
             ""},
        Case{"EPS change",
             [](clsCompany &c) {
                 // EPS of 0.55 against 0.50 is the same 10.0% rise; a year-ago EPS of 0 or below
                 // prints NMF instead.
                 c.setQuarterlyData(4, 2, 0.50);
                 c.setQuarterlyData(8, 2, 0.55);
             },
             EpsChange, "10.0%"},
        Case{"year-ago EPS of 0", [](clsCompany &c) { c.setQuarterlyData(4, 2, 0.0); }, EpsChange, "NMF"},
        Case{"year-ago loss", [](clsCompany &c) { c.setQuarterlyData(4, 2, -0.2); }, EpsChange, "NMF"},
        Case{"absent year-ago EPS", [](clsCompany &c) { c.setQuarterlyData(4, 2, Variant::null()); }, EpsChange,
             "NMF"}));

TEST(DataBlock, EveryFieldOfAnEmptyCompanyIsBlankOrItsFallback)
{
    clsCompany c;
    QStringList texts;
    for (const auto &item : FrontFigures::dataBlock(c))
        texts << item.text;
    // Absent values print blank. The exceptions are the fixed prepared-by and data-from texts and
    // the 0.0, None and NMF fallbacks for fields worked from missing divisors.
    EXPECT_EQ(texts, (QStringList{"", "",    "Quarrin", "S&P Compu", "", "", "", "", "", "",    "0.0",
                                  "", "0.0", "None",    "",          "", "", "", "", "", "0.0", "NMF"}));
}

TEST(DataBlock, FooterReadsTheGivenMomentMonthFirst)
{
    // The moment is passed in, so the footer does not depend on the clock. 15:07 prints as 03:07
    // PM, and the date is month first with a two-digit year.
    const auto f = FrontFigures::footer(QDateTime(QDate(2007, 3, 9), QTime(15, 7, 42)));
    EXPECT_EQ(f.text, QStringLiteral("Printed: 03/09/07 03:07 PM Prepared by: Quarrin  Using ZAVO's Quarrin"));
    EXPECT_EQ(f.align, Align::Centre);
    EXPECT_EQ(f.fy, 1.0);
}

} // namespace
