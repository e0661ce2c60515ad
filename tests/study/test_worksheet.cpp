/*
 * Tests clsQNSW, the worksheet bound to a clsCompany. They cover when it recalculates and emits
 * dataChanged, and which results it writes back into the company without raising company events.
 * They also cover when it writes the view-data script companyviews/Company.txt and its meter
 * images, and how it quotes record text in that script. Further tests cover missing prices, P/E
 * ratios and bond rates, outlier marks kept in step with the regressions, and click regions routed
 * to the installed actions. Each Worksheet test runs in its own data folder with view-data state
 * reset and the normal fixture loaded. A sheet without a company computes nothing and emits
 * nothing.
 */
#include "APIDeclares.h"
#include "FixtureCompanies.h"
#include "StudyFixture.h"
#include "TestSupport.h"
#include "VbMath.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <vector>

namespace
{

QString normalFolder()
{
    return fixturePath(QStringLiteral("study/normal"));
}

QJsonObject normalJson()
{
    QFile f(normalFolder() + QStringLiteral("/company.json"));
    f.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(f.readAll()).object();
}

// An empty string when the file is absent, so propertyValue then reads "<missing>".
QString readText(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The value line of one property of the view-data script.
QString propertyValue(const QString &script, const QString &name)
{
    // Each property line is a tab, the name, " = " and the value, ended by CRLF.
    const QString start = QLatin1Char('\t') + name + QStringLiteral(" = ");
    const int at = script.indexOf(start);
    if (at < 0)
        return QStringLiteral("<missing>");
    const int from = at + start.size();
    return script.mid(from, script.indexOf(QStringLiteral("\r\n"), from) - from);
}

class Worksheet : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        // Clears the worksheet's static view-data state, so the first script of each test starts
        // at picture 0.
        clsQNSW::resetViewDataForTests();
        company = loadStudyFixture(normalFolder());
    }
    // The script as last written in this test's data folder, or empty if none was written.
    QString script() const { return readText(path(QStringLiteral("companyviews/Company.txt"))); }

    std::unique_ptr<clsCompany> company;
};

} // namespace

TEST_F(Worksheet, OneWriteRecalculatesOnceAndTheWriteBackRaisesNoEvent)
{
    clsQNSW sheet;
    int recalculations = 0;
    QObject::connect(&sheet, &clsQNSW::dataChanged, [&] { ++recalculations; });
    sheet.setCompany(company.get());
    // Binding runs one calculation.
    EXPECT_EQ(recalculations, 1);

    const double before = sheet.fcst5YrEPS;
    company->setAnnualData(10, 2, 3.10);
    // Each company write recalculates once: the quarterly write, the P/E write and the explicit
    // fire make 5.
    EXPECT_EQ(recalculations, 2);
    EXPECT_GT(sheet.fcst5YrEPS, before);
    company->setQuarterlyData(8, 1, 900.0);
    company->setForcastHighPe(22.0);
    company->FireDataChanged();
    EXPECT_EQ(recalculations, 5);

    // The calculation writes the stored results, the defaults and the
    // automatic P/E marks into the company without a single event.
    CompanyEvents events(*company);
    // Neither zeroing write raises a company event; calcForm then refills both values, still
    // silently.
    company->setPeFcstHighPE(0);
    company->setQualityIndex(0);
    sheet.calcForm();
    EXPECT_EQ(events.total(), 0);
    // calcForm itself still emits dataChanged.
    EXPECT_EQ(recalculations, 6);
    EXPECT_GT(company->peFcstHighPE(), 0);
    EXPECT_FLOAT_EQ(company->QualityIndex(), sheet.QualityIndex);
}

