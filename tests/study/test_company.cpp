/*
 * Checks clsCompany's stored and derived annual figures, their log values, quarterly sums and
 * changes, and which writes raise signals. It also covers stored worksheet results, wizard
 * answers, index and value checks, and how fill, load and save forward to an installed
 * CompanyStore. Most tests use SampleCompany, which fills a fresh clsCompany from
 * Fixtures::sample() before each test; the rest start from an empty record. CompanyEvents,
 * attached to a company, counts its signals by kind, so a test can tell silent writes from
 * announced ones. Every Variant comparison goes through same(), which also requires the same kind,
 * so a value of the wrong kind fails even when it compares equal.
 */
#include "CompanyStore.h"
#include "FixtureCompanies.h"
#include "Globals.h"
#include "clsCompany.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

// The explicit null, which the tests keep apart from a default Variant(): item 16 reads as the
// default one, while a cleared figure reads as this one.
const Variant Null = Variant::null();
// The text a P/E item holds when the year's EPS is not positive, as in the sample's year 2 and
// after EPS is set to 0.
const Variant NMF("NMF");

class SampleCompany : public ::testing::Test
{
  protected:
    // gtest builds a new fixture for each test, so each test gets its own freshly filled company
    // and no test's writes reach another.
    void SetUp() override { Fixtures::sample().fill(c); }
    clsCompany c;
};

::testing::AssertionResult same(const Variant &actual, const Variant &expected)
{
    // Equality alone is not enough: both sides must also be of the same kind. On failure the
    // message prints the kind as a number so that a kind mismatch is visible.
    if (actual == expected && actual.kind() == expected.kind())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.toText().toStdString() << " (kind "
                                         << static_cast<int>(actual.kind()) << "), expected "
                                         << expected.toText().toStdString();
}

} // namespace

// Expected figures worked out from the record's formulas (Round half to even
// on the decimal value; item 15 of AnnualDataValue from the single-precision
// items 13 and 14).
TEST_F(SampleCompany, DerivedItems)
{
    // One sample year's expected items 10 to 15 in that order, plus item 15 as AnnualDataValue
    // computes it in single precision.
    struct Row {
        Variant preTax, margin, roe, highPE, lowPE, avgPE;
        float avgPESingle;
    };
    // Item 15 is the mean of items 13 and 14 rounded to one decimal. Year 4 gives (21.4 + 10.7) /
    // 2 = 16.05, which rounds to even as 16.0; year 8 gives (20.0 + 9.8) / 2 = 14.9.
    const Row rows[10] = {
        {13.333, 13.3, Null, 20.0, 10.0, 15.0, 15.0f},
        {-6.667, -6.1, -10.0, NMF, NMF, NMF, 0.0f},
        {14.769, 12.2, 26.1, 20.0, 10.0, 15.0, 15.0f},
        {17.231, 12.9, 25.5, 21.4, 10.7, 16.0, 16.0f},
        {19.077, Null, 24.2, 20.0, 10.3, 15.2, 15.1f}, // no sales; 15.15 rounds to even, 15.15f lies below
        {21.875, 13.6, 23.6, 20.0, 10.0, 15.0, 15.0f},
        {25.0, 14.1, 23.5, 20.0, 10.0, 15.0, 15.0f},
        {28.571, 14.7, 23.2, 20.0, 9.8, 14.9, 14.9f},
        {31.746, 14.8, 22.7, 20.0, 10.1, 15.0, 15.1f}, // 15.05 to even, 15.05f lies above
        {36.129, 15.3, 22.6, 20.0, 10.0, 15.0, 15.0f},
    };
    for (int16_t y = 1; y <= 10; ++y) {
        SCOPED_TRACE(y);
        const Row &r = rows[y - 1];
        const Variant expected[6] = {r.preTax, r.margin, r.roe, r.highPE, r.lowPE, r.avgPE};
        // Items 10 to 14 are checked twice, as a Variant and as AnnualDataValue's float; a Null or
        // NMF item must read 0.0f as a float.
        for (int32_t item = 10; item <= 15; ++item) {
            SCOPED_TRACE(item);
            EXPECT_TRUE(same(c.annualData(y, item), expected[item - 10]));
            // Item 15's float comes from the float items 13 and 14, not from its rounded Variant,
            // so it is checked against avgPESingle instead.
            if (item < 15) {
                const float single = expected[item - 10].isNumber() ? expected[item - 10].toSingle() : 0.0f;
                EXPECT_EQ(c.AnnualDataValue(y, item), single);
            }
        }
        EXPECT_EQ(c.AnnualDataValue(y, 15), r.avgPESingle);
    }
    // Item 16 lies past the derived items yet does not throw: it reads as an empty Variant, as
    // 0.0f and as absent.
    EXPECT_TRUE(same(c.annualData(1, 16), Variant()));
    EXPECT_EQ(c.AnnualDataValue(1, 16), 0.0f);
    EXPECT_FALSE(c.NotNullAnnualData(1, 16));
}

