/*
 * Computes every figure on the back page from the worksheet and its company and stores it, mostly
 * as formatted text, in a BackPageFigures. A Calculation runs the section steps in a fixed order.
 * Later steps read members set by earlier ones: the average low price, payout and P/E, the highest
 * yield, the next quarters' EPS, the forecast P/Es, the high price and the appreciation. An absent
 * input is carried as an empty optional and prints as empty text. A zero base gives NaN, which
 * prints as "NMF". writeBack returns the forecast high price and the up/down ratio to the sheet.
 */
#include "BackPageFigures.h"

#include "Format.h"
#include "StudyItems.h"
#include "VbDate.h"
#include "VbMath.h"
#include "clsCompany.h"
#include "clsQNSW.h"
#include "studyCalc.h"

#include <cmath>
#include <limits>

using namespace AnnualItem;
using studyCalc::number;

namespace
{

// A figure without a meaningful base; the formats print it as "NMF".
constexpr double nmf = std::numeric_limits<double>::quiet_NaN();
QString text(const char *latin1)
{
    return QString::fromLatin1(latin1);
}

// Formatted, or the empty text for an absent figure.
template <typename T> QString shown(const std::optional<T> &value, const char *pattern)
{
    return value ? Vb::format(*value, text(pattern)) : QString();
}

// Int(x + 0.5) of a scaled figure: halves upward, below zero too. The scaled
// value is taken as written, to 15 significant digits (7 for a single), so
// 18.15 gives 18.2 rather than 18.1 from its binary value.
double intHalfUp(double scaled, int significant = 15)
{
    if (std::isfinite(scaled))
        scaled = QString::number(scaled, 'g', significant).toDouble();
    return std::floor(scaled + 0.5);
}

// A single is scaled in single precision.
double intHalfUp(float scaled)
{
    return intHalfUp(static_cast<double>(scaled), 7);
}

// Int(x * 10 + 0.5) / 10.
float oneDecimalUp(double x)
{
    return static_cast<float>(intHalfUp(x * 10) / 10);
}

float oneDecimalUp(float x)
{
    return static_cast<float>(intHalfUp(x * 10.0f) / 10);
}

// A zero divisor gives NaN instead of an infinity, so the result prints as "NMF".
double quotient(double a, double b)
{
    return b == 0 ? nmf : a / b;
}

// A percentage figure with its sign; "NMF" stands alone.
QString percent(float value)
{
    return std::isnan(value) ? text("NMF") : Vb::format(value, text("##,##0.0")) + QLatin1Char('%');
}

// A year's price, rounded to one decimal before any use; 0 when absent.
float yearPrice(const clsCompany &c, int16_t year, int32_t item)
{
    const auto price = number(c.annualData(year, item));
    return price ? oneDecimalUp(*price) : 0.0f;
}

// The figures, section by section, in the order each needs the last.
class Calculation
{
  public:
    // Dereferences the sheet's company at once, so the sheet must have one before a calculation is
    // built.
    Calculation(const clsQNSW &sheet, BackPageFigures &f) : m_sheet(sheet), m_company(*sheet.company()), m_figures(f) {}

    void run()
    {
        // Without a current price the price text stays at its default, and every later figure that
        // needs the price stays absent.
        m_price = number(m_company.CurrentPrice());
        if (m_price)
            m_figures.price = Vb::format(*m_price, text("###,##0.000"));
        m_currentPE = number(m_sheet.CurrentPE);
        header();
        management();
        history();
        priceEarningsLines();
        risk();
        potential();
        compoundedTable();
    }

  private:
    void header();
    void management();
    void history();
    void priceEarningsLines();
    void risk();
    void potential();
    void compoundedTable();

    const clsQNSW &m_sheet;
    const clsCompany &m_company;
    BackPageFigures &m_figures;
    std::optional<double> m_price;
    std::optional<double> m_currentPE;

