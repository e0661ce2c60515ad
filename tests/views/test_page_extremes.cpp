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
                std::unique_ptr<clsCompany> company = loadStudyFixture(fixturePath(QStringLiteral("study/normal")));
                ASSERT_TRUE(company);
                clsQNSW::resetViewDataForTests();
                clsQNSW sheet;
                sheet.setWritesViewData(true);
                sheet.setCompany(company.get());
                e.write(*company, Variant(sign * value));
                for (const char *key : kPageKeys)
                    EXPECT_FALSE(visibleText(render(QLatin1String(key))).isEmpty()) << what << " " << key;
            }
        }
    }
}

} // namespace