TEST_F(SampleCompany, PresenceOfFigures)
{
    // Presence here means NotNullAnnualData, which for a derived item asks that every input figure
    // be present, not just that a number can be computed.
    struct Case {
        int16_t year;
        int32_t item;
        bool present;
    };
    // Year 5 has no sales, so its sales and the sales-based items 10 and 11 are absent while its
    // EPS is present. Item 0 answers false rather than throwing.
    const Case cases[] = {
        {5, 1, false},  {5, 0, false},  {5, 2, true},   {10, 9, true},
        {5, 10, false}, {5, 11, false}, {4, 10, true},  {4, 11, true}, // pre-tax needs sales, profit and tax
        {1, 12, false}, {2, 12, true},                                 // ROE needs last year's book value
        {2, 13, false}, {2, 14, false}, {2, 15, false},                // loss year
        {3, 13, true},  {3, 14, true},  {3, 15, true},
    };
    for (const Case &k : cases)
        EXPECT_EQ(c.NotNullAnnualData(k.year, k.item), k.present) << k.year << "/" << k.item;
    // A missing figure reads as Null and as 0.0f; a present one reads as its double and its float.
    EXPECT_TRUE(same(c.annualData(5, 1), Null));
    EXPECT_EQ(c.AnnualDataValue(5, 1), 0.0f);
    EXPECT_TRUE(same(c.annualData(4, 1), 133.1));
    EXPECT_EQ(c.AnnualDataValue(4, 1), 133.1f);
}

TEST_F(SampleCompany, LogValues)
{
    // Expected log10 of item 10 per year. Year 7 gives log10(25.0) = 1.39794, and year 2's −6.667
    // is not positive and gives −3.0. Year 5 gives 0.0 even though its item 10 still holds 19.077.
    const double preTaxLogs[10] = {1.124927879110533,  -3.0,
                                   1.169351090492418,  1.236310482432331,
                                   0.0 /* no sales */, 1.3399480616943509,
                                   1.3979400086720377, 1.4559254411836373,
                                   1.5016890119157005, 1.5578559410728055};
    for (int16_t y = 1; y <= 10; ++y) {
        SCOPED_TRACE(y);
        // Log item 1 is log10 of sales, and 0.0 for year 5, where sales are missing.
        const double sales = y == 5 ? 0.0 : std::log10(c.annualData(y, 1).toDouble());
        EXPECT_NEAR(c.annualLogData(y, 1), sales, 1e-12);
        const double eps = c.annualData(y, 2).toDouble();
        // Log item 2 is log10 of EPS, or −3.0 for an EPS that is zero or negative, which keeps the
        // value finite where log10 is undefined.
        EXPECT_NEAR(c.annualLogData(y, 2), eps > 0 ? std::log10(eps) : -3.0, 1e-12);
        EXPECT_NEAR(c.annualLogData(y, 3), preTaxLogs[y - 1], 1e-12);
        // Log item 4 is log10 of annual item 9.
        EXPECT_NEAR(c.annualLogData(y, 4), std::log10(c.annualData(y, 9).toDouble()), 1e-12);
    }
    // Only log items 1 to 4 exist; 0 and 5 throw out_of_range.
    EXPECT_THROW(c.annualLogData(1, 0), std::out_of_range);
    EXPECT_THROW(c.annualLogData(1, 5), std::out_of_range);
}