TEST_F(Worksheet, OnlyAWorksheetWhosePagesAreShownWritesTheViewData)
{
    clsQNSW bulk;
    bulk.setCompany(company.get());
    company->setForcastHighPe(21.0);
    // The static test agrees with comparing the sheet's business-model EPS to its forecast EPS.
    EXPECT_TRUE(clsCompany::calcBusinessModel(*company) == (bulk.fcst5YrBMEPS < bulk.fcst5YrEPS));
    // Without setWritesViewData, no folder is created.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("companyviews"))));

    clsQNSW shown;
    // Enabled before binding, so the first calculation already writes the script.
    shown.setWritesViewData(true);
    shown.setCompany(company.get());
    const QString first = script();
    EXPECT_EQ(propertyValue(first, QStringLiteral("picNum")), QStringLiteral("0"));

    // The business-model test runs the two pages alone: no script, no event.
    int recalculations = 0;
    QObject::connect(&shown, &clsQNSW::dataChanged, [&] { ++recalculations; });
    // Runs the two pages alone: no dataChanged signal, and the script text is unchanged.
    EXPECT_EQ(shown.calcBusinessModel(), shown.fcst5YrBMEPS < shown.fcst5YrEPS);
    EXPECT_EQ(recalculations, 0);
    EXPECT_EQ(script(), first);
}

TEST_F(Worksheet, TheScriptIsRewrittenOnlyWhenItChangesAndThePicturesCycle)
{
    company->setOutlier(4, 1, 0);
    clsQNSW sheet;
    sheet.setWritesViewData(true);
    sheet.setCompany(company.get());
    const QString images = path(QStringLiteral("companyviews/images/"));
    // The first script comes with picture 0 of each meter.
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("qualityMeter0.bmp")));
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("growthMeter0.bmp")));

    // A reset delivers its many events over the same figures: nothing new.
    company->resetJudgment();
    // The figures are unchanged, so the script is not rewritten and keeps picture 0.
    company->FireJudgementChanged();
    EXPECT_EQ(propertyValue(script(), QStringLiteral("picNum")), QStringLiteral("0"));

    // Each change of the figures takes the next picture number, 0 after 3.
    const char *const numbers[] = {"1", "2", "3", "0", "1"};
    double price = 40;
    for (const char *n : numbers) {
        company->setCurrentPrice(price += 1);
        EXPECT_EQ(propertyValue(script(), QStringLiteral("picNum")), QLatin1String(n));
        // The price is written with two decimals.
        EXPECT_EQ(propertyValue(script(), QStringLiteral("currentPrice")), QString::number(price, 'f', 2));
    }
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("growthMeter3.bmp")));

    // A file replaced behind the worksheet's back (the wizard's restore) is
    // written again at the next recalculation.
    QFile::remove(path(QStringLiteral("companyviews/Company.txt")));
    company->FireDataChanged();
    // The script missing from disk is written again, taking picture 2 after the 1 of the last loop
    // step.
    EXPECT_EQ(propertyValue(script(), QStringLiteral("picNum")), QStringLiteral("2"));
}

TEST_F(Worksheet, AViewDataFolderThatCannotBeWrittenIsReportedOnce)
{
    // A plain file named companyviews stops the folder from being created.
    QFile blocker(path(QStringLiteral("companyviews")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    RecordingNotifier notifier;
    clsQNSW sheet;
    sheet.setWritesViewData(true);
    int recalculations = 0;
    QObject::connect(&sheet, &clsQNSW::dataChanged, [&] { ++recalculations; });
    sheet.setCompany(company.get());
    company->setCurrentPrice(50.0);
    // Both calculations still run although neither write succeeds.
    EXPECT_EQ(recalculations, 2);
    // Two failed writes, one message.
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_TRUE(notifier.shown[0].text.startsWith(QStringLiteral("The study pages could not be written to ")));
    // The front-page figures are still computed: price over trailing EPS, rounded to one decimal.
    EXPECT_DOUBLE_EQ(sheet.CurrentPE.toDouble(), Vb::round(50.0 / sheet.ttmEPS, 1));
}

TEST_F(Worksheet, TextFromTheRecordCannotLeaveItsLiteral)
{
    // A name and ticker with quotes and line breaks.
    company->setName(QStringLiteral("Evil \"Co\"\r\nEnd Class\r\nX"));
    company->setTicker(QStringLiteral("E\"V\nL"));
    // Advanced mode is read when binding, then cleared so it cannot affect later tests.
    clsQNSW::setAdvancedModeSource([] { return true; });
    clsQNSW sheet;
    sheet.setWritesViewData(true);
    sheet.setCompany(company.get());
    clsQNSW::setAdvancedModeSource(nullptr);

    const QString text = script();
    // Quotes are doubled, CR and LF each become a space, and the value is wrapped in quotes, so
    // the text cannot close the literal or start a new line.
    EXPECT_EQ(propertyValue(text, QStringLiteral("cname")), QStringLiteral("\"Evil \"\"Co\"\"  End Class  X\""));
    EXPECT_EQ(propertyValue(text, QStringLiteral("ticker")), QStringLiteral("\"E\"\"V L\""));
    EXPECT_EQ(propertyValue(text, QStringLiteral("NoviceMode")), QStringLiteral("false"));
    EXPECT_EQ(propertyValue(text, QStringLiteral("showBack")), QStringLiteral("false"));
    // 33 properties of four lines, the class lines, nothing else.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 1 + 33 * 4 + 3);
    // Every LF belongs to a CRLF: no bare line break reaches the script.
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));
}