    // These start at zero. Each is set by one step and read by later ones, so the order in run
    // must be kept.
    float m_avgLowPrice = 0;
    float m_avgPayout = 0;
    float m_avgPE = 0;
    float m_maxHighYield = 0;
    float m_nextQuartersEPS = 0;
    std::optional<double> m_forecastHighPE;
    std::optional<double> m_forecastLowPE;
    std::optional<double> m_highPrice;
    // The five-year appreciation in percent: absent without a price or a
    // high price, "NMF" (not a number) at a price of 0.
    std::optional<float> m_appreciation;
};

void Calculation::header()
{
    m_figures.heading = m_company.name() + text("       (") + m_company.Ticker() + QLatin1Char(')');
    // A neutral date is left out, so priceDate keeps its default.
    const Variant date = m_company.CurrentPriceDate();
    if ((date.isDate() || date.isNumber()) && !Vb::isNeutralDate(date.toDouble()))
        m_figures.priceDate = Vb::formatDate(date.toDouble(), text("mm/dd/yy"));
}

// Fills rows for years 1 to 10 but averages only years 6 to 10. After the loop, margin, equity and
// the input flags hold year 10's values, and the trend rules use them.
void Calculation::management()
{
    float marginSum = 0, equitySum = 0;
    int marginCount = 0, equityCount = 0;
    // Year 10's, once the loop is done.
    float margin = 0, equity = 0;
    bool marginInputs = false, equityInputs = false;
    for (int16_t y = 1; y <= 10; ++y) {
        BackPageFigures::ManagementYear &row = m_figures.management[static_cast<std::size_t>(y - 1)];
        const float sales = m_company.AnnualDataValue(y, Sales);
        const float eps = m_company.AnnualDataValue(y, EPS);
        const float netProfit = m_company.AnnualDataValue(y, NetProfit);
        const float taxRate = m_company.AnnualDataValue(y, TaxRate);
        const float bookValue = m_company.AnnualDataValue(y, BookValue);
        marginInputs = m_company.NotNullAnnualData(y, NetProfit) && m_company.NotNullAnnualData(y, TaxRate) &&
                       m_company.NotNullAnnualData(y, Sales);
        equityInputs = m_company.NotNullAnnualData(y, BookValue) && m_company.NotNullAnnualData(y, EPS);
        row.year = QString::number(m_company.lastFiscalYearNumber() - 10 + y);

        // Net profit grossed up to pre-tax profit, as percent of sales.
        margin = sales == 0 || taxRate == 100 ? 0.0f : netProfit / (1.0f - taxRate / 100.0f) / sales * 100.0f;
        // Worked margin: net profit 5, tax rate 40 and sales 100 give 5 / 0.6 / 100 × 100 = 8.33,
        // printed as "8.3". A tax rate of 100 or sales of 0 gives 0 instead of dividing by zero.
        row.marginMissing = !marginInputs;
        if (marginInputs) {
            row.margin = Vb::format(margin, text("##0.0"));
            if (y >= 6) {
                marginSum += margin;
                ++marginCount;
            }
        }

        // On the same year's book value; a book value of 0 reads "NMF" yet
        // counts 0 in the average.
        equity = bookValue == 0 ? 0.0f : eps / bookValue * 100.0f;
        // Worked return: EPS 2 on a book value of 20 gives 10.0. Only a year where both equity and
        // book value are negative is left out of the average.
        row.equityMissing = !equityInputs;
        row.equityWithoutMeaning = equity < 0 && bookValue < 0;
        if (equityInputs) {
            // "NMF" shows whenever both the return and the book value are at most zero, which is
            // wider than the rule that excludes a year from the average.
            row.equity = equity <= 0 && bookValue <= 0 ? text("NMF") : Vb::format(equity, text("##0.0"));
            if (!row.equityWithoutMeaning && y >= 6) {
                equitySum += equity;
                ++equityCount;
            }
        }
    }

    const float marginAverage = marginCount == 0 ? 0.0f : marginSum / static_cast<float>(marginCount);
    m_figures.marginAverage = Vb::format(marginAverage, text("##0.0"));
    // Compares the five-year average with year 10's margin, passing whether year 10 had its
    // inputs.
    m_figures.marginTrend = BackRules::marginTrend(marginAverage, margin, marginInputs);
    const float equityAverage = equityCount == 0 ? 0.0f : equitySum / static_cast<float>(equityCount);
    m_figures.equityAverage = Vb::format(equityAverage, text("##0.0"));
    m_figures.equityTrend = BackRules::equityTrend(equityAverage, equity, equityInputs);
}

// Fills history rows 0 to 4 from years 6 to 10.
void Calculation::history()
{
    const QString pattern = text("###,##0.000");
    m_figures.weekHigh52 = Vb::format(m_company.Weekhigh52, pattern);
    m_figures.weekLow52 = Vb::format(m_company.Weeklow52, pattern);

    float lowSum = 0, highPESum = 0, lowPESum = 0, payoutSum = 0;
    int lowCount = 0, highPECount = 0, lowPECount = 0, payoutCount = 0;
    // An accepted figure adds to its sum and, unless 0, to its count.
    const auto tally = [](float figure, float &sum, int &count) {
        sum += figure;
        if (figure != 0)
            ++count;
    };
    for (int16_t y = 6; y <= 10; ++y) {
        BackPageFigures::HistoryYear &row = m_figures.history[static_cast<std::size_t>(y - 6)];
        const bool hasHigh = m_company.NotNullAnnualData(y, HighPrice);
        const bool hasLow = m_company.NotNullAnnualData(y, LowPrice);
        const bool hasDividend = m_company.NotNullAnnualData(y, Dividend);
        const bool noEps = !m_company.NotNullAnnualData(y, EPS);
        const float high = yearPrice(m_company, y, HighPrice);
        const float low = yearPrice(m_company, y, LowPrice);
        const float eps = m_company.AnnualDataValue(y, EPS);
        const float dividend = hasDividend ? m_company.AnnualDataValue(y, Dividend) : 0.0f;
        // After the loop this holds year 10's EPS.
        m_figures.latestEPS = eps;

        const QString price = text("###,##0.0");
        row.year = QString::number(m_company.lastFiscalYearNumber() - 10 + y);
        row.high = hasHigh ? Vb::format(high, price) : QString();
        row.low = hasLow ? Vb::format(low, price) : QString();
        row.eps = noEps ? text("NMF") : Vb::format(eps, text("##,##0.00"));
        tally(low, lowSum, lowCount);

        // A high of 45.0 on EPS of 3 gives a P/E of 15.0. An EPS of 0 sets both ratios and the
        // payout to 0.
        const float highPE = eps == 0 ? 0.0f : oneDecimalUp(high / eps);
        const float lowPE = eps == 0 ? 0.0f : oneDecimalUp(low / eps);
        // The payout is a percentage to one decimal: a dividend of 0.5 on EPS of 2 gives 250, then
        // 25.0.
        const float payout = eps == 0 ? 0.0f : static_cast<float>(intHalfUp(dividend / eps * 1000.0f) / 10);
        // A negative P/E, a user outlier mark or missing EPS keeps that year's P/E out of the
        // totals.
        row.highPEOut = highPE < 0 || m_company.Outlier(y, OutlierMark::UserHighPE) != 0 || noEps;
        row.lowPEOut = lowPE < 0 || m_company.Outlier(y, OutlierMark::UserLowPE) != 0 || noEps;
        row.noEps = noEps;
        if (!row.highPEOut)
            tally(highPE, highPESum, highPECount);
        if (!row.lowPEOut)
            tally(lowPE, lowPESum, lowPECount);
        if (!noEps)
            tally(payout, payoutSum, payoutCount);
        // A ratio of an absent price stays empty; a negative one has no
        // meaning.
        const auto ratio = [&](float pe, bool hasPrice) {
            if (pe < 0 || noEps)
                return text("NMF");
            return hasPrice ? Vb::format(pe, text("##,##0.0")) : QString();
        };
        row.highPE = ratio(highPE, hasHigh);
        row.lowPE = ratio(lowPE, hasLow);
        row.dividend = hasDividend ? Vb::format(dividend, text("##,##0.000")) : QString();
        row.payout = noEps ? text("NMF") : hasDividend ? Vb::format(payout, text("##,##0.0")) : QString();

        // The yield at the year's low price, as a percentage. Only the highest positive yield is
        // kept, because the maximum starts at 0.
        const float highYield = low != 0 ? dividend / low * 100.0f : 0.0f;
        row.highYield = hasDividend && hasLow ? Vb::format(highYield, text("##,##0.0")) : QString();
        if (highYield > m_maxHighYield)
            m_maxHighYield = highYield;
    }

    // Averages over the non-zero count and rounds to one decimal; an empty count gives 0.
    const auto average = [](float sum, int count) {
        return count == 0 ? 0.0f : oneDecimalUp(sum / static_cast<float>(count));
    };
    m_avgLowPrice = average(lowSum, lowCount);
    m_figures.avgHighPE = average(highPESum, highPECount);
    m_figures.avgLowPE = average(lowPESum, lowPECount);
    m_avgPayout = average(payoutSum, payoutCount);

    const QString pattern1 = text("##,##0.0");
    // Columns in the order low price, high P/E, low P/E, payout; the totals are sums before any
    // rounding.
    const std::array<std::array<float, 2>, 4> columns{{
        {lowSum, m_avgLowPrice},
        {highPESum, m_figures.avgHighPE},
        {lowPESum, m_figures.avgLowPE},
        {payoutSum, m_avgPayout},
    }};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_figures.totals[i] = Vb::format(columns[i][0], pattern1);
        m_figures.averages[i] = Vb::format(columns[i][1], pattern1);
    }
    // The average high and low P/E of 20.0 and 12.5 give 16.25, which rounds to 16.3.
    m_avgPE = oneDecimalUp((m_figures.avgHighPE + m_figures.avgLowPE) / 2.0f);
    m_figures.averagePE = Vb::format(m_avgPE, pattern1);
    m_figures.currentPE = m_currentPE ? Vb::format(*m_currentPE, pattern1) : text("NMF");
}