TEST_F(SampleCompany, QuartersAndTrailingSums)
{
    // For this sample, TTM(3, …) reads the same 235 as TTM(2, …).
    EXPECT_DOUBLE_EQ(c.TTM(1, 1), 212);
    EXPECT_DOUBLE_EQ(c.TTM(2, 1), 235);
    EXPECT_DOUBLE_EQ(c.TTM(3, 1), 235);
    // EPS over the first four quarters is 0.55 + 0.60 + 0.62 + 0.63 = 2.40, and TTM(2, 2) sums
    // 0.65 + 0.68 + 0.70 + 0.77 = 2.80.
    EXPECT_DOUBLE_EQ(c.TTM(1, 2), 0.55 + 0.60 + 0.62 + 0.63);
    EXPECT_DOUBLE_EQ(c.TTM(2, 2), 0.65 + 0.68 + 0.70 + 0.77);

    // Expected percentage changes per quarter, item 1 for sales and item 2 for EPS.
    const double sales[8] = {10.0, 9.6, 11.1, 12.5, 10.8, 10.8, 10.8, 10.8};
    const double eps[8] = {18.2, 13.3, 12.9, 22.2, 16.7, 16.7, 16.7, 16.7};
    for (int16_t q = 1; q <= 8; ++q) {
        EXPECT_DOUBLE_EQ(c.quarterlyPercChange(q, 1), sales[q - 1]) << q;
        EXPECT_DOUBLE_EQ(c.quarterlyPercChange(q, 2), eps[q - 1]) << q;
    }

    // On a company holding a single quarter, the changes read 0.0 rather than failing.
    clsCompany empty;
    empty.setQuarterlyData(6, 1, 40.0);
    EXPECT_EQ(empty.quarterlyPercChange(2, 1), 0.0);
    EXPECT_EQ(empty.quarterlyPercChange(7, 1), 0.0);
}

TEST_F(SampleCompany, NullKeepsTheNumberForDerivedFigures)
{
    // CompanyEvents counts only from here on, so the fixture's own fill is not counted.
    CompanyEvents events(c);
    const double eps10Log = c.annualLogData(10, 2);
    // Nulling a figure marks it absent but keeps its number for the figures derived from it.
    c.setAnnualData(10, 2, Null);
    c.setAnnualData(10, 4, Null);
    c.setQuarterlyData(8, 1, Null);

    EXPECT_TRUE(same(c.annualData(10, 2), Null));
    EXPECT_EQ(c.AnnualDataValue(10, 2), 0.0f);
    EXPECT_FALSE(c.NotNullAnnualData(10, 2));
    // Item 13 depends on the nulled EPS and item 10 on the nulled tax figure, so both report
    // absent while their values stay as before.
    EXPECT_FALSE(c.NotNullAnnualData(10, 13));
    EXPECT_FALSE(c.NotNullAnnualData(10, 10));
    // The numbers that were there still count.
    EXPECT_TRUE(same(c.annualData(10, 13), 20.0));
    EXPECT_TRUE(same(c.annualData(10, 10), 36.129));
    // Year 10's EPS still counts as positive, so the count stays at 9, every year but the loss
    // year 2.
    EXPECT_EQ(c.numberofPositiveEPSYears(), 9);
    EXPECT_EQ(c.annualLogData(10, 2), eps10Log);
    EXPECT_TRUE(same(c.quarterlyData(8, 1), Null));
    EXPECT_DOUBLE_EQ(c.TTM(2, 1), 235);

    // The two annual writes and the one quarterly write raise one event each, and the last event
    // carries the Null.
    EXPECT_EQ(events.annual, 2);
    EXPECT_EQ(events.quarterly, 1);
    EXPECT_EQ(events.total(), 3);
    EXPECT_TRUE(same(events.lastValue, Null));

    // Present again with a new number.
    c.setAnnualData(10, 2, 3.5);
    EXPECT_TRUE(same(c.annualData(10, 13), 16.0));
    EXPECT_NEAR(c.annualLogData(10, 2), std::log10(3.5), 1e-12);
}