TEST_F(Worksheet, WithoutAPriceTheBackPageStopsAfterTheDefaultRatios)
{
    clsQNSW sheet;
    sheet.setWritesViewData(true);
    sheet.setCompany(company.get());
    // Snapshots of the sheet and company figures taken before the price is removed.
    const double buy = sheet.buyPrice;
    const double high = sheet.forecastHighPrice;
    const float quality = sheet.QualityIndex;
    const float storedQuality = company->QualityIndex();
    const float storedHvr = company->hvr();
    const Variant storedBuy = company->buyPrice();
    const QString trend = sheet.profitMarginTrend;

    // A Null price makes the price-based front figures Null, and the back-page figures and stored
    // results keep their values.
    company->setCurrentPrice(Variant::null());
    EXPECT_TRUE(sheet.CurrentPE.isNull());
    EXPECT_TRUE(sheet.relativeValue.isNull());
    EXPECT_DOUBLE_EQ(sheet.buyPrice, buy);
    EXPECT_DOUBLE_EQ(sheet.forecastHighPrice, high);
    EXPECT_FLOAT_EQ(sheet.QualityIndex, quality);
    EXPECT_EQ(sheet.profitMarginTrend, trend);
    EXPECT_FLOAT_EQ(company->QualityIndex(), storedQuality);
    EXPECT_FLOAT_EQ(company->hvr(), storedHvr);
    EXPECT_EQ(company->buyPrice(), storedBuy);
    // The script writes 0 for the missing price and hvr.
    EXPECT_EQ(propertyValue(script(), QStringLiteral("currentPrice")), QStringLiteral("0"));
    EXPECT_EQ(propertyValue(script(), QStringLiteral("hvr")), QStringLiteral("0"));

    // The first half still runs: a new high price moves the default ratio
    // and the marks, not the price figures.
    const double defaultHigh = company->peFcstHighPE();
    // A year 10 high price of 70 changes the default high ratio and the marks, while the buy price
    // stays the same.
    company->setAnnualData(10, 6, 70.0);
    EXPECT_NE(company->peFcstHighPE(), defaultHigh);
    EXPECT_DOUBLE_EQ(sheet.forecastHighPE, company->peFcstHighPE());
    EXPECT_DOUBLE_EQ(sheet.buyPrice, buy);
    EXPECT_TRUE(company->Outlier(10, 8));
}

TEST_F(Worksheet, ABondRateThatCannotBeHadLeavesTheFloorAsItWas)
{
    // A user-entered bond rate of 6.25 gives a floor of 5.25, one point below.
    APIDeclares::writeSetting(QStringLiteral("Global"), QStringLiteral("UserEnteredCompBondRate"),
                              QStringLiteral("True"));
    APIDeclares::writeSetting(QStringLiteral("Global"), QStringLiteral("UserCompBondRate"), QStringLiteral("6.25"));
    clsQNSW sheet;
    sheet.setCompany(company.get());
    EXPECT_DOUBLE_EQ(sheet.bondYieldFloor, 5.25);
    const double support = sheet.dividendSupportPrice;

    // An unreadable rate keeps the earlier floor, while the higher dividend still raises the
    // support price.
    APIDeclares::writeSetting(QStringLiteral("Global"), QStringLiteral("UserCompBondRate"), QStringLiteral("abc"));
    company->setAnnualData(10, 8, 0.90);
    EXPECT_DOUBLE_EQ(sheet.bondYieldFloor, 5.25);
    EXPECT_GT(sheet.dividendSupportPrice, support);
}