void Calculation::priceEarningsLines()
{
    // Returns the trailing four quarters' EPS through TTM.
    const double ttm = m_company.TTM(2, QuarterlyItem::EPS);
    // Treated as 0 when there is no current P/E or it is 0, which makes the projected EPS 0 as
    // well.
    const float trailing = m_currentPE && *m_currentPE != 0 ? static_cast<float>(ttm) : 0.0f;
    m_figures.currentPELine = text("Current P/E Based on Last 4 qtr. EPS [") +
                              (m_currentPE ? Vb::format(ttm, text("##0.00")) : text("NMF")) + QLatin1Char(']');

    const auto growth = number(m_company.estimateEPSGrowthRate());
    // Trailing EPS of 4.00 at an estimated growth of 10 gives 4.40; a price of 44 then gives a
    // projected P/E of 10.00.
    m_nextQuartersEPS = growth ? static_cast<float>(trailing * (1 + *growth / 100)) : 0.0f;
    // Missing P/E or price prints the NMF line; a projected EPS of 0 prints zeros instead of
    // dividing by it.
    if (!m_currentPE || !m_price)
        m_figures.projectedPELine = text("Proj. P/E [NMF] Based on Next 4 qtr. EPS [NMF]");
    else if (m_nextQuartersEPS == 0)
        m_figures.projectedPELine = text("Proj. P/E [0.00] Based on Next 4 qtr. EPS [0.00]");
    else
        m_figures.projectedPELine = text("Proj. P/E [") + Vb::format(*m_price / m_nextQuartersEPS, text("##0.00")) +
                                    text("] Based on Next 4 qtr. EPS [") +
                                    Vb::format(m_nextQuartersEPS, text("##0.00")) + QLatin1Char(']');

    // Both from the table's own average P/E, not the study's.
    float relative = static_cast<float>(nmf);
    float projected = static_cast<float>(nmf);
    if (m_currentPE) {
        // A current P/E of 15 against an average of 16.3 gives 92.02, printed as "92.0%".
        relative = m_avgPE == 0 ? 0.0f : static_cast<float>(*m_currentPE / m_avgPE * 100);
        if (m_price)
            projected = m_avgPE == 0 || m_nextQuartersEPS == 0
                            ? 0.0f
                            : static_cast<float>(*m_price / m_nextQuartersEPS / m_avgPE * 100);
    }
    m_figures.relativeValues =
        text("Relative Value: ") + percent(relative) + text("  Proj. Relative Value: ") + percent(projected);
}