TEST(Company, ReturnOnEquityUsesLastYearsBookValue)
{
    // Year 5's ROE is year 5's EPS over year 4's item 5: 2.0 / 8.0 = 25 %. Year 5's own 1000 is
    // not used, and a missing or zero item 5 in year 4 gives Null rather than a division.
    clsCompany c;
    c.setAnnualData(4, 5, 8.0);
    c.setAnnualData(5, 5, 1000.0);
    c.setAnnualData(5, 2, 2.0);
    EXPECT_TRUE(same(c.annualData(5, 12), 25.0));
    EXPECT_TRUE(c.NotNullAnnualData(5, 12));

    c.setAnnualData(4, 5, Null);
    EXPECT_TRUE(same(c.annualData(5, 12), Null));
    EXPECT_FALSE(c.NotNullAnnualData(5, 12));
    EXPECT_EQ(c.AnnualDataValue(5, 12), 0.0f);

    c.setAnnualData(4, 5, 0.0);
    EXPECT_TRUE(same(c.annualData(5, 12), Null));
}

TEST(Company, TaxRateOfExactlyHundred)
{
    // Item 10 is item 3 divided by (1 − item 4 / 100): 10 / (1 − 0.50) = 20, whose log10 is
    // checked first.
    clsCompany c;
    c.setAnnualData(3, 1, 200.0);
    c.setAnnualData(3, 3, 10.0);
    c.setAnnualData(3, 4, 50.0);
    const double preTaxLog = c.annualLogData(3, 3);
    EXPECT_NEAR(preTaxLog, std::log10(20.0), 1e-12);

    // At exactly 100 the divisor is zero, so items 10 and 11 turn Null, while presence still holds
    // and the log keeps its last value.
    c.setAnnualData(3, 4, 100.0);
    EXPECT_TRUE(same(c.annualData(3, 10), Null));
    EXPECT_TRUE(same(c.annualData(3, 11), Null));
    EXPECT_EQ(c.AnnualDataValue(3, 10), 0.0f);
    EXPECT_TRUE(c.NotNullAnnualData(3, 10)); // all three figures are present
    EXPECT_EQ(c.annualLogData(3, 3), preTaxLog);

    // Above 100 is computed by the same formula.
    c.setAnnualData(3, 4, 120.0);
    EXPECT_TRUE(same(c.annualData(3, 10), -50.0));
    EXPECT_EQ(c.annualLogData(3, 3), Globals::safeLog10(-50.0));
}

TEST(Company, PriceEarningsWithoutPrices)
{
    // With EPS but no price, item 13 reads 0.0 yet counts as absent. An EPS of 0 turns items 13
    // and 15 into NMF, and item 14 then reads 0.0f.
    clsCompany c;
    c.setAnnualData(3, 2, 1.5);
    EXPECT_TRUE(same(c.annualData(3, 13), 0.0));
    EXPECT_FALSE(c.NotNullAnnualData(3, 13));
    c.setAnnualData(3, 2, 0.0);
    EXPECT_TRUE(same(c.annualData(3, 13), NMF));
    EXPECT_TRUE(same(c.annualData(3, 15), NMF));
    EXPECT_EQ(c.AnnualDataValue(3, 14), 0.0f);
}

TEST(Company, YearsWithPricesAndSize)
{
    // The count runs from the first year holding item 6 through year 10: 8 years with a price in
    // year 3, and only 4 with a price in year 7 alone. OldEnough holds at 8 but not at 4.
    clsCompany c;
    EXPECT_EQ(c.numberOfYearsWithPrices(), 0);
    EXPECT_FALSE(c.OldEnough());
    c.setAnnualData(3, 6, 12.0);
    c.setAnnualData(7, 6, 15.0);
    EXPECT_EQ(c.numberOfYearsWithPrices(), 8);
    EXPECT_TRUE(c.OldEnough());
    c.setAnnualData(3, 6, Null);
    EXPECT_EQ(c.numberOfYearsWithPrices(), 4);
    EXPECT_FALSE(c.OldEnough());

    // BigEnough needs year 10 sales strictly above 50: 50.0 fails, 50.01 passes and Null fails.
    EXPECT_FALSE(c.BigEnough());
    c.setAnnualData(10, 1, 50.0);
    EXPECT_FALSE(c.BigEnough());
    c.setAnnualData(10, 1, 50.01);
    EXPECT_TRUE(c.BigEnough());
    c.setAnnualData(10, 1, Null);
    EXPECT_FALSE(c.BigEnough());
}