TEST_F(Worksheet, AGrowthOutlierStaysOutOfTheFitWhenItsYearChanges)
{
    clsQNSW sheet;
    sheet.setCompany(company.get());
    const double stability = sheet.stability(1);
    // Marking year 3 writes the mark into the company, and stability does not move.
    sheet.setAnnualOutlier(3, true);
    EXPECT_TRUE(company->Outlier(3, 1));
    EXPECT_DOUBLE_EQ(sheet.stability(1), stability);

    // New values for the marked year: the sheet's fits match a freshly bound sheet, and index 2
    // (year 3) stays out of both series.
    company->setAnnualData(3, 1, 1800.0);
    company->setAnnualData(3, 2, 0.40);
    clsQNSW fresh;
    fresh.setCompany(company.get());
    for (int16_t series = 1; series <= 2; ++series) {
        EXPECT_NEAR(sheet.getActualHistGrowth(series).toDouble(), fresh.getActualHistGrowth(series).toDouble(), 1e-9);
        EXPECT_NEAR(sheet.stability(series), fresh.stability(series), 1e-12);
        EXPECT_FALSE(sheet.regression(series)->inFit(2));
    }

    // Unmarked again, the new value takes part, in every worksheet of the
    // company; so do the years a reset unmarks in the company alone.
    const double marked = sheet.getActualHistGrowth(1).toDouble();
    // Unmarked, year 3 rejoins the fit in this sheet and in fresh, and the growth changes with the
    // new 1800.
    sheet.toggleAnnualOutlier(3);
    EXPECT_FALSE(company->Outlier(3, 1));
    EXPECT_TRUE(sheet.regression(1)->inFit(2));
    EXPECT_NE(sheet.getActualHistGrowth(1).toDouble(), marked);
    EXPECT_TRUE(fresh.regression(1)->inFit(2));
    // A reset made in the company alone still puts year 4 (index 3) back into this sheet's series
    // 2 fit.
    company->resetJudgment();
    EXPECT_TRUE(sheet.regression(2)->inFit(3));
    clsQNSW afterReset;
    afterReset.setCompany(company.get());
    EXPECT_NEAR(sheet.getActualHistGrowth(2).toDouble(), afterReset.getActualHistGrowth(2).toDouble(), 1e-9);
}

TEST_F(Worksheet, OutlierTogglesRestoreTheFitAndTheFiveYearGrowthLeavesItAsFound)
{
    clsQNSW sheet;
    sheet.setCompany(company.get());
    company->setOutlier(4, 1, 0);
    // The fits are rebuilt so they start from the company's current marks.
    sheet.initRegression();
    const double growth = sheet.getActualHistGrowth(2).toDouble();
    sheet.toggleAnnualOutlier(2);
    EXPECT_NE(sheet.getActualHistGrowth(2).toDouble(), growth);
    // A second toggle restores the growth and leaves year 2 unmarked in the company.
    sheet.toggleAnnualOutlier(2);
    EXPECT_NEAR(sheet.getActualHistGrowth(2).toDouble(), growth, 1e-9);
    EXPECT_FALSE(company->Outlier(2, 1));

    sheet.setAnnualOutlier(5, true);
    const double withMark = sheet.getActualHistGrowth(2).toDouble();
    // The five-year growth must leave the fit as found: repeated calls agree, the full growth is
    // unchanged, index 4 stays out and index 0 stays in.
    const double fiveYears = sheet.getActualHist5YrGrowth(2).toDouble();
    EXPECT_DOUBLE_EQ(sheet.getActualHist5YrGrowth(2).toDouble(), fiveYears);
    EXPECT_NEAR(sheet.getActualHistGrowth(2).toDouble(), withMark, 1e-9);
    EXPECT_FALSE(sheet.regression(2)->inFit(4));
    EXPECT_TRUE(sheet.regression(2)->inFit(0));

    // P/E marks: the user's recalculate, the program's own are silent.
    int recalculations = 0;
    QObject::connect(&sheet, &clsQNSW::dataChanged, [&] { ++recalculations; });
    // Marking year 10's high price by the user recalculates once, and the median then equals the
    // mean.
    sheet.togglePEOutliers(10, 6);
    EXPECT_TRUE(sheet.getPEOutliers(10, 6));
    EXPECT_EQ(recalculations, 1);
    EXPECT_EQ(sheet.AvgHighPe, sheet.meanHighPE);
    // Toggling an item 8 mark emits no dataChanged.
    sheet.togglePEOutliers(1, 8);
    EXPECT_EQ(recalculations, 1);
}

