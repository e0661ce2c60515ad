/*
 * Checks how clsCompany fills itself from the sample web service: which change signals one
 * retrieval emits and how often, which judgments an update keeps, and that a quote that cannot be
 * read, or that names another ticker, leaves the price Null while the figures still arrive. The
 * fixture's listen zeroes the counts and connects to the company's four change signals, so it is
 * called after any set-up whose own signals should not be counted. ymd gives the Vb date number
 * that every date comparison here is made in.
 */
#include "APIDeclares.h"
#include "Clock.h"
#include "RetrieveSupport.h"
#include "VbDate.h"
#include "clsCompany.h"
#include "clsWebResourceMgr.h"
#include "clsXMLCompany.h"

#include <QJsonArray>
#include <QJsonObject>

namespace
{

double ymd(int y, int m, int d)
{
    return Vb::fromQDate(QDate(y, m, d));
}

} // namespace

class CompanyFill : public WebFixture
{
  protected:
    // Each call adds new connections and removes none, so calling it twice on one company would
    // count every signal twice.
    void listen(clsCompany &c)
    {
        events = {};
        QObject::connect(&c, &clsCompany::annualDataChanged, [this] { ++events.annual; });
        QObject::connect(&c, &clsCompany::quarterlyDataChanged, [this] { ++events.quarterly; });
        QObject::connect(&c, &clsCompany::dataChanged, [this] { ++events.data; });
        QObject::connect(&c, &clsCompany::JudgmentChanged, [this] { ++events.judgment; });
    }
    struct {
        int annual = 0, quarterly = 0, data = 0, judgment = 0;
    } events;
};

TEST_F(CompanyFill, NewCompanyHasDefaultJudgmentsAndTheQuotedPrice)
{
    // The date only: the check and the downloads wait in real time.
    ManualClock clock(QDateTime(QDate(2024, 3, 15), QTime(10, 0)), ManualClock::RealWaits);
    clsCompany c;
    listen(c);
    ASSERT_TRUE(c.initByTickerFromWeb(QStringLiteral("BRLW")));
    // One retrieval announces each annual and quarterly change on its own but dataChanged only
    // once; the test pins these exact counts.
    EXPECT_EQ(events.annual, 100);
    EXPECT_EQ(events.quarterly, 16);
    EXPECT_EQ(events.data, 1);
    // The price and its date, the growth rates, the business-model choice,
    // the reset's 39 and the choice put back.
    EXPECT_EQ(events.judgment, 2 + 1 + 1 + 39 + 1);
    EXPECT_TRUE(c.newFromWeb);
    // The stored price has passed through single precision, so the expected value is 74.62f
    // widened to double, not the double 74.62.
    EXPECT_EQ(c.CurrentPrice().toDouble(), static_cast<double>(74.62f));
    EXPECT_EQ(c.CurrentPriceDate().toDouble(), ymd(2024, 3, 14));
    EXPECT_EQ(c.StudyDate(), ymd(2024, 3, 15));
    EXPECT_EQ(c.lastFiscalYearNumber(), 2023);
    EXPECT_EQ(c.lastFiscalYearEndDate(), ymd(2024, 12, 30));
    EXPECT_TRUE(c.AnalystEst().isNumber());
    // With no judgment set, the growth rate reads back as qnForcaseEPSGrowthRate.
    EXPECT_FALSE(c.judgmentIsSet(clsCompany::JudgmentValue::estimateEPSGrowthRate));
    EXPECT_EQ(c.estimateEPSGrowthRate().toDouble(), static_cast<double>(c.qnForcaseEPSGrowthRate()));
    EXPECT_EQ(c.useBusinessModel(), clsCompany::calcBusinessModel(c));
}