TEST(Company, FiscalYearAndLatestQuarter)
{
    // Each case holds the two end dates, the expected quarter number and how many years the
    // quarter's year lies past the fiscal year number.
    struct Case {
        QDate fiscalEnd, quarterEnd;
        int16_t number, quarterYearOffset;
    };
    // In all four cases the fiscal year number is the end date's year less one. A December 2005
    // fiscal end with a September 2006 quarter gives quarter 3 of the following year.
    const Case cases[] = {
        {{2005, 12, 30}, {2006, 9, 30}, 3, 1},
        {{2005, 12, 30}, {2005, 12, 31}, 4, 0},
        {{2005, 6, 29}, {2005, 12, 31}, 2, 1},
        {{2005, 6, 29}, {2006, 8, 31}, 4, 0}, // two months on still counts as the year's last quarter
    };
    // Each case uses a fresh company, and setting the dates must raise no event.
    for (const Case &k : cases) {
        clsCompany c;
        CompanyEvents events(c);
        c.setLastFiscalYearEndDate(Vb::fromQDate(k.fiscalEnd));
        c.setLastQuarterEndDate(Vb::fromQDate(k.quarterEnd));
        EXPECT_EQ(c.lastFiscalYearNumber(), k.fiscalEnd.year() - 1);
        EXPECT_EQ(c.lastQuarterNumber(), k.number) << k.quarterEnd.toString().toStdString();
        EXPECT_EQ(c.lastQuarterYear(), c.lastFiscalYearNumber() + k.quarterYearOffset);
        EXPECT_EQ(events.total(), 0);
    }
}

TEST(Company, NewRecord)
{
    // A new record has unanswered wizard questions (−1), no buy price, an empty analyst estimate
    // and dividend, and Null figures with log 0. It is not from the web and has no judgment set.
    clsCompany c;
    for (int16_t q = 1; q <= 5; ++q)
        EXPECT_EQ(c.wizQuestion(q), -1);
    EXPECT_TRUE(same(c.buyPrice(), Null));
    EXPECT_TRUE(c.AnalystEst().isEmpty());
    EXPECT_TRUE(c.CurrentDiv.isEmpty());
    EXPECT_TRUE(same(c.annualData(10, 1), Null));
    EXPECT_EQ(c.annualLogData(10, 1), 0.0);
    EXPECT_FALSE(c.newFromWeb);
    // Casts each index from 0 to JudgmentValueCount − 1 to a JudgmentValue.
    for (int j = 0; j < clsCompany::JudgmentValueCount; ++j)
        EXPECT_FALSE(c.judgmentIsSet(static_cast<clsCompany::JudgmentValue>(j)));
}

TEST(Company, WhichWritesRaiseEvents)
{
    clsCompany c;
    CompanyEvents events(c);

    // An annual write raises one annual event and records the year, item and value written; a
    // quarterly write records its Null the same way.
    c.setAnnualData(4, 6, 12.5);
    EXPECT_EQ(events.annual, 1);
    EXPECT_EQ(events.lastYear, 4);
    EXPECT_EQ(events.lastItem, 6);
    EXPECT_TRUE(same(events.lastValue, 12.5));
    c.setQuarterlyData(8, 2, Null);
    EXPECT_EQ(events.quarterly, 1);
    EXPECT_TRUE(same(events.lastValue, Null));
    c.FireDataChanged();
    EXPECT_EQ(events.data, 1);
    c.FireJudgementChanged();
    EXPECT_EQ(events.judgment, 1);
    EXPECT_EQ(events.total(), 4);

    // Results written back by a worksheet and most wizard answers are silent.
    events.clear();
    c.setPretaxprofit5yravg(12.0);
    c.setRoe5yravg(18.0);
    c.setPeFcstHighPE(22.0);
    c.setPeFcstLowPE(11.0);
    c.setQualityIndex(7.5f);
    c.setHvr(95.0f);
    c.setBuyPrice(31.25);
    c.setWizQuestion(2, 1);
    c.setWizOthergrowth(9.5f);
    c.setLastFiscalYearEndDate(Fixtures::date(2005, 12, 30));
    EXPECT_EQ(events.total(), 0);

    // The typed P/E becomes the forecast high P/E judgment: one event.
    c.setWizOtherPE(18.0f);
    EXPECT_EQ(events.judgment, 1);
    EXPECT_EQ(events.total(), 1);
    EXPECT_TRUE(same(c.forcastHighPe(), 18.0));
    EXPECT_TRUE(c.judgmentIsSet(clsCompany::JudgmentValue::forcastHighPe));
}