TEST_F(Worksheet, NoPositivePriceEarningsRatioMarksNothing)
{
    QJsonObject fx = normalJson();
    QJsonObject annual = fx.value(QStringLiteral("annual")).toObject();
    QJsonArray high;
    QJsonArray low;
    for (int i = 0; i < 10; ++i) {
        high.append(0.04); // a P/E of 0.0 with any EPS above 0.4
        low.append(0.02);
    }
    annual[QStringLiteral("high")] = high;
    annual[QStringLiteral("low")] = low;
    fx[QStringLiteral("annual")] = annual;
    const auto c = companyFromJson(fx);
    clsQNSW sheet;
    sheet.setCompany(c.get());
    for (int16_t year = 1; year <= 10; ++year) {
        EXPECT_FALSE(c->Outlier(year, 8));
        EXPECT_FALSE(c->Outlier(year, 9));
    }
    // With no positive ratio, the default high ratio and the median are 0.
    EXPECT_EQ(c->peFcstHighPE(), 0.0);
    EXPECT_EQ(sheet.AvgHighPe, Variant(0.0));
}

TEST_F(Worksheet, WithoutAnyPriceEarningsRatioTheHistoryIsNull)
{
    QJsonObject fx = normalJson();
    QJsonObject annual = fx.value(QStringLiteral("annual")).toObject();
    QJsonArray none;
    for (int i = 0; i < 10; ++i)
        none.append(QJsonValue::Null);
    annual[QStringLiteral("high")] = none;
    annual[QStringLiteral("low")] = none;
    fx[QStringLiteral("annual")] = annual;
    const auto c = companyFromJson(fx);
    // A stored hvr that must survive a history with no ratios.
    c->setHvr(123);
    clsQNSW sheet;
    sheet.setCompany(c.get());
    for (const Variant *v :
         {&sheet.meanHighPE, &sheet.medianLowPE, &sheet.AvgHighPe, &sheet.SigPe, &sheet.relativeValue})
        EXPECT_TRUE(v->isNull());
    // Both stored ratios read 0, and the hvr keeps 123.
    EXPECT_EQ(c->peFcstHighPE(), 0.0);
    EXPECT_EQ(c->peFcstLowPE(), 0.0);
    EXPECT_FLOAT_EQ(c->hvr(), 123);
}

