// Every figure of three fixture studies against the expected files that
// tools/study_golden.py works out on its own from the formulas.
#include "StudyFixture.h"
#include "TestSupport.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

namespace
{

// An unreadable file yields an empty array, which makes the expected object empty and stops the
// test at its ASSERT instead of comparing nothing.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lists, as JSON, the years 1 to 10 whose outlier mark for the item is nonzero.
QJsonArray marks(const clsCompany &c, int32_t item)
{
    QJsonArray years;
    for (int16_t year = 1; year <= 10; ++year) {
        if (c.Outlier(year, item))
            years.append(year);
    }
    return years;
}

// What the worksheet shows, under the names of the expected file.
std::map<QString, QJsonValue> figuresOf(clsQNSW &s)
{
    // Keeps three states apart for the expected file: an empty Variant becomes the text Empty, a
    // null becomes JSON null, and anything else becomes its double.
    const auto v = [](const Variant &x) -> QJsonValue {
        if (x.isEmpty())
            return QStringLiteral("Empty");
        if (x.isNull())
            return QJsonValue::Null;
        return x.toDouble();
    };
    const clsCompany &c = *s.company();
    // Keys are the expected file's names, so a figure added here without an entry there fails the
    // size check.
    std::map<QString, QJsonValue> f = {
        {"fcst5YrSales", s.fcst5YrSales},
        {"bmprofitmargins", s.bmprofitmargins},
        {"BMTaxeRate", s.BMTaxeRate},
        {"BMAdjustments", s.BMAdjustments},
        {"BMShares", s.BMShares},
        {"fcst5YrPTP", s.fcst5YrPTP},
        {"fcst5YrNetAfterTaxes", s.fcst5YrNetAfterTaxes},
        {"fcst5YrNetToShareHolders", s.fcst5YrNetToShareHolders},
        {"fcst5YrBMEPS", s.fcst5YrBMEPS},
        {"fcst5YrEPS", s.fcst5YrEPS},
        {"MinimumGrowthRate", s.MinimumGrowthRate},
        {"DesiredGrowthRate", s.DesiredGrowthRate},
        {"ROEIndicator", s.ROEIndicator},
        {"profitMarginTrend", s.profitMarginTrend},
        {"efficiencyIndicator", s.efficiencyIndicator},
        {"growthIndicator", s.growthIndicator},
        {"QualityIndex", s.QualityIndex},
        {"meanHighPE", v(s.meanHighPE)},
        {"meanLowPE", v(s.meanLowPE)},
        {"PEAvg5HighPe", v(s.PEAvg5HighPe)},
        {"medianHighPE", v(s.medianHighPE)},
        {"medianLowPE", v(s.medianLowPE)},
        {"AvgHighPe", v(s.AvgHighPe)},
        {"AvgLowPe", v(s.AvgLowPe)},
        {"SigPe", v(s.SigPe)},
        {"ttmEPS", s.ttmEPS},
        {"CurrentPE", v(s.CurrentPE)},
        {"relativeValue", v(s.relativeValue)},
        {"forecastHighPE", s.forecastHighPE},
        {"forecastLowPE", s.forecastLowPE},
        {"avgForecastPE", s.avgForecastPE},
        {"latestDividend", s.latestDividend},
        {"currentYield", v(s.currentYield)},
        {"forecastEPS", s.forecastEPS},
        {"forecastHighPrice", s.forecastHighPrice},
        {"avgForecastPrice", s.avgForecastPrice},
        {"forecastYears", s.forecastYears},
        {"appreciationAtHigh", s.appreciationAtHigh},
        {"appreciationAtAvg", s.appreciationAtAvg},
        {"totalReturnAtHigh", s.totalReturnAtHigh},
        {"totalReturnAtAvg", s.totalReturnAtAvg},
        {"presentEPS", s.presentEPS},
        {"lowPriceByPE", s.lowPriceByPE},
        {"bondYieldFloor", s.bondYieldFloor},
        {"dividendSupportPrice", s.dividendSupportPrice},
        {"forecastLowPrice", s.forecastLowPrice},
        {"downside", s.downside},
        {"priceRange", s.priceRange},
        {"riskIndex", s.riskIndex},
        {"returnTargetPrice", s.returnTargetPrice},
        {"riskTargetPrice", s.riskTargetPrice},
        {"buyPrice", s.buyPrice},
        {"rewardAtBuyPrice", s.rewardAtBuyPrice},
        {"riskAtBuyPrice", s.riskAtBuyPrice},
        {"stabilityConsideringWizJudgement", s.stabilityConsideringWizJudgement()},
        {"qnEPSGrowthConsideringWizJudgment", s.qnEPSGrowthConsideringWizJudgment()},
        {"company.pretaxprofit5yravg", c.pretaxprofit5yravg()},
        {"company.roe5yravg", c.roe5yravg()},
        {"company.peFcstHighPE", c.peFcstHighPE()},
        {"company.peFcstLowPE", c.peFcstLowPE()},
        {"company.QualityIndex", c.QualityIndex()},
        {"company.hvr", c.hvr()},
        {"company.buyPrice", v(c.buyPrice())},
        {"company.marks8", marks(c, 8)},
        {"company.marks9", marks(c, 9)},
    };
    // Stability and growth figures are taken for each of the indexes 1 and 2.
    for (int16_t i = 1; i <= 2; ++i) {
        const QString n = QString::number(i);
        f[QStringLiteral("stability(%1)").arg(n)] = s.stability(i);
        f[QStringLiteral("getActualHistGrowth(%1)").arg(n)] = v(s.getActualHistGrowth(i));
        f[QStringLiteral("getHistGrowthRate(%1)").arg(n)] = v(s.getHistGrowthRate(i));
        f[QStringLiteral("getActualHist5YrGrowth(%1)").arg(n)] = v(s.getActualHist5YrGrowth(i));
    }
    // The worksheet's answers to wizard questions 1 to 5.
    for (int16_t q = 1; q <= 5; ++q)
        f[QStringLiteral("getQNAnswerToWizQuestion(%1)").arg(q)] = s.getQNAnswerToWizQuestion(q);
    return f;
}

// Every expected key must exist among the actual figures, and the counts must match. Two numbers
// compare within a relative tolerance; anything else, whether text, null or a list, must be equal.
void expectFigures(clsQNSW &sheet, const QJsonObject &expected)
{
    const auto actual = figuresOf(sheet);
    EXPECT_EQ(actual.size(), static_cast<std::size_t>(expected.size()));
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        const auto found = actual.find(it.key());
        if (found == actual.end()) {
            ADD_FAILURE() << "no figure " << it.key().toStdString();
            continue;
        }
        const QJsonValue want = it.value();
        const QJsonValue got = found->second;
        if (want.isDouble() && got.isDouble()) {
            // The figures are rounded; a formula or rounding fault shows far
            // beyond this.
            const double tol = 1e-9 * std::max(1.0, std::fabs(want.toDouble()));
            EXPECT_NEAR(got.toDouble(), want.toDouble(), tol) << it.key().toStdString();
        } else {
            EXPECT_EQ(got, want) << it.key().toStdString();
        }
    }
}