TEST(Company, StoredResults)
{
    clsCompany c;
    // The buy price is kept in single precision, so 31.3 reads back as the float 31.3f.
    c.setBuyPrice(31.3);
    EXPECT_TRUE(same(c.buyPrice(), Variant(31.3f)));
    c.setBuyPrice(Null);
    EXPECT_TRUE(same(c.buyPrice(), Null));
    c.setHvr(88.8f);
    c.setQualityIndex(6.2f);
    EXPECT_EQ(c.hvr(), 88.8f);
    EXPECT_EQ(c.QualityIndex(), 6.2f);

    // A failed calculation step keeps the previous result.
    c.setPeFcstHighPE(21.5);
    // These setters ignore NaN, infinity and a number beyond float range: the high P/E and hvr
    // keep their values, and the buy price stays at the Null written before.
    c.setPeFcstHighPE(std::nan(""));
    c.setHvr(INFINITY);
    c.setBuyPrice(1e300);
    EXPECT_EQ(c.peFcstHighPE(), 21.5);
    EXPECT_EQ(c.hvr(), 88.8f);
    EXPECT_TRUE(same(c.buyPrice(), Null));
}

TEST(Company, WizardAnswers)
{
    clsCompany c;
    // Answers go to questions 1 to 5; 0 is a valid answer and −1 means unanswered.
    c.setWizQuestion(1, 2);
    c.setWizQuestion(5, 0);
    c.setWizOthergrowth(11.0f);
    c.setWizOtherPE(17.0f);
    EXPECT_EQ(c.wizQuestion(1), 2);
    EXPECT_EQ(c.wizQuestion(5), 0);
    // resetWizardAnswers clears the answers and the two typed values, but the forecast high P/E
    // judgment that setWizOtherPE wrote stays.
    c.resetWizardAnswers();
    EXPECT_EQ(c.wizQuestion(1), -1);
    EXPECT_EQ(c.wizQuestion(5), -1);
    EXPECT_EQ(c.wizOthergrowth(), 0.0f);
    EXPECT_EQ(c.wizOtherPE(), 0.0f);
    EXPECT_TRUE(same(c.forcastHighPe(), 17.0)); // the judgment stays
    EXPECT_THROW(c.wizQuestion(0), std::out_of_range);
    EXPECT_THROW(c.setWizQuestion(6, 1), std::out_of_range);
}

TEST_F(SampleCompany, BadIndexesAndValuesChangeNothing)
{
    CompanyEvents events(c);
    // Years outside 1 to 10, quarters outside 1 to 8, quarterly item 3, negative items and writes
    // to derived item 10 all throw out_of_range.
    EXPECT_THROW(c.setAnnualData(0, 1, 5.0), std::out_of_range);
    EXPECT_THROW(c.setAnnualData(11, 1, 5.0), std::out_of_range);
    EXPECT_THROW(c.setAnnualData(1, 10, 5.0), std::out_of_range);
    EXPECT_THROW(c.setAnnualData(1, -1, 5.0), std::out_of_range);
    EXPECT_THROW(c.annualData(1, -1), std::out_of_range);
    EXPECT_THROW(c.annualData(0, 1), std::out_of_range);
    EXPECT_THROW(c.NotNullAnnualData(11, 1), std::out_of_range);
    EXPECT_THROW(c.AnnualDataValue(11, 1), std::out_of_range);
    EXPECT_THROW(c.setQuarterlyData(9, 1, 5.0), std::out_of_range);
    EXPECT_THROW(c.setQuarterlyData(1, 3, 5.0), std::out_of_range);
    EXPECT_THROW(c.quarterlyData(0, 1), std::out_of_range);
    EXPECT_THROW(c.TTM(1, 0), std::out_of_range);
    EXPECT_THROW(c.quarterlyPercChange(9, 1), std::out_of_range);

    // Text that is not a number, NaN, infinity and a date serial out of range throw
    // invalid_argument.
    EXPECT_THROW(c.setAnnualData(1, 1, "abc"), std::invalid_argument);
    EXPECT_THROW(c.setAnnualData(1, 1, std::nan("")), std::invalid_argument);
    EXPECT_THROW(c.setAnnualData(1, 1, INFINITY), std::invalid_argument);
    EXPECT_THROW(c.setQuarterlyData(1, 1, "n/a"), std::invalid_argument);
    EXPECT_THROW(c.setLastFiscalYearEndDate(1e9), std::invalid_argument);

    // After all the throws the record is unchanged and nothing was raised: the sample's 100, 50
    // and fiscal year 2004 remain.
    EXPECT_EQ(events.total(), 0);
    EXPECT_TRUE(same(c.annualData(1, 1), 100.0));
    EXPECT_TRUE(same(c.quarterlyData(1, 1), 50.0));
    EXPECT_EQ(c.lastFiscalYearNumber(), 2004);

    // A number in a text is a number.
    c.setAnnualData(1, 1, "125.5");
    EXPECT_TRUE(same(c.annualData(1, 1), 125.5));
}