TEST_F(Worksheet, ClickRegionsAnswerThroughTheInstalledActions)
{
    struct Call {
        QString what;
        int tab;
    };
    std::vector<Call> calls;
    clsQNSW sheet;
    sheet.setCompany(company.get());
    // The installed actions are static: a judgment action receives the sheet and a tab, and a
    // price action receives the company.
    clsQNSW::setRegionActions({[&](clsQNSW &s, int16_t tab) {
                                   EXPECT_EQ(&s, &sheet);
                                   calls.push_back({QStringLiteral("judgment"), tab});
                               },
                               [&](clsCompany &c) {
                                   EXPECT_EQ(&c, company.get());
                                   calls.push_back({QStringLiteral("price"), -1});
                               }});
    const struct {
        int16_t region;
        const char *what;
        int tab;
        const char *help;
    } table[] = {
        {0, "judgment", 0, "Eliminate outlers and modify sales and EPS growth rates."},
        {1, "judgment", 0, "Eliminate outlers and modify sales and EPS growth rates."},
        {2, "price", -1, "Edit the current price for this stock."},
        {3, "judgment", 2, "Enter or edit forecast high and low PEs."},
        {4, "judgment", 3, "View, modify or activate the business model."},
        {5, "judgment", 2, "Enter or edit forecast high and low PEs."},
        {6, "judgment", 4, "Eliminate outliers to produce your own HVR."},
        {7, nullptr, 0, ""},
        {-1, nullptr, 0, ""},
    };
    // Each region must call at most one action with the expected tab; regions 7 and -1 call
    // nothing and have empty help.
    for (const auto &row : table) {
        calls.clear();
        sheet.activateRegion(row.region);
        EXPECT_EQ(sheet.getRegionHelp(row.region), QLatin1String(row.help)) << row.region;
        if (!row.what) {
            EXPECT_TRUE(calls.empty()) << row.region;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << row.region;
        EXPECT_EQ(calls[0].what, QLatin1String(row.what));
        EXPECT_EQ(calls[0].tab, row.tab);
    }
    // Clearing the actions keeps later tests from calling this test's lambdas.
    clsQNSW::setRegionActions({});
    // With no actions installed, activating a region must do nothing.
    sheet.activateRegion(0);

    // Hit test: front finds 0 and 1 only; back finds 2..5 first, then 6.
    sheet.clickRegion[0].init(0, 0, 10, 10);
    sheet.clickRegion[6].init(0, 0, 100, 100);
    sheet.clickRegion[3].init(20, 20, 30, 30);
    sheet.regionRect[12].init(1, 2, 3, 4);
    EXPECT_EQ(sheet.getRegionFromPoint(0, 10, 10), 0);
    EXPECT_EQ(sheet.getRegionFromPoint(0, 50, 50), -1);
    // (20, 30) lies in regions 3 and 6; page 1 checks 2 to 5 before 6, so 3 wins.
    EXPECT_EQ(sheet.getRegionFromPoint(1, 20, 30), 3);
    EXPECT_EQ(sheet.getRegionFromPoint(1, 50, 50), 6);
    EXPECT_EQ(sheet.getRegionFromPoint(2, 50, 50), -1);
    // Index 25 is beyond the stored rectangles and reads back as an empty one.
    EXPECT_TRUE(sheet.getRegionRect(12).equils(&sheet.regionRect[12]));
    EXPECT_EQ(sheet.getRegionRect(25).x2, 0);
}

TEST(WorksheetSteady, ExactGrowthGivesItsRateAndFullStability)
{
    clsCompany c;
    Fixtures::steadyGrowth(10, 10).fill(c);
    clsQNSW sheet;
    int recalculations = 0;
    QObject::connect(&sheet, &clsQNSW::dataChanged, [&] { ++recalculations; });
    sheet.setCompany(&c);
    EXPECT_EQ(recalculations, 1);
    for (int16_t series = 1; series <= 2; ++series) {
        EXPECT_NEAR(sheet.getActualHistGrowth(series).toDouble(), 10, 1e-9);
        EXPECT_NEAR(sheet.stability(series), 1, 1e-12);
    }
    // The steady 10 % company gets answer 0 to wizard question 1.
    EXPECT_EQ(sheet.getQNAnswerToWizQuestion(1), 0);
}

TEST(WorksheetUnbound, IsSafeAndSilentWithoutACompany)
{
    clsQNSW sheet;
    // Unbound, the sheet gives 0 stability and empty growths and P/E figures.
    EXPECT_EQ(sheet.stability(1), 0.0);
    EXPECT_TRUE(sheet.getActualHistGrowth(2).isEmpty());
    EXPECT_TRUE(sheet.getHistGrowthRate(1).isEmpty());
    EXPECT_TRUE(sheet.AvgHighPe.isEmpty());
    int recalculations = 0;
    QObject::connect(&sheet, &clsQNSW::dataChanged, [&] { ++recalculations; });
    // Neither call emits dataChanged without a company.
    sheet.calcForm();
    sheet.toggleAnnualOutlier(3);
    EXPECT_EQ(recalculations, 0);

    // Dropping the company ends the subscription and keeps the figures.
    clsCompany c;
    c.setAnnualData(10, 1, 100.0);
    sheet.setCompany(&c);
    EXPECT_EQ(recalculations, 1);
    // Unbinding stops recalculation on company changes and keeps the last figures.
    sheet.setCompany(nullptr);
    c.setAnnualData(10, 1, 200.0);
    EXPECT_EQ(recalculations, 1);
}