void Calculation::risk()
{
    const QString oneDecimal = text("##,##0.0");
    const QString twoDecimals = text("##,##0.00");
    m_forecastHighPE = number(m_company.forcastHighPe());
    m_forecastLowPE = number(m_company.forcastLowPe());
    m_figures.forecastHighPE = m_forecastHighPE.value_or(0);
    m_figures.forecastLowPE = m_forecastLowPE.value_or(0);
    m_figures.presentEPS = m_sheet.presentEPS;
    // Rounds to one decimal: a forecast EPS of 3.00 times a high P/E of 18.5 gives 55.5.
    if (m_forecastHighPE)
        m_highPrice = studyCalc::checked(intHalfUp(m_sheet.forecastEPS * *m_forecastHighPE * 10) / 10);
    m_figures.forecastHighPrice = m_highPrice;
    m_figures.highPrice = shown(m_highPrice, "###,##0.0;NMF");

    // A: the forecast high price.
    m_figures.forecastHighPEText =
        m_figures.forecastHighPE == 0 ? QString() : Vb::format(m_figures.forecastHighPE, oneDecimal);
    m_figures.avgHighPEText = Vb::format(m_figures.avgHighPE, oneDecimal);
    // The forecast EPS text appears only when the company has an EPS growth estimate.
    if (number(m_company.estimateEPSGrowthRate()))
        m_figures.forecastEPS = Vb::format(m_sheet.forecastEPS, twoDecimals);

    // B: the low price choices.
    m_figures.forecastLowPEText =
        m_figures.forecastLowPE == 0 ? QString() : Vb::format(m_figures.forecastLowPE, oneDecimal);
    m_figures.avgLowPEText = Vb::format(m_figures.avgLowPE, oneDecimal);
    m_figures.presentEPSText = Vb::format(m_sheet.presentEPS, twoDecimals);
    m_figures.latestEPSText = Vb::format(m_figures.latestEPS, twoDecimals);
    std::optional<float> byPE;
    if (m_forecastLowPE)
        byPE = oneDecimalUp(m_sheet.presentEPS * *m_forecastLowPE);
    m_figures.lowByPE = shown(byPE, "##,##0.0");
    m_figures.avgLowPrice = Vb::format(m_avgLowPrice, oneDecimal);

    // The lower of the last two years' lows, compared as currency; from the
    // one present when the other is not.
    std::optional<float> severeLow;
    // Tries year 10 first and then year 9, keeping the lower value after rounding each to four
    // decimals.
    for (const int16_t y : {int16_t(10), int16_t(9)}) {
        if (const auto low = number(m_company.annualData(y, LowPrice))) {
            const double currency = Vb::round(*low, 4);
            if (!severeLow || currency < *severeLow)
                severeLow = static_cast<float>(currency);
        }
    }
    m_figures.severeLow = shown(severeLow, "##,##0.0");

    // The price the present dividend supports at the highest yield of the
    // table's years.
    const auto dividend = number(m_company.CurrentDiv);
    m_figures.dividend = shown(dividend, "##,##0.000");
    m_figures.highYield = Vb::format(m_maxHighYield / 100.0f, text("##,##0.000"));
    std::optional<float> byDividend;
    // Worked case: a dividend of 1.00 at a highest yield of 4 percent gives 1 / 4 × 1000 = 250, so
    // the supported price is 25.0. A highest yield of 0 gives 0.
    if (dividend)
        byDividend = m_maxHighYield > 0 ? static_cast<float>(intHalfUp(*dividend / m_maxHighYield * 1000) / 10) : 0.0f;
    m_figures.lowByDividend = shown(byDividend, "##,##0.0");

    // The selected low price is always the calculation's, by P/E.
    const float low = static_cast<float>(m_sheet.lowPriceByPE);
    m_figures.lowPrice = Vb::format(low, text("###,##0.0"));

    // C: zoning, in quarters of the range.
    std::optional<float> range, quarter;
    // Worked case: a high of 55.5 and a low of 30.0 give a range of 25.5 and a quarter of 6.4.
    // That puts the lower zone's top at 36.4 and the upper zone's foot at 49.1.
    if (m_highPrice) {
        range = static_cast<float>(*m_highPrice - low);
        quarter = oneDecimalUp(*range / 4.0f);
    }
    m_figures.range = shown(range, "##,##0.0");
    m_figures.quarter = shown(quarter, "##,##0.0");
    std::optional<float> lowerTop;
    std::optional<double> upperFoot;
    if (quarter) {
        lowerTop = low + *quarter;
        upperFoot = *m_highPrice - *quarter;
    }
    m_figures.lowerZoneTop = shown(lowerTop, "##,##0.0");
    m_figures.upperZoneFoot = shown(upperFoot, "##,##0.0");
    // A zone word needs both the price and a high price; upperFoot is always set together with
    // lowerTop.
    if (m_price && lowerTop)
        m_figures.zone = BackRules::zoneWord(*m_price, *lowerTop, *upperFoot);

    // D: up-side / down-side ratio, against the low price by P/E.
    const bool priced = m_price && m_highPrice;
    if (priced) {
        // The ratio uses the sheet's unrounded lowPriceByPE, while the down side uses its
        // single-precision copy.
        m_figures.upDownRatio = BackRules::upDownRatioText(*m_price, *m_highPrice, m_sheet.lowPriceByPE);
        m_figures.upSide = Vb::format(*m_highPrice - *m_price, oneDecimal);
    }
    if (m_price)
        m_figures.downSide = Vb::format(static_cast<float>(*m_price - low), oneDecimal);

    // E: the price target, in simple terms over five years.
    std::optional<float> ratio;
    // A price of 0 makes the ratio NaN, so the ratio and appreciation print "NMF". A high of 55.5
    // at a price of 37 gives 1.5 and 50.0 percent.
    if (priced) {
        ratio = static_cast<float>(quotient(*m_highPrice, *m_price));
        m_appreciation = *ratio * 100.0f - 100.0f;
    }
    m_figures.priceRatio = shown(ratio, "##,##0.000");
    if (ratio)
        m_figures.priceRatioPercent = Vb::format(*ratio * 100.0f, oneDecimal);
    m_figures.appreciation = shown(m_appreciation, "##,##0.0");
}