// The study links without the data source: its fill, load and save members
// forward to the store the data source installs, and without one nothing is
// filled, loaded or saved.
TEST(CompanyStoreTest, FillLoadAndSaveGoThroughTheInstalledStore)
{
    // The test's store records each ticker load and each save in asked. A ticker load fails only
    // for NONE, and an id load succeeds only for positive ids.
    struct Store : CompanyStore {
        bool loadXMLCompanyFromTicker(clsCompany &company, const QString &ticker) override
        {
            asked << ticker;
            company.setName(QStringLiteral("Filled ") + ticker);
            return ticker != QStringLiteral("NONE");
        }
        bool initByIDFromDB(clsCompany &company, qint64 id) override
        {
            company.setName(QStringLiteral("Saved %1").arg(id));
            return id > 0;
        }
        bool Save(clsCompany &company) override
        {
            asked << QStringLiteral("save ") + company.name();
            return true;
        }
        int32_t moveCompanyDataToRs(const clsCompany &, QSqlRecord &) override { return 0; }
        QStringList asked;
    } store;

    clsCompany c;
    c.setTicker(QStringLiteral("ACME"));
    c.setForcastHighPe(30.0);
    c.setUseBusinessModel(true);
    int announced = 0;
    // announced counts every dataChanged signal over the whole test.
    QObject::connect(&c, &clsCompany::dataChanged, [&] { ++announced; });

    // With no store installed, every call returns false and no name is filled in.
    EXPECT_FALSE(c.initByTickerFromWeb(QStringLiteral("BRLW")));
    EXPECT_FALSE(c.updateFromWeb());
    EXPECT_FALSE(c.initByIDFromDB(7));
    EXPECT_FALSE(c.Save());
    EXPECT_EQ(c.name(), QString());
    EXPECT_EQ(announced, 1); // an update announces itself, filled or not

    // install is static, so the store is removed again at the end to keep it out of later tests.
    CompanyStore::install(&store);
    EXPECT_TRUE(c.updateFromWeb());
    EXPECT_EQ(c.name(), QStringLiteral("Filled ACME"));
    EXPECT_TRUE(c.forcastHighPe() == Variant(30.0)); // an update keeps the judgments
    // A failed ticker load leaves newFromWeb false. A successful one sets it and starts the
    // judgments over, while the business-model switch stays on.
    EXPECT_FALSE(c.initByTickerFromWeb(QStringLiteral("NONE")));
    EXPECT_FALSE(c.newFromWeb);
    EXPECT_TRUE(c.initByTickerFromWeb(QStringLiteral("BRLW")));
    EXPECT_TRUE(c.newFromWeb);
    EXPECT_TRUE(c.userJudgment(clsCompany::JudgmentValue::forcastHighPe).isNull()); // a new one starts over
    EXPECT_TRUE(c.useBusinessModel());
    // Save hands the store the name the last fill gave, Filled BRLW.
    EXPECT_TRUE(c.Save());
    EXPECT_FALSE(c.initByIDFromDB(0));
    EXPECT_TRUE(c.initByIDFromDB(7));
    EXPECT_EQ(c.name(), QStringLiteral("Saved 7"));
    // asked lists the store calls in order, except the id loads, which record nothing.
    EXPECT_EQ(store.asked, (QStringList{"ACME", "NONE", "BRLW", "save Filled BRLW"}));
    EXPECT_EQ(announced, 3);
    CompanyStore::install(nullptr);
}
