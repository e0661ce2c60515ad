// Every page renders for every value the study's entries accept, the largest
// and the smallest included: the pages' script takes each figure the study
// works out from them.
#include "PageFixture.h"
#include "StudyFixture.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <cfloat>
#include <functional>

namespace
{

using PageExtremesTest = PageFixture;

// The sample study on a worksheet that writes the pages' data, as the main
// window's does.
std::unique_ptr<clsCompany> shownStudy(clsQNSW &sheet)
{
    std::unique_ptr<clsCompany> company = loadStudyFixture(fixturePath(QStringLiteral("study/normal")));
    clsQNSW::resetViewDataForTests();
    sheet.setWritesViewData(true);
    sheet.setCompany(company.get());
    return company;
}

const char *const kPageKeys[] = {
    "MAIN",    "QUALITY",         "MOOD",      "GROWTH",       "EFFICIENCY",  "BUY_PRICE", "REWARD",     "RISK",
    "SUMMARY", "TOOYOUNGORSMALL", "WIZRESULT", "WIZSTABILITY", "WIZSTRENGTH", "WIZGROWTH", "WIZMARGINS", "WIZPE"};

TEST_F(PageExtremesTest, EveryPageRendersForEveryValueAnEntryAccepts)
{
    // What each entry writes into the study: the price dialog, the growth and
    // P/E boxes of the judgment screen and the wizard, the business model and
    // the back page's boxes.
    const struct {
        const char *entry;
        std::function<void(clsCompany &, const Variant &)> write;
        bool positiveOnly;
    } entries[] = {
        {"price", [](clsCompany &c, const Variant &v) { c.setCurrentPrice(v); }, true},
        {"sales growth", [](clsCompany &c, const Variant &v) { c.setEstimateSalesGrowthRate(v); }, false},
        {"EPS growth", [](clsCompany &c, const Variant &v) { c.setEstimateEPSGrowthRate(v); }, false},
        {"high P/E", [](clsCompany &c, const Variant &v) { c.setForcastHighPe(v); }, false},
        {"low P/E", [](clsCompany &c, const Variant &v) { c.setForcastLowPe(v); }, false},
        {"high EPS", [](clsCompany &c, const Variant &v) { c.setForcastHighEPS(v); }, false},
        {"profit margin", [](clsCompany &c, const Variant &v) { c.setBMProfitMargin(v); }, false},
        {"taxes", [](clsCompany &c, const Variant &v) { c.setBMTaxes(v); }, false},
        {"adjustments", [](clsCompany &c, const Variant &v) { c.setBMAdjustments(v); }, false},
        {"shares", [](clsCompany &c, const Variant &v) { c.setBMShares(v); }, false},
    };
    // Past a Long in hundredths, past every digit a Double keeps, and the largest a judgment holds.
    const float values[] = {30000000.0f, 1e30f, FLT_MAX};
    for (const auto &e : entries) {
        for (float value : values) {
            for (float sign : {1.0f, -1.0f}) {
                if (sign < 0 && e.positiveOnly)
                    continue;
                const std::string what = std::string(e.entry) + " " + std::to_string(sign * value);
                clsQNSW sheet;
                const std::unique_ptr<clsCompany> company = shownStudy(sheet);
                ASSERT_TRUE(company);
                e.write(*company, Variant(sign * value));
                for (const char *key : kPageKeys)
                    EXPECT_FALSE(visibleText(render(QLatin1String(key))).isEmpty()) << what << " " << key;
            }
        }
    }
}

// A record whose latest quarters' sales are all but nil leaves the study
// without growth targets: the view data says "NMF" and the pages show it
// where the figure belongs, as they show every figure the study cannot
// compute, and no page is left empty for it.
TEST_F(PageExtremesTest, AFigureTheStudyCannotComputeReadsNMF)
{
    clsQNSW sheet;
    const std::unique_ptr<clsCompany> company = shownStudy(sheet);
    ASSERT_TRUE(company);
    for (int16_t quarter = 5; quarter <= 8; ++quarter)
        company->setQuarterlyData(quarter, 1, Variant(1e-300));
    const QString data = pageFile(QStringLiteral("Company.txt"));
    EXPECT_TRUE(data.contains(QStringLiteral("\tminimumGrowthRate = \"NMF\"\r\n"))) << data.toStdString();
    EXPECT_TRUE(data.contains(QStringLiteral("\tdesiredGrowthRate = \"NMF\"\r\n"))) << data.toStdString();
    EXPECT_TRUE(visibleText(render(QStringLiteral("GROWTH")))
                    .contains(QStringLiteral("should be about NMF %; NMF % is desirable.")));
    EXPECT_TRUE(visibleText(render(QStringLiteral("WIZSTRENGTH")))
                    .contains(QStringLiteral("Desired rate: NMF, Required rate: NMF")));

    // Each figure that can go beyond what the study holds, on its pages.
    const struct {
        const char *property;
        const char *key;
        const char *shown;
    } figures[] = {
        {"rewardAtBuyPrice", "BUY_PRICE", "$85.11 $48.35 $40.42 NMF 10.7%"},
        {"rewardAtBuyPrice", "REWARD", "you could realize an annual total return of NMF over the next five years."},
        {"riskAtBuyPrice", "BUY_PRICE", "$85.11 $48.35 $40.42 14.9% NMF"},
        {"riskAtBuyPrice", "RISK", "your risk index would be NMF (an upside/downside ratio"},
        {"minimumGrowthRate", "GROWTH", "should be about NMF %; 14.9 % is desirable."},
        {"minimumGrowthRate", "WIZSTRENGTH", "Required rate: NMF"},
        {"desiredGrowthRate", "WIZSTRENGTH", "Desired rate: NMF,"},
    };
    for (const auto &f : figures) {
        useCompany(QStringLiteral("normal"), {{QLatin1String(f.property), QStringLiteral("\"NMF\"")}});
        const QString page = visibleText(render(QLatin1String(f.key)));
        EXPECT_TRUE(page.contains(QLatin1String(f.shown))) << f.property << " " << f.key << ": " << page.toStdString();
        for (const char *key : kPageKeys)
            EXPECT_FALSE(visibleText(render(QLatin1String(key))).isEmpty()) << f.property << " " << key;
    }
}

} // namespace
