// The view-data script Company.txt that every page template includes, and
// the two meter pictures written with it.
#include "clsQNSW.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "Format.h"
#include "Globals.h"
#include "Notifier.h"
#include "SettingsKeys.h"
#include "StudyItems.h"
#include "VbMath.h"
#include "clsCompany.h"
#include "clsPicSplitter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// One picture number for the whole program, 0..3: consecutive pages name
// different pictures, so a browser never shows a stale one.
int g_pictureNumber = 0;
// The number of the pictures last written, -1 before the first.
int g_lastPictureNumber = -1;
bool g_reportedFailure = false;

std::function<bool()> &advancedModeSource()
{
    static std::function<bool()> source;
    return source;
}

// A text literal of the script: quotes doubled, and no control character
// (a line break would end the literal and leave every page empty).
QString literal(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar ch : Globals::blankControls(text)) {
        if (ch == QLatin1Char('"'))
            out += QStringLiteral("\"\"");
        else
            out += ch;
    }
    out += QLatin1Char('"');
    return out;
}

QString word(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString firstCharacters(const QString &text, int count)
{
    QString cut = text.left(count);
    // Never leave half of a character that takes two code units.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

QString meterFile(const char *kind, int n)
{
    return AppPaths::file(QStringLiteral("companyviews/images/") + QLatin1String(kind) + QString::number(n) +
                          QStringLiteral(".bmp"));
}

QString priceOrNA(double value)
{
    return value > 0 ? Vb::format(value, QStringLiteral("#0.00")) : word(QStringLiteral("N/A"));
}

} // namespace

void clsQNSW::setAdvancedModeSource(std::function<bool()> source)
{
    advancedModeSource() = std::move(source);
}

std::function<bool()> clsQNSW::currentAdvancedModeSource()
{
    return advancedModeSource();
}

bool clsQNSW::advancedMode()
{
    if (advancedModeSource())
        return advancedModeSource()();
    return SettingsKeys::flag(SettingsKeys::UserMode);
}

QStringList clsQNSW::meterPictureFiles()
{
    QStringList files;
    for (int n = 0; n <= 3; ++n)
        files << meterFile("qualityMeter", n) << meterFile("growthMeter", n);
    return files;
}

void clsQNSW::resetViewDataForTests()
{
    g_pictureNumber = 0;
    g_lastPictureNumber = -1;
    g_reportedFailure = false;
}

QString clsQNSW::companyTxt(int pictureNumber) const
{
    const clsCompany &c = *m_company;
    const bool novice = !advancedMode();
    const QString oneDecimal = QStringLiteral("#0.0");
    const QString twoDecimals = QStringLiteral("#0.00");
    const auto numberOrZero = [](const Variant &v, const QString &pattern) {
        return v.isNumber() ? Vb::format(v.toDouble(), pattern) : QStringLiteral("0");
    };
    const Variant price = c.CurrentPrice();
    const bool buyPriceNA = buyPrice <= 0 || !isOldEnough() || !isBigEnough() ||
                            Globals::getRatingLetter(QualityIndex) == QLatin1String("R") ||
                            forecastLowPrice > forecastHighPrice;
    const QString truth[2] = {QStringLiteral("False"), QStringLiteral("True")};
    const QString lowerTruth[2] = {QStringLiteral("false"), QStringLiteral("true")};

    const std::pair<const char *, QString> properties[] = {
        {"cname", literal(firstCharacters(c.name(), 25))},
        {"ticker", literal(c.Ticker())},
        {"profitMarginTrend", word(profitMarginTrend.toLower())},
        {"ignoreProfitMarginTrend",
         word(c.IgnoreProfitTrend().toDouble() == 0 ? QStringLiteral("false") : QStringLiteral("true"))},
        {"ROEIndicator", word(ROEIndicator.toLower())},
        {"currentPrice",
         price.isNumber() ? Vb::format(price.toSingle(), QStringLiteral("###0.00")) : QStringLiteral("0")},
        {"totReturn", Vb::format(totalReturnAtHigh, oneDecimal)},
        {"riskIndex", Vb::format(riskIndex, oneDecimal)},
        {"riskTargetPrice", priceOrNA(riskTargetPrice)},
        {"growthIndicator", Vb::singleToText(growthIndicator)},
        {"qualityIndicator", Vb::singleToText(QualityIndex)},
        {"efficiencyIndicator", word(efficiencyIndicator.toLower())},
        {"stabilitySales", Vb::format(10 * stability(AnnualItem::Sales), QStringLiteral("#0.#"))},
        {"stabilityEPS", Vb::format((stability(AnnualItem::EPS) + 0.005) * 10, QStringLiteral("#0.#"))},
        {"historicalSalesGrowth", numberOrZero(getHistGrowthRate(AnnualItem::Sales), oneDecimal)},
        {"historicalEPSGrowth", numberOrZero(getHistGrowthRate(AnnualItem::EPS), oneDecimal)},
        {"returnTargetPrice", priceOrNA(returnTargetPrice)},
        {"buyPrice", buyPriceNA ? word(QStringLiteral("N/A")) : Vb::format(buyPrice, twoDecimals)},
        {"forcastLowPrice", Vb::format(forecastLowPrice, twoDecimals)},
        {"forcastHighPrice", Vb::format(forecastHighPrice, twoDecimals)},
        {"recentSalesGrowth", Vb::format(c.quarterlyPercChange(5, QuarterlyItem::Sales), oneDecimal)},
        {"recentEPSGrowth", Vb::format(c.quarterlyPercChange(5, QuarterlyItem::EPS), oneDecimal)},
        {"PositiveEPSYears", QString::number(c.numberofPositiveEPSYears())},
        {"minimumGrowthRate", Vb::format(MinimumGrowthRate, oneDecimal)},
        {"desiredGrowthRate", Vb::format(DesiredGrowthRate, oneDecimal)},
        {"hvr", numberOrZero(relativeValue, QStringLiteral("#0."))},
        {"bigEnough", truth[isBigEnough()]},
        {"oldEnough", truth[isOldEnough()]},
        {"NoviceMode", lowerTruth[novice]},
        {"ShowBack", lowerTruth[novice]},
        {"rewardAtBuyPrice", Vb::format(rewardAtBuyPrice, oneDecimal)},
        {"riskAtBuyPrice", Vb::format(riskAtBuyPrice, oneDecimal)},
        {"picNum", QString::number(pictureNumber)},
    };

    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("Class companys") + crlf;
    for (const auto &[name, value] : properties) {
        const QString property = QLatin1String(name);
        const QString assigned = property == QLatin1String("ShowBack") ? QStringLiteral("showBack") : property;
        text += QStringLiteral("Property Get ") + property + crlf;
        // A figure the study cannot compute reads NMF. Written bare, the
        // script would take it for a variable and the pages would show
        // nothing (or ".00") where the figure belongs.
        const QString written = value == QLatin1String("NMF") ? word(value) : value;
        text += QLatin1Char('\t') + assigned + QStringLiteral(" = ") + written + crlf;
        text += QStringLiteral("End Property") + crlf + crlf;
    }
    text += QStringLiteral("end class") + crlf + QStringLiteral("Dim company") + crlf +
            QStringLiteral("Set company = New companys") + crlf;
    return text;
}

void clsQNSW::writeCompanyTxt()
{
    const QString viewsDir = AppPaths::file(QStringLiteral("companyviews"));
    const QString imagesDir = AppPaths::file(QStringLiteral("companyviews/images"));
    const QString path = viewsDir + QStringLiteral("/Company.txt");

    // The event storms of a reset or an update recalculate many times over
    // the same figures: when the file on disk already says what this
    // worksheet would write, and its pictures exist, leave everything alone.
    if (g_lastPictureNumber >= 0) {
        QFile current(path);
        if (current.open(QIODevice::ReadOnly) &&
            QString::fromUtf8(current.readAll()) == companyTxt(g_lastPictureNumber) &&
            QFileInfo::exists(meterFile("qualityMeter", g_lastPictureNumber)) &&
            QFileInfo::exists(meterFile("growthMeter", g_lastPictureNumber)))
            return;
    }

    const int n = g_pictureNumber;
    AppPaths::makeFolder(imagesDir);
    // No sync to disk: the file is replaced many times a minute and is made
    // again from the figures whenever it differs.
    bool written = AtomicFile::writeAll(path, companyTxt(n).toUtf8(), false);
    if (written) {
        if (!m_picSplitter)
            m_picSplitter = std::make_unique<clsPicSplitter>();
        written = m_picSplitter->saveMeterPic(QualityIndex, meterFile("qualityMeter", n)) &&
                  m_picSplitter->saveMeterPic(growthIndicator, meterFile("growthMeter", n));
    }
    if (!written) {
        // Once per run: the chain runs many times and the figures are sound.
        if (!g_reportedFailure) {
            g_reportedFailure = true;
            Msg::box(QStringLiteral("The study pages could not be written to ") + QDir::toNativeSeparators(viewsDir) +
                         QStringLiteral("."),
                     MsgButtons::Ok, MsgIcon::Exclamation);
        }
        return;
    }
    g_lastPictureNumber = n;
    g_pictureNumber = n + 1 > 3 ? 0 : n + 1;
}