void Calculation::potential()
{
    const char *const oneDecimal = "##,##0.0";

    // A: the present yield.
    const auto dividend = number(m_company.CurrentDiv);
    std::optional<double> perPrice;
    // A dividend of 1.00 at a price of 40 gives 0.025, and therefore a present yield of 2.5.
    if (dividend && m_price)
        perPrice = quotient(*dividend, *m_price);
    m_figures.presentYieldPerPrice = shown(perPrice, "##,##0.000");
    std::optional<float> presentYield;
    if (perPrice)
        presentYield = static_cast<float>(*perPrice * 100);
    m_figures.presentYield = shown(presentYield, oneDecimal);

    // B: the average yield, on the EPS three years ahead at the estimated
    // growth (0 without an estimate).
    std::optional<float> averageEPS;
    if (const auto latest = number(m_company.annualData(10, EPS))) {
        const double currency = Vb::round(*latest, 4);
        // Year 10 EPS of 2.00 grown three years at 10 percent gives 2 × 1.331 = 2.662, which
        // rounds to 2.66. Without an estimate it is 0.
        const auto growth = number(m_company.estimateEPSGrowthRate());
        averageEPS =
            growth ? static_cast<float>(intHalfUp(currency * std::pow(1 + *growth / 100, 3) * 100) / 100) : 0.0f;
    }
    m_figures.averageEPS = shown(averageEPS, "##,##0.00");
    m_figures.avgPayout = Vb::format(m_avgPayout, text(oneDecimal));
    std::optional<float> payoutEPS;
    // The average payout is a percentage, so payout times EPS over price is already a yield
    // percentage. A payout of 25 on 2.66 gives 66.5, and at a price of 40 that is 1.7.
    if (averageEPS)
        payoutEPS = m_avgPayout * *averageEPS;
    m_figures.payoutEPS = shown(payoutEPS, oneDecimal);
    std::optional<float> averageYield;
    if (payoutEPS && m_price)
        averageYield = *m_price == 0 ? 0.0f : oneDecimalUp(*payoutEPS / static_cast<float>(*m_price));
    m_figures.averageYield = shown(averageYield, oneDecimal);

    // C: the simple average annual return.
    std::optional<float> perYear, total;
    // The appreciation spread over five years: 50 gives 10 a year. The total needs both parts, so
    // with the yield above it is 11.7.
    if (m_appreciation)
        perYear = *m_appreciation / 5.0f;
    if (perYear && averageYield)
        total = *perYear + *averageYield;
    m_figures.appreciationPerYear = shown(perYear, oneDecimal);
    m_figures.totalReturn = shown(total, oneDecimal);
}