// DataDirTest supplies path() into the data directory, and the parameter is a study case name.
class GoldenStudy : public DataDirTest, public ::testing::WithParamInterface<std::string>
{
};

} // namespace

TEST_P(GoldenStudy, EveryFigureAndTheViewDataMatchTheIndependentWorkings)
{
    // Each case's folder holds company.json, expected.json and the expected Company.txt.
    const QString folder = studyCaseFolder(GetParam());
    const auto company = loadStudyFixture(folder);
    // The class-level view data is reset first, so nothing an earlier case wrote counts toward
    // this one.
    clsQNSW::resetViewDataForTests();
    clsQNSW sheet;
    // setCompany computes the study at once, as the checks right after it show, so view-data
    // writing must be on before it is called.
    sheet.setWritesViewData(true);
    sheet.setCompany(company.get());

    // An empty object here means a missing or unparsable file.
    const QJsonObject expected = QJsonDocument::fromJson(readFile(folder + QStringLiteral("/expected.json"))).object();
    ASSERT_FALSE(expected.isEmpty());
    expectFigures(sheet, expected);
    // The written script must match the case's Company.txt text exactly.
    const QByteArray script = readFile(path(QStringLiteral("companyviews/Company.txt")));
    EXPECT_EQ(QString::fromUtf8(script), QString::fromUtf8(readFile(folder + QStringLiteral("/Company.txt"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("companyviews/images/qualityMeter0.bmp"))));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("companyviews/images/growthMeter0.bmp"))));

    // Recalculating the same company changes no figure and leaves the
    // script as it was.
    company->FireDataChanged();
    expectFigures(sheet, expected);
    EXPECT_EQ(readFile(path(QStringLiteral("companyviews/Company.txt"))), script);

    // A new worksheet on the company computes the same study.
    clsQNSW second;
    second.setCompany(company.get());
    expectFigures(second, expected);
}

// Each test instance is named after its study case.
INSTANTIATE_TEST_SUITE_P(Fixtures, GoldenStudy, ::testing::ValuesIn(studyCaseNames()),
                         [](const auto &testInfo) { return testInfo.param; });
