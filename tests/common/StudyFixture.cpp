/*
 * Builds a clsCompany from a study fixture's JSON and finds the fixture folders on disk.
 * companyFromJson turns the object into setter calls in a fixed sequence: names and period ends,
 * annual and quarterly figures, analyst estimate, CalcGrowthRates, price, then judgments, so
 * growth rates are computed before any price or judgment is set. loadStudyFixture reads a folder's
 * company.json into it, and studyCaseNames and studyCaseFolder map case names to those folders.
 * Errors are thrown as standard exceptions.
 */
#include "StudyFixture.h"

#include "VbDate.h"
#include "clsCompany.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

namespace
{

// Anything that is not a JSON number, including a missing key, JSON null or a string, becomes a
// null Variant rather than zero.
Variant valueOf(const QJsonValue &v)
{
    return v.isDouble() ? Variant(v.toDouble()) : Variant::null();
}

// A date that Vb::parseDate cannot read throws std::invalid_argument, so a broken fixture stops
// the load.
double dateOf(const QJsonValue &v)
{
    const auto d = Vb::parseDate(v.toString());
    if (!d)
        throw std::invalid_argument("fixture date");
    return *d;
}

} // namespace

std::unique_ptr<clsCompany> companyFromJson(const QJsonObject &fx)
{
    auto c = std::make_unique<clsCompany>();
    c->setName(fx.value(QStringLiteral("name")).toString());
    c->setTicker(fx.value(QStringLiteral("ticker")).toString());
    c->setLastFiscalYearEndDate(dateOf(fx.value(QStringLiteral("lastFiscalYearEnd"))));
    c->setLastQuarterEndDate(dateOf(fx.value(QStringLiteral("lastQuarterEnd"))));

    // Index 0 is empty so that the array index equals the item number passed to the setters;
    // annual data uses items 1 to 9, quarterly data only 1 and 2, "sales" and "eps".
    static const char *const items[] = {"",          "sales", "eps", "netProfit", "taxRate",
                                        "bookValue", "high",  "low", "dividend",  "shares"};
    const QJsonObject annual = fx.value(QStringLiteral("annual")).toObject();
    for (int32_t item = 1; item <= 9; ++item) {
        const QJsonArray values = annual.value(QLatin1String(items[item])).toArray();
        for (int16_t year = 1; year <= 10; ++year) {
            // at() past the end of a short array gives an undefined value, so absent or non-number
            // entries leave that year untouched: "sales": [100, null] sets only year 1.
            if (values.at(year - 1).isDouble())
                c->setAnnualData(year, item, values.at(year - 1).toDouble());
        }
    }
    const QJsonObject quarterly = fx.value(QStringLiteral("quarterly")).toObject();
    for (int32_t item = 1; item <= 2; ++item) {
        const QJsonArray values = quarterly.value(QLatin1String(items[item])).toArray();
        for (int16_t quarter = 1; quarter <= 8; ++quarter) {
            if (values.at(quarter - 1).isDouble())
                c->setQuarterlyData(quarter, item, values.at(quarter - 1).toDouble());
        }
    }
    c->setAnalystEst(valueOf(fx.value(QStringLiteral("analystEst"))));
    c->CalcGrowthRates();
    c->setCurrentPrice(valueOf(fx.value(QStringLiteral("price"))));

    const QJsonObject j = fx.value(QStringLiteral("judgments")).toObject();
    for (const QJsonValue year : j.value(QStringLiteral("growthOutliers")).toArray())
        c->setOutlier(static_cast<int16_t>(year.toInt()), 1, -1);
    // Each entry is a two-element array [year, item], so [4, 6] calls setOutlier(4, 6, -1).
    for (const QJsonValue mark : j.value(QStringLiteral("peOutliers")).toArray())
        c->setOutlier(static_cast<int16_t>(mark.toArray().at(0).toInt()), mark.toArray().at(1).toInt(), -1);
    if (j.contains(QStringLiteral("userHistoricalGrowth")))
        c->setUserHistoricalGrowth(static_cast<int16_t>(j.value(QStringLiteral("userHistoricalGrowth")).toInt()));
    const QJsonArray answers = j.value(QStringLiteral("wizQuestion")).toArray();
    for (int16_t q = 1; q <= answers.size(); ++q)
        c->setWizQuestion(q, static_cast<int16_t>(answers.at(q - 1).toInt()));
    if (j.contains(QStringLiteral("IgnoreProfitTrend")))
        c->setIgnoreProfitTrend(j.value(QStringLiteral("IgnoreProfitTrend")).toDouble());
    if (j.value(QStringLiteral("useBusinessModel")).toBool())
        c->setUseBusinessModel(true);
    const std::pair<const char *, void (clsCompany::*)(const Variant &)> judgments[] = {
        {"estimateSalesGrowthRate", &clsCompany::setEstimateSalesGrowthRate},
        {"estimateEPSGrowthRate", &clsCompany::setEstimateEPSGrowthRate},
        {"forcastHighPe", &clsCompany::setForcastHighPe},
        {"forcastLowPe", &clsCompany::setForcastLowPe},
        {"BMProfitMargin", &clsCompany::setBMProfitMargin},
        {"BMTaxes", &clsCompany::setBMTaxes},
        {"BMAdjustments", &clsCompany::setBMAdjustments},
        {"BMShares", &clsCompany::setBMShares},
    };
    for (const auto &[key, set] : judgments) {
        if (j.contains(QLatin1String(key)))
            ((*c).*set)(j.value(QLatin1String(key)).toDouble());
    }
    return c;
}

std::vector<std::string> studyCaseNames()
{
    std::vector<std::string> names;
    for (const QString &dir :
         QDir(QStringLiteral(QUARRIN_FIXTURES "/study")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        names.push_back(dir.toStdString());
    // An empty list throws, so a wrong fixtures path cannot pass silently with no cases run.
    if (names.empty())
        throw std::runtime_error("no study cases under " QUARRIN_FIXTURES "/study");
    return names;
}

QString studyCaseFolder(const std::string &name)
{
    return QStringLiteral(QUARRIN_FIXTURES "/study/") + QString::fromStdString(name);
}

std::unique_ptr<clsCompany> loadStudyFixture(const QString &folder)
{
    QFile file(folder + QStringLiteral("/company.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("fixture missing: " + folder.toStdString());
    // Unparsable JSON yields an empty object, which is passed on to companyFromJson as it is.
    return companyFromJson(QJsonDocument::fromJson(file.readAll()).object());
}
