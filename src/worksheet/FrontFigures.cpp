/*
 * Builds the texts printed on the worksheet's front page from a company and its sheet, each paired
 * with an alignment and two fixed placement numbers. growthFigures and dataBlock return whole
 * groups, and footer returns one centred line. The helpers treat absent or zero inputs with fixed
 * texts such as "0.0", "None", "NMF" or an empty string instead of dividing.
 */
#include "FrontFigures.h"

#include "Format.h"
#include "PrintedFooter.h"
#include "VbDate.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <optional>

namespace FrontFigures
{

namespace
{

const QString oneDecimal = QStringLiteral("##,##0.0");
const QString twoDecimals = QStringLiteral("#,##0.00");
const QString percent = QStringLiteral("##,##0.0%");
const QString dataVendor = QStringLiteral("S&P Compustat");

std::optional<double> number(const Variant &v)
{
    // Every helper tests this optional before it dereferences or divides.
    return v.toOptional();
}

// Absent, or a zero that leaves a ratio without base.
bool noBase(const Variant &v)
{
    const auto n = number(v);
    return !n || *n == 0;
}

QString percentHeldByInstitutions(const clsCompany &c)
{
    // With no share count, the text is "0.0" rather than a division.
    if (noBase(c.CommonIssued))
        return Vb::format(0.0, oneDecimal);
    const auto held = number(c.InstOwner);
    // number(c.CommonIssued) holds a value here because noBase returned false. InstOwner 500 over
    // CommonIssued 10 gives 500 / 10 / 10 = 5.0. An absent InstOwner gives an empty text.
    return held ? Vb::format(*held / *number(c.CommonIssued) / 10, oneDecimal) : QString();
}

// Debt over debt, preferred stock and the book value of the common shares.
// Without debt or a latest book value there is nothing to weigh; no common
// shares weigh nothing. Absent preferred stock counts as none; an absent
// common share count, or no capital at all, leaves no usable inputs: "0.0"
// as well.
QString debtToTotalCapital(const clsCompany &c)
{
    const auto debt = number(c.TotalDebt);
    const auto common = number(c.CommonIssued);
    if (!debt || *debt == 0 || !c.NotNullAnnualData(10, 5) || !common)
        return Vb::format(0.0, oneDecimal);
    const double book = c.annualData(10, 5).toDouble();
    // Debt 50, no preferred stock, book 2 and 25 shares give capital 50 + 0 + 50 = 100, which
    // prints as "50.0".
    const double capital = *debt + number(c.PreferredStock).value_or(0) + book * *common;
    // A negative book value can cancel the other terms, so a zero total is caught before dividing.
    if (capital == 0)
        return Vb::format(0.0, oneDecimal);
    return Vb::format(100 * *debt / capital, oneDecimal);
}

QString potentialDilution(const clsCompany &c)
{
    if (noBase(c.CommonIssued))
        return QStringLiteral("None");
    const auto diluted = number(c.Full_Dil_Shares);
    if (!diluted)
        return QString();
    if (*diluted == 0)
        return QStringLiteral("None");
    // Diluted 110 over common 100 gives 100 * (1.1 - 1) = "10.0". A zero diluted count reads
    // "None", and an absent one reads empty.
    return Vb::format(100 * (*diluted / *number(c.CommonIssued) - 1), oneDecimal);
}

QString quarterTitle(const clsCompany &c)
{
    // Without a usable quarter end date, the whole title is empty.
    if (!dated(c.lastQuarterEndDate()))
        return QString();
    return QStringLiteral(" FY %1 Q%2 (Ended %3)")
        .arg(c.lastQuarterYear())
        .arg(c.lastQuarterNumber())
        .arg(Vb::formatDate(c.lastQuarterEndDate(), QStringLiteral("m/d/yyyy")));
}

QString salesChange(const clsCompany &c)
{
    const Variant yearAgo = c.quarterlyData(4, 1);
    if (noBase(yearAgo))
        return Vb::format(0.0, oneDecimal);
    const auto latest = number(c.quarterlyData(8, 1));
    // The percent format scales the ratio, so latest 120 against a year-ago 100 gives 0.2, which
    // prints as "20.0%".
    return latest ? Vb::format(*latest / *number(yearAgo) - 1, percent) : QString();
}

QString epsChange(const clsCompany &c)
{
    const auto yearAgo = number(c.quarterlyData(4, 2));
    // A year-ago EPS that is absent, zero or negative gives no meaningful change and prints "NMF".
    if (!yearAgo || *yearAgo <= 0)
        return QStringLiteral("NMF");
    const auto latest = number(c.quarterlyData(8, 2));
    return latest ? Vb::format(*latest / *yearAgo - 1, percent) : QString();
}

} // namespace

std::vector<Placed> growthFigures(const clsQNSW &sheet)
{
    const clsCompany *c = sheet.company();
    const auto figure = [](const Variant &v) { return Vb::format(v, oneDecimal); };
    return {
        {figure(sheet.getActualHistGrowth(1)), Align::Right, 0.365453, 0.965437},
        {c ? figure(c->estimateSalesGrowthRate()) : QString(), Align::Right, 0.365453, 0.98235},
        {figure(sheet.getActualHistGrowth(2)), Align::Right, 0.802033, 0.965437},
        {c ? figure(c->estimateEPSGrowthRate()) : QString(), Align::Right, 0.802033, 0.98235},
    };
}

std::vector<Placed> dataBlock(const clsCompany &c)
{
    const Variant priceDate = c.CurrentPriceDate();
    const auto priceDay = number(priceDate);
    // The earnings column's right edge, moved left by its width.
    const double epsColumn = 0.473333 - 0.06;
    return {
        {c.name(), Align::Left, 0.569, 0.004228},
        {priceDay ? Vb::formatDate(*priceDay, QStringLiteral("mm/dd/yy")) : QString(), Align::Left, 0.879617, 0.004228},
        {PrintedFooter::productName().left(12), Align::Left, 0.585, 0.030655},
        {dataVendor.left(9), Align::Left, 0.88, 0.030655},
        {c.Exchange.left(8), Align::Left, 0.6, 0.05814},
        {c.Industry.left(11), Align::Left, 0.857, 0.05814},
        {c.Reference.left(12), Align::Left, 0.857, 0.0791},
        {Vb::format(c.PreferredStock, oneDecimal), Align::Right, 0.762175, 0.103594},
        {Vb::format(c.CommonIssued, oneDecimal), Align::Right, 0.76217, 0.124736},
        {Vb::format(c.Perc_inside_owner, oneDecimal), Align::Right, 0.856561, 0.124736},
        {percentHeldByInstitutions(c), Align::Right, 0.920657, 0.124736},
        {Vb::format(c.TotalDebt, oneDecimal), Align::Right, 0.665043, 0.145877},
        {debtToTotalCapital(c), Align::Right, 0.807314, 0.14482},
        {potentialDilution(c), Align::Right, 0.948217, 0.145877},
        {c.Ticker(), Align::Right, 0.94, 0.176},
        // Centred on the white quarterly box.
        {quarterTitle(c), Align::Centre, (0.069767 + 0.443229) / 2, 0.200846},
        {Vb::format(c.quarterlyData(8, 1), oneDecimal), Align::Right, 0.305262, 0.274841},
        {Vb::format(c.quarterlyData(8, 2), twoDecimals), Align::Right, epsColumn, 0.274841},
        {Vb::format(c.quarterlyData(4, 1), oneDecimal), Align::Right, 0.305262, 0.30444},
        {Vb::format(c.quarterlyData(4, 2), twoDecimals), Align::Right, epsColumn, 0.30444},
        {salesChange(c), Align::Right, 0.305262, 0.334038},
        {epsChange(c), Align::Right, 0.413333, 0.334038},
    };
}

bool dated(double days)
{
    // Zero and whatever Vb::isNeutralDate accepts both count as no date.
    return days != 0 && !Vb::isNeutralDate(days);
}

Placed footer(const QDateTime &printed)
{
    return {PrintedFooter::text(printed, QStringLiteral("  Using ZAVO's Quarrin")), Align::Centre, 0.5, 1.0};
}

} // namespace FrontFigures