TEST_F(CompanyFill, UpdateKeepsTheJudgmentsAndAlwaysAnnouncesItself)
{
    clsCompany c;
    ASSERT_TRUE(c.initByTickerFromWeb(QStringLiteral("HSAL")));
    // The judgments and the price are set before listen, so their own signals stay out of the
    // counts.
    c.setEstimateEPSGrowthRate(Variant(7.0));
    c.setForcastHighPe(Variant(25.0));
    c.setOutlier(3, 1, -1);
    c.setCurrentPrice(Variant(1.5));
    // Cleared by hand so the test can show that an update does not set it back.
    c.newFromWeb = false;
    listen(c);
    ASSERT_TRUE(c.updateFromWeb());
    EXPECT_EQ(events.data, 1);
    EXPECT_EQ(events.annual, 100);
    EXPECT_EQ(c.estimateEPSGrowthRate().toDouble(), 7.0);
    EXPECT_EQ(c.forcastHighPe().toDouble(), 25.0);
    EXPECT_EQ(c.Outlier(3, 1), -1);
    // Unlike the judgments, the 1.5 set above is replaced by the quote.
    EXPECT_EQ(c.CurrentPrice().toDouble(), static_cast<double>(19.62f));
    EXPECT_FALSE(c.newFromWeb);

    // A ticker the service does not follow: nothing is copied, yet listeners hear of it.
    QList<Variant> figures;
    // Items 1 and 2 of all ten years, taken before the failing update so they can be compared
    // after it.
    for (int16_t y = 1; y <= 10; ++y)
        figures << c.annualData(y, 1) << c.annualData(y, 2);
    c.setTicker(QStringLiteral("ZZZZ"));
    events = {};
    EXPECT_FALSE(c.updateFromWeb());
    EXPECT_EQ(events.data, 1);
    EXPECT_EQ(events.annual, 0);
    QList<Variant> after;
    for (int16_t y = 1; y <= 10; ++y)
        after << c.annualData(y, 1) << c.annualData(y, 2);
    EXPECT_EQ(after, figures);
}

TEST_F(CompanyFill, PriceRequest)
{
    clsXMLCompany r;
    r.Ticker = QStringLiteral("BRLW");
    APIDeclares::writeSetting(QStringLiteral("Data"), QStringLiteral("UseLocal"), QStringLiteral("true"));
    r.setCurrentPrice();
    // With UseLocal true no quote is asked for and the price stays unset.
    EXPECT_FALSE(r.CurrentPrice.has_value());
    EXPECT_TRUE(requestsTo(QStringLiteral("/d/quotes.csv")).isEmpty());

    APIDeclares::writeSetting(QStringLiteral("Data"), QStringLiteral("UseLocal"), QStringLiteral("False"));
    r.setCurrentPrice();
    ASSERT_TRUE(r.CurrentPrice.has_value());
    EXPECT_EQ(*r.CurrentPrice, 74.62f);
    EXPECT_EQ(r.CurrentPriceDate, ymd(2024, 3, 14));
}

TEST_F(CompanyFill, GarbledQuoteIsNoPrice)
{
    // 1e39 is above the largest float, about 3.4e38, so it cannot become the single-precision
    // price; the year 0050 and the other company's symbol are refused as well.
    struct Case {
        double last;
        const char *date;
        const char *symbol; // the ticker the quote line names
    } cases[] = {{1e39, "03/14/2024", "BRLW"},
                 {74.62, "03/14/0050", "BRLW"},
                 // Another company's quote, as a service that redirects may answer.
                 {96.40, "03/14/2024", "BWIC"}};
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.date) + " " + k.symbol);
        // QJsonObject and QJsonArray hold values, not references, so each level that is edited is
        // written back up to data.
        restartService([&](QJsonObject &data) {
            QJsonArray companies = data.value(QStringLiteral("companies")).toArray();
            QJsonObject company = companies[0].toObject();
            QJsonObject quote = company.value(QStringLiteral("quote")).toObject();
            quote[QStringLiteral("last")] = k.last;
            quote[QStringLiteral("date")] = QString::fromLatin1(k.date);
            quote[QStringLiteral("symbol")] = QString::fromLatin1(k.symbol);
            company[QStringLiteral("quote")] = quote;
            companies[0] = company;
            data[QStringLiteral("companies")] = companies;
        });
        renewWeb();
        // Cleared so that messages() holds only this case's notes.
        notes.shown.clear();
        clsCompany c;
        ASSERT_TRUE(c.initByTickerFromWeb(QStringLiteral("BRLW")));
        EXPECT_TRUE(c.CurrentPrice().isNull());
        // The record itself is still taken: only the price is missing.
        EXPECT_FALSE(c.annualData(10, 1).isNull());
        // The user is told, and a job sees a failed price.
        EXPECT_EQ(messages(), QStringList{"ZAVO Quarrin: The price-quote service sent a price that cannot be read.\r\n"
                                          "\r\nThe current price could not be retrieved."});
        EXPECT_EQ(web->priceFailures(), 1u);
    }
}