void Calculation::compoundedTable()
{
    // Needs both forecast P/Es. The payout percentage over a P/E is the dividend yield in percent:
    // a payout of 25 at a P/E of 15 gives 1.67.
    std::optional<float> averagePE;
    if (m_forecastLowPE && m_forecastHighPE)
        averagePE = static_cast<float>((*m_forecastLowPE + *m_forecastHighPE) / 2);
    if (averagePE)
        m_figures.yieldAtAverage = *averagePE == 0 ? 0.0f : m_avgPayout / *averagePE;
    if (m_forecastHighPE)
        m_figures.yieldAtHigh = *m_forecastHighPE == 0 ? 0.0f : static_cast<float>(m_avgPayout / *m_forecastHighPE);
    const double fifth = 1.0f / 5.0f;
    // Takes the fifth root as the compound yearly growth: a ratio of 1.5 gives about 8.4 percent.
    // A non-positive ratio gives 0, and NaN stays NaN.
    const auto compounded = [fifth](double priceRatio) {
        if (std::isnan(priceRatio))
            return static_cast<float>(nmf);
        return priceRatio > 0 ? static_cast<float>((std::pow(priceRatio, fifth) - 1) * 100) : 0.0f;
    };
    if (averagePE && m_price)
        m_figures.appreciationAtAverage = compounded(quotient(*averagePE * m_sheet.forecastEPS, *m_price));
    if (m_highPrice && m_price)
        m_figures.appreciationAtHigh = compounded(quotient(*m_highPrice, *m_price));
    // Each total return is set only when both its appreciation and its yield exist.
    if (m_figures.appreciationAtAverage && m_figures.yieldAtAverage)
        m_figures.returnAtAverage = *m_figures.appreciationAtAverage + *m_figures.yieldAtAverage;
    if (m_figures.appreciationAtHigh && m_figures.yieldAtHigh)
        m_figures.returnAtHigh = *m_figures.appreciationAtHigh + *m_figures.yieldAtHigh;
}

} // namespace

// Runs the whole calculation on each call; nothing is cached between calls.
BackPageFigures BackPageFigures::of(const clsQNSW &sheet)
{
    BackPageFigures f;
    Calculation(sheet, f).run();
    return f;
}

void BackPageFigures::writeBack(clsQNSW &sheet) const
{
    // An absent high price leaves the sheet's earlier forecastHighPrice as it was. UpDownRatio is
    // always replaced, with the default value when no ratio was computed.
    if (forecastHighPrice)
        sheet.forecastHighPrice = *forecastHighPrice;
    sheet.UpDownRatio = Variant(upDownRatio);
}
