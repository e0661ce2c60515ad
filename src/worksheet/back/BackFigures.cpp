#include "BackFigures.h"

#include "BackRules.h"
#include "Clock.h"
#include "Format.h"
#include "OutlierStroke.h"
#include "PrintedFooter.h"
#include "Screen.h"
#include "StudyItems.h"
#include "SurfaceColors.h"
#include "Twips.h"
#include "VbDate.h"
#include "VbMath.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"
#include "studyCalc.h"

#include <cmath>
#include <limits>

using namespace AnnualItem;
using studyCalc::number;

namespace
{

// The tops of the form's texts that lines of figures stand just above: the
// title of section 4 and the note under section 5's title.
constexpr double sectionFourTitleTop = 0.3762;
constexpr double sectionFiveNoteTop = 0.8035;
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

double quotient(double a, double b)
{
    return b == 0 ? nmf : a / b;
}

bool withinCent(double value, float other)
{
    return std::fabs(value - static_cast<double>(other)) < 0.01;
}

// A percentage figure with its sign; "NMF" stands alone.
QString percent(float value)
{
    return std::isnan(value) ? text("NMF") : Vb::format(value, text("##,##0.0")) + QLatin1Char('%');
}

// A grid's rows or columns in whole twips.
template <std::size_t N, typename Place>
std::array<int32_t, N> grid(const std::array<double, N> &fractions, Place place)
{
    std::array<int32_t, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = Twips::round(place(fractions[i]));
    return out;
}

int fontPoints(double k, float fontScale)
{
    return static_cast<int>(Vb::intFloor(k * static_cast<double>(fontScale)));
}

} // namespace

// ---------------------------------------------------------------------------
// The figures

namespace
{

// Section 3's rows and columns.
const std::array<double, 8> historyRowF{0.213928,  0.2331814, 0.2524349, 0.2716883,
                                        0.2909417, 0.3101952, 0.3294486, 0.348702};
const std::array<double, 9> historyColF{0.1295339, 0.22368645, 0.3258051,  0.4255085, 0.51919495,
                                        0.6092797, 0.70296615, 0.79546615, 0.8919068};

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
    Calculation(const clsQNSW &sheet, BackPageFigures &f) : m_sheet(sheet), m_c(*sheet.company()), m_f(f) {}

    void run()
    {
        m_price = number(m_c.CurrentPrice());
        if (m_price)
            m_f.price = Vb::format(*m_price, text("###,##0.000"));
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
    const clsCompany &m_c;
    BackPageFigures &m_f;
    std::optional<double> m_price;
    std::optional<double> m_currentPE;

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
    m_f.heading = m_c.name() + text("       (") + m_c.Ticker() + QLatin1Char(')');
    const Variant date = m_c.CurrentPriceDate();
    if ((date.isDate() || date.isNumber()) && !Vb::isNeutralDate(date.toDouble()))
        m_f.priceDate = Vb::formatDate(date.toDouble(), text("mm/dd/yy"));
}

void Calculation::management()
{
    float marginSum = 0, equitySum = 0;
    int marginCount = 0, equityCount = 0;
    // Year 10's, once the loop is done.
    float margin = 0, equity = 0;
    bool marginInputs = false, equityInputs = false;
    for (int16_t y = 1; y <= 10; ++y) {
        BackPageFigures::ManagementYear &row = m_f.management[static_cast<std::size_t>(y - 1)];
        const float sales = m_c.AnnualDataValue(y, Sales);
        const float eps = m_c.AnnualDataValue(y, EPS);
        const float netProfit = m_c.AnnualDataValue(y, NetProfit);
        const float taxRate = m_c.AnnualDataValue(y, TaxRate);
        const float bookValue = m_c.AnnualDataValue(y, BookValue);
        marginInputs =
            m_c.NotNullAnnualData(y, NetProfit) && m_c.NotNullAnnualData(y, TaxRate) && m_c.NotNullAnnualData(y, Sales);
        equityInputs = m_c.NotNullAnnualData(y, BookValue) && m_c.NotNullAnnualData(y, EPS);
        row.year = QString::number(m_c.lastFiscalYearNumber() - 10 + y);

        // Net profit grossed up to pre-tax profit, as percent of sales.
        margin = sales == 0 || taxRate == 100 ? 0.0f : netProfit / (1.0f - taxRate / 100.0f) / sales * 100.0f;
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
        row.equityMissing = !equityInputs;
        row.equityWithoutMeaning = equity < 0 && bookValue < 0;
        if (equityInputs) {
            row.equity = equity <= 0 && bookValue <= 0 ? text("NMF") : Vb::format(equity, text("##0.0"));
            if (!row.equityWithoutMeaning && y >= 6) {
                equitySum += equity;
                ++equityCount;
            }
        }
    }

    const float marginAverage = marginCount == 0 ? 0.0f : marginSum / static_cast<float>(marginCount);
    m_f.marginAverage = Vb::format(marginAverage, text("##0.0"));
    m_f.marginTrend = BackRules::marginTrend(marginAverage, margin, marginInputs);
    const float equityAverage = equityCount == 0 ? 0.0f : equitySum / static_cast<float>(equityCount);
    m_f.equityAverage = Vb::format(equityAverage, text("##0.0"));
    m_f.equityTrend = BackRules::equityTrend(equityAverage, equity, equityInputs);
}

void Calculation::history()
{
    const QString pattern = text("###,##0.000");
    m_f.weekHigh52 = Vb::format(m_c.Weekhigh52, pattern);
    m_f.weekLow52 = Vb::format(m_c.Weeklow52, pattern);

    float lowSum = 0, highPESum = 0, lowPESum = 0, payoutSum = 0;
    int lowCount = 0, highPECount = 0, lowPECount = 0, payoutCount = 0;
    // An accepted figure adds to its sum and, unless 0, to its count.
    const auto tally = [](float figure, float &sum, int &count) {
        sum += figure;
        if (figure != 0)
            ++count;
    };
    for (int16_t y = 6; y <= 10; ++y) {
        BackPageFigures::HistoryYear &row = m_f.history[static_cast<std::size_t>(y - 6)];
        const bool hasHigh = m_c.NotNullAnnualData(y, HighPrice);
        const bool hasLow = m_c.NotNullAnnualData(y, LowPrice);
        const bool hasDividend = m_c.NotNullAnnualData(y, Dividend);
        const bool noEps = !m_c.NotNullAnnualData(y, EPS);
        const float high = yearPrice(m_c, y, HighPrice);
        const float low = yearPrice(m_c, y, LowPrice);
        const float eps = m_c.AnnualDataValue(y, EPS);
        const float dividend = hasDividend ? m_c.AnnualDataValue(y, Dividend) : 0.0f;
        m_f.latestEPS = eps;

        const QString price = text("###,##0.0");
        row.year = QString::number(m_c.lastFiscalYearNumber() - 10 + y);
        row.high = hasHigh ? Vb::format(high, price) : QString();
        row.low = hasLow ? Vb::format(low, price) : QString();
        row.eps = noEps ? text("NMF") : Vb::format(eps, text("##,##0.00"));
        tally(low, lowSum, lowCount);

        const float highPE = eps == 0 ? 0.0f : oneDecimalUp(high / eps);
        const float lowPE = eps == 0 ? 0.0f : oneDecimalUp(low / eps);
        const float payout = eps == 0 ? 0.0f : static_cast<float>(intHalfUp(dividend / eps * 1000.0f) / 10);
        row.highPEOut = highPE < 0 || m_c.Outlier(y, OutlierMark::UserHighPE) != 0 || noEps;
        row.lowPEOut = lowPE < 0 || m_c.Outlier(y, OutlierMark::UserLowPE) != 0 || noEps;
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

        const float highYield = low != 0 ? dividend / low * 100.0f : 0.0f;
        row.highYield = hasDividend && hasLow ? Vb::format(highYield, text("##,##0.0")) : QString();
        if (highYield > m_maxHighYield)
            m_maxHighYield = highYield;
    }

    const auto average = [](float sum, int count) {
        return count == 0 ? 0.0f : oneDecimalUp(sum / static_cast<float>(count));
    };
    m_avgLowPrice = average(lowSum, lowCount);
    m_f.avgHighPE = average(highPESum, highPECount);
    m_f.avgLowPE = average(lowPESum, lowPECount);
    m_avgPayout = average(payoutSum, payoutCount);

    const QString pattern1 = text("##,##0.0");
    const std::array<std::array<float, 2>, 4> columns{{
        {lowSum, m_avgLowPrice},
        {highPESum, m_f.avgHighPE},
        {lowPESum, m_f.avgLowPE},
        {payoutSum, m_avgPayout},
    }};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        m_f.totals[i] = Vb::format(columns[i][0], pattern1);
        m_f.averages[i] = Vb::format(columns[i][1], pattern1);
    }
    m_avgPE = oneDecimalUp((m_f.avgHighPE + m_f.avgLowPE) / 2.0f);
    m_f.averagePE = Vb::format(m_avgPE, pattern1);
    m_f.currentPE = m_currentPE ? Vb::format(*m_currentPE, pattern1) : text("NMF");
}

void Calculation::priceEarningsLines()
{
    const double ttm = m_c.TTM(2, QuarterlyItem::EPS);
    const float trailing = m_currentPE && *m_currentPE != 0 ? static_cast<float>(ttm) : 0.0f;
    m_f.currentPELine = text("Current P/E Based on Last 4 qtr. EPS [") +
                        (m_currentPE ? Vb::format(ttm, text("##0.00")) : text("NMF")) + QLatin1Char(']');

    const auto growth = number(m_c.estimateEPSGrowthRate());
    m_nextQuartersEPS = growth ? static_cast<float>(trailing * (1 + *growth / 100)) : 0.0f;
    if (!m_currentPE || !m_price)
        m_f.projectedPELine = text("Proj. P/E [NMF] Based on Next 4 qtr. EPS [NMF]");
    else if (m_nextQuartersEPS == 0)
        m_f.projectedPELine = text("Proj. P/E [0.00] Based on Next 4 qtr. EPS [0.00]");
    else
        m_f.projectedPELine = text("Proj. P/E [") + Vb::format(*m_price / m_nextQuartersEPS, text("##0.00")) +
                              text("] Based on Next 4 qtr. EPS [") + Vb::format(m_nextQuartersEPS, text("##0.00")) +
                              QLatin1Char(']');

    // Both from the table's own average P/E, not the study's.
    float relative = static_cast<float>(nmf);
    float projected = static_cast<float>(nmf);
    if (m_currentPE) {
        relative = m_avgPE == 0 ? 0.0f : static_cast<float>(*m_currentPE / m_avgPE * 100);
        if (m_price)
            projected = m_avgPE == 0 || m_nextQuartersEPS == 0
                            ? 0.0f
                            : static_cast<float>(*m_price / m_nextQuartersEPS / m_avgPE * 100);
    }
    m_f.relativeValues =
        text("Relative Value: ") + percent(relative) + text("  Proj. Relative Value: ") + percent(projected);
}

void Calculation::risk()
{
    const QString oneDecimal = text("##,##0.0");
    const QString twoDecimals = text("##,##0.00");
    m_forecastHighPE = number(m_c.forcastHighPe());
    m_forecastLowPE = number(m_c.forcastLowPe());
    m_f.forecastHighPE = m_forecastHighPE.value_or(0);
    m_f.forecastLowPE = m_forecastLowPE.value_or(0);
    m_f.presentEPS = m_sheet.presentEPS;
    if (m_forecastHighPE)
        m_highPrice = studyCalc::checked(intHalfUp(m_sheet.forecastEPS * *m_forecastHighPE * 10) / 10);
    m_f.forecastHighPrice = m_highPrice;
    m_f.highPrice = shown(m_highPrice, "###,##0.0;NMF");

    // A: the forecast high price.
    m_f.forecastHighPEText = m_f.forecastHighPE == 0 ? QString() : Vb::format(m_f.forecastHighPE, oneDecimal);
    m_f.avgHighPEText = Vb::format(m_f.avgHighPE, oneDecimal);
    if (number(m_c.estimateEPSGrowthRate()))
        m_f.forecastEPS = Vb::format(m_sheet.forecastEPS, twoDecimals);

    // B: the low price choices.
    m_f.forecastLowPEText = m_f.forecastLowPE == 0 ? QString() : Vb::format(m_f.forecastLowPE, oneDecimal);
    m_f.avgLowPEText = Vb::format(m_f.avgLowPE, oneDecimal);
    m_f.presentEPSText = Vb::format(m_sheet.presentEPS, twoDecimals);
    m_f.latestEPSText = Vb::format(m_f.latestEPS, twoDecimals);
    std::optional<float> byPE;
    if (m_forecastLowPE)
        byPE = oneDecimalUp(m_sheet.presentEPS * *m_forecastLowPE);
    m_f.lowByPE = shown(byPE, "##,##0.0");
    m_f.avgLowPrice = Vb::format(m_avgLowPrice, oneDecimal);

    // The lower of the last two years' lows, compared as currency; from the
    // one present when the other is not.
    std::optional<float> severeLow;
    for (const int16_t y : {int16_t(10), int16_t(9)}) {
        if (const auto low = number(m_c.annualData(y, LowPrice))) {
            const double currency = Vb::round(*low, 4);
            if (!severeLow || currency < *severeLow)
                severeLow = static_cast<float>(currency);
        }
    }
    m_f.severeLow = shown(severeLow, "##,##0.0");

    // The price the present dividend supports at the highest yield of the
    // table's years.
    const auto dividend = number(m_c.CurrentDiv);
    m_f.dividend = shown(dividend, "##,##0.000");
    m_f.highYield = Vb::format(m_maxHighYield / 100.0f, text("##,##0.000"));
    std::optional<float> byDividend;
    if (dividend)
        byDividend = m_maxHighYield > 0 ? static_cast<float>(intHalfUp(*dividend / m_maxHighYield * 1000) / 10) : 0.0f;
    m_f.lowByDividend = shown(byDividend, "##,##0.0");

    // The selected low price is always the calculation's, by P/E.
    const float low = static_cast<float>(m_sheet.lowPriceByPE);
    m_f.lowPrice = Vb::format(low, text("###,##0.0"));

    // C: zoning, in quarters of the range.
    std::optional<float> range, quarter;
    if (m_highPrice) {
        range = static_cast<float>(*m_highPrice - low);
        quarter = oneDecimalUp(*range / 4.0f);
    }
    m_f.range = shown(range, "##,##0.0");
    m_f.quarter = shown(quarter, "##,##0.0");
    std::optional<float> lowerTop;
    std::optional<double> upperFoot;
    if (quarter) {
        lowerTop = low + *quarter;
        upperFoot = *m_highPrice - *quarter;
    }
    m_f.lowerZoneTop = shown(lowerTop, "##,##0.0");
    m_f.upperZoneFoot = shown(upperFoot, "##,##0.0");
    if (m_price && lowerTop)
        m_f.zone = BackRules::zoneWord(*m_price, *lowerTop, *upperFoot);

    // D: up-side / down-side ratio, against the low price by P/E.
    const bool priced = m_price && m_highPrice;
    if (priced) {
        m_f.upDownRatio = BackRules::upDownRatioText(*m_price, *m_highPrice, m_sheet.lowPriceByPE);
        m_f.upSide = Vb::format(*m_highPrice - *m_price, oneDecimal);
    }
    if (m_price)
        m_f.downSide = Vb::format(static_cast<float>(*m_price - low), oneDecimal);

    // E: the price target, in simple terms over five years.
    std::optional<float> ratio;
    if (priced) {
        ratio = static_cast<float>(quotient(*m_highPrice, *m_price));
        m_appreciation = *ratio * 100.0f - 100.0f;
    }
    m_f.priceRatio = shown(ratio, "##,##0.000");
    if (ratio)
        m_f.priceRatioPercent = Vb::format(*ratio * 100.0f, oneDecimal);
    m_f.appreciation = shown(m_appreciation, "##,##0.0");
}

void Calculation::potential()
{
    const char *const oneDecimal = "##,##0.0";

    // A: the present yield.
    const auto dividend = number(m_c.CurrentDiv);
    std::optional<double> perPrice;
    if (dividend && m_price)
        perPrice = quotient(*dividend, *m_price);
    m_f.presentYieldPerPrice = shown(perPrice, "##,##0.000");
    std::optional<float> presentYield;
    if (perPrice)
        presentYield = static_cast<float>(*perPrice * 100);
    m_f.presentYield = shown(presentYield, oneDecimal);

    // B: the average yield, on the EPS three years ahead at the estimated
    // growth (0 without an estimate).
    std::optional<float> averageEPS;
    if (const auto latest = number(m_c.annualData(10, EPS))) {
        const double currency = Vb::round(*latest, 4);
        const auto growth = number(m_c.estimateEPSGrowthRate());
        averageEPS =
            growth ? static_cast<float>(intHalfUp(currency * std::pow(1 + *growth / 100, 3) * 100) / 100) : 0.0f;
    }
    m_f.averageEPS = shown(averageEPS, "##,##0.00");
    m_f.avgPayout = Vb::format(m_avgPayout, text(oneDecimal));
    std::optional<float> payoutEPS;
    if (averageEPS)
        payoutEPS = m_avgPayout * *averageEPS;
    m_f.payoutEPS = shown(payoutEPS, oneDecimal);
    std::optional<float> averageYield;
    if (payoutEPS && m_price)
        averageYield = *m_price == 0 ? 0.0f : oneDecimalUp(*payoutEPS / static_cast<float>(*m_price));
    m_f.averageYield = shown(averageYield, oneDecimal);

    // C: the simple average annual return.
    std::optional<float> perYear, total;
    if (m_appreciation)
        perYear = *m_appreciation / 5.0f;
    if (perYear && averageYield)
        total = *perYear + *averageYield;
    m_f.appreciationPerYear = shown(perYear, oneDecimal);
    m_f.totalReturn = shown(total, oneDecimal);
}

void Calculation::compoundedTable()
{
    std::optional<float> averagePE;
    if (m_forecastLowPE && m_forecastHighPE)
        averagePE = static_cast<float>((*m_forecastLowPE + *m_forecastHighPE) / 2);
    if (averagePE)
        m_f.yieldAtAverage = *averagePE == 0 ? 0.0f : m_avgPayout / *averagePE;
    if (m_forecastHighPE)
        m_f.yieldAtHigh = *m_forecastHighPE == 0 ? 0.0f : static_cast<float>(m_avgPayout / *m_forecastHighPE);
    const double fifth = 1.0f / 5.0f;
    const auto compounded = [fifth](double priceRatio) {
        if (std::isnan(priceRatio))
            return static_cast<float>(nmf);
        return priceRatio > 0 ? static_cast<float>((std::pow(priceRatio, fifth) - 1) * 100) : 0.0f;
    };
    if (averagePE && m_price)
        m_f.appreciationAtAverage = compounded(quotient(*averagePE * m_sheet.forecastEPS, *m_price));
    if (m_highPrice && m_price)
        m_f.appreciationAtHigh = compounded(quotient(*m_highPrice, *m_price));
    if (m_f.appreciationAtAverage && m_f.yieldAtAverage)
        m_f.returnAtAverage = *m_f.appreciationAtAverage + *m_f.yieldAtAverage;
    if (m_f.appreciationAtHigh && m_f.yieldAtHigh)
        m_f.returnAtHigh = *m_f.appreciationAtHigh + *m_f.yieldAtHigh;
}

} // namespace

BackPageFigures BackPageFigures::of(const clsQNSW &sheet)
{
    BackPageFigures f;
    Calculation(sheet, f).run();
    return f;
}

void BackFigures::writeBack(clsQNSW &sheet, const BackPageFigures &figures)
{
    if (figures.forecastHighPrice)
        sheet.forecastHighPrice = *figures.forecastHighPrice;
    sheet.UpDownRatio = Variant(figures.upDownRatio);
}
BackFigures::BackFigures(clsQNSW &sheet, bool Permanent, const BackPageFigures &figures)
    : m_sheet(sheet), m_surface(*sheet.BackCanvas()->Canvas()), m_yearly(Permanent), m_f(figures)
{
}

void BackFigures::print()
{
    setUp();
    header();
    management();
    if (m_yearly)
        presentPriceLine();
    history();
    priceEarningsLines();
    riskSetUp();
    if (m_yearly)
        return;
    relativeValues();
    risk();
    potential();
    footer();
}

// ---------------------------------------------------------------------------
// Drawing

void BackFigures::put(const QString &s, double atX, double atY, Align align)
{
    if (s.isEmpty())
        return;
    if (align == Align::right)
        atX -= m_surface.textWidth(s);
    else if (align == Align::centre)
        atX -= m_surface.textWidth(s) / 2;
    m_surface.setCurrentX(atX);
    m_surface.setCurrentY(atY);
    m_surface.print(s);
}

void BackFigures::strike(int32_t atX, int32_t atY)
{
    OutlierStroke::draw(m_surface, atX, atY, m_markWidth, m_markHeight);
}

void BackFigures::clickBox(const clsRectangle &r)
{
    m_surface.line(r.x1, r.Y1, r.x2, r.y2, SurfaceColors::yellow, Surface::Shape::FilledBox);
    m_surface.line(r.x1, r.Y1, r.x2, r.y2, SurfaceColors::black, Surface::Shape::Box);
}

void BackFigures::twoFigureCell(const QString &current, const QString &former, bool single, double fSingle,
                                double fLeft, double fRight, double kw, double fy)
{
    const double atY = fromRaised(fy);
    if (single) {
        put(current, x(fSingle), atY);
        return;
    }
    const double half = Twips::round(kw * m_W) / 2.0;
    put(current, x(fRight) - half, atY);
    put(former, x(fLeft) + half, atY);
    strike(Twips::round(x(fLeft) + half), Twips::round(atY));
}

// ---------------------------------------------------------------------------
// Set-up, header, section 2

void BackFigures::setUp()
{
    const clsCanvas &canvas = *m_sheet.BackCanvas();
    const clsRectangle r = canvas.getCanvasRect();
    m_L = r.x1;
    m_T = r.Y1;
    m_W = static_cast<double>(r.x2) - r.x1;
    m_H = static_cast<double>(r.y2) - r.Y1;
    m_fontScale = canvas.FontScale;
    // One screen pixel, on paper as well.
    m_raisedTop = Twips::round(m_T - Screen::twipsPerPixelY());
    m_advanced = clsQNSW::advancedMode();

    m_surface.setForeColor(SurfaceColors::black);
    m_surface.setFillStyle(Surface::vbFSTransparent);
    m_surface.setFont({text("Courier New"), fontPoints(9, m_fontScale), true, false});
    m_savedFontSize = m_surface.fontSize();
}

void BackFigures::header()
{
    const double atY = fromTop(0.00562868);
    put(m_f.heading, x(0.4354237), atY, Align::left);
    put(m_f.priceDate, x(0.9438983), atY, Align::right);
}

void BackFigures::management()
{
    static constexpr std::array<double, 3> rowF{0.0384165, 0.0638258, 0.08916962};
    static constexpr std::array<double, 13> colF{0.2523729,  0.30177965, 0.3502966,  0.39957625, 0.4495339,
                                                 0.49995765, 0.55038135, 0.60084745, 0.65131355, 0.7041525,
                                                 0.77741525, 0.8542797,  0.91279665};
    const auto rowY = grid(rowF, [this](double f) { return fromTop(f); });
    const auto colX = grid(colF, [this](double f) { return x(f); });
    m_markWidth = Twips::add(colX[2], -static_cast<int64_t>(colX[1]));
    m_markHeight = Twips::add(rowY[1], -static_cast<int64_t>(rowY[0]));

    for (std::size_t i = 0; i < m_f.management.size(); ++i) {
        const BackPageFigures::ManagementYear &year = m_f.management[i];
        const int32_t atX = colX[i];
        if (m_yearly)
            put(year.year, atX, rowY[0]);
        if (m_yearly && !year.marginMissing)
            put(year.margin, atX, rowY[1]);
        else if (year.marginMissing)
            strike(atX, rowY[1]);
        if (m_yearly && !year.equityMissing)
            put(year.equity, atX, rowY[2]);
        else if (year.equityMissing || year.equityWithoutMeaning)
            strike(atX, rowY[2]);
    }
    if (m_yearly)
        return;

    const auto trend = [&](const BackRules::Trend &t, int32_t atY) {
        if (t.underUp)
            put(t.word, colX[11], atY);
        if (t.underDown)
            put(t.word, colX[12], atY);
    };
    put(m_f.marginAverage, colX[10], rowY[1]);
    trend(m_f.marginTrend, rowY[1]);
    put(m_f.equityAverage, colX[10], rowY[2]);
    trend(m_f.equityTrend, rowY[2]);
}

// ---------------------------------------------------------------------------
// Section 3

void BackFigures::presentPriceLine()
{
    if (m_advanced) {
        m_surface.setDrawWidth(1);
        clsRectangle r;
        r.init(Twips::round(x(0.38)), Twips::round(fromTop(0.148)), Twips::round(x(0.4544915)),
               Twips::round(fromTop(0.16)));
        m_sheet.clickRegion[2] = r;
        clickBox(r);
    }
    const double atY = fromTop(0.1480648);
    put(m_f.price, x(0.39538135), atY, Align::left);
    put(m_f.weekHigh52, x(0.62368645), atY, Align::left);
    put(m_f.weekLow52, x(0.8638983), atY, Align::left);
}

void BackFigures::history()
{
    const auto rowY = grid(historyRowF, [this](double f) { return fromTop(f); });
    const auto colX = grid(historyColF, [this](double f) { return x(f); });
    // As wide as a column here, still as high as a section 2 row.
    m_markWidth = Twips::add(colX[2], -static_cast<int64_t>(colX[1]));

    for (std::size_t i = 0; i < m_f.history.size(); ++i) {
        const BackPageFigures::HistoryYear &year = m_f.history[i];
        const int32_t atY = rowY[i];
        if (m_yearly) {
            put(year.year, colX[0], atY);
            put(year.high, colX[1], atY);
            put(year.low, colX[2], atY);
            put(year.eps, colX[3], atY);
            put(year.highPE, colX[4], atY);
            put(year.lowPE, colX[5], atY);
            put(year.dividend, colX[6], atY);
            put(year.payout, colX[7], atY);
            put(year.highYield, colX[8], atY);
            continue;
        }
        if (year.highPEOut)
            strike(colX[4], atY);
        if (year.lowPEOut)
            strike(colX[5], atY);
        if (year.noEps)
            strike(colX[7], atY);
    }
    if (m_yearly)
        return;

    const std::array<std::size_t, 4> columns{2, 4, 5, 7};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        put(m_f.totals[i], colX[columns[i]], rowY[5]);
        put(m_f.averages[i], colX[columns[i]], rowY[6]);
    }
    put(m_f.averagePE, x(0.375), rowY[7]);
    put(m_f.currentPE, x(0.775), rowY[7]);
}

void BackFigures::fitFontSize(double top, double limit)
{
    while (m_surface.fontSize() > 1 && top + m_surface.textHeight() > limit)
        m_surface.setFontSize(m_surface.fontSize() - 1);
}

void BackFigures::priceEarningsLines()
{
    m_surface.setFontSize(fontPoints(9, m_fontScale));
    if (m_yearly)
        return;
    const double atY = fromTop(0.364702);
    // Clear of section 4's title below, whatever the page's font metrics.
    const int size = m_surface.fontSize();
    fitFontSize(atY, fromTop(sectionFourTitleTop));
    put(m_f.currentPELine, x(0.9438983), atY, Align::right);
    put(m_f.projectedPELine, x(0.09220339), atY, Align::left);
    m_surface.setFontSize(size);
}

// ---------------------------------------------------------------------------
// Section 4

namespace
{

// A cell shows one figure when the forecast is absent or agrees with the
// average to the cent.
bool oneFigure(double forecast, float average)
{
    return forecast == 0 || withinCent(forecast, average);
}

} // namespace

void BackFigures::riskSetUp()
{
    m_surface.setFontSize(m_savedFontSize);
    m_numberWidth = Twips::round(m_surface.textWidth(text("##,##0.00")));
    m_lineHeight = Twips::round(m_surface.textHeight());
    m_surface.setDrawWidth(1);

    // The centred box of one figure, or the whole cell where two stand.
    const auto cell = [this](double fy, bool single, double fCentre, double fLeft, double fRight) {
        const int32_t y1 = Twips::round(fromRaised(fy));
        const int32_t y2 = Twips::add(y1, m_lineHeight);
        clsRectangle r;
        if (single) {
            const int32_t x1 = Twips::round(x(fCentre) - m_numberWidth / 2.0);
            r.init(x1, y1, Twips::add(x1, m_numberWidth), y2);
        } else {
            r.init(Twips::round(x(fLeft)), y1, Twips::round(x(fRight)), y2);
        }
        return r;
    };
    // The yearly pass has no averages yet.
    const float avgHighPE = m_yearly ? 0.0f : m_f.avgHighPE;
    const float avgLowPE = m_yearly ? 0.0f : m_f.avgLowPE;
    const std::array<std::pair<std::size_t, clsRectangle>, 3> clickable{{
        {3, cell(0.4241316, oneFigure(m_f.forecastHighPE, avgHighPE), 0.25614405, 0.1840678, 0.3282203)},
        {4, cell(0.4241316, true, 0.5732627, 0, 0)},
        {5, cell(0.4575305, oneFigure(m_f.forecastLowPE, avgLowPE), 0.28978815, 0.2225424, 0.3570339)},
    }};
    for (const auto &[entry, r] : clickable) {
        m_sheet.clickRegion[entry] = r;
        if (m_advanced)
            clickBox(r);
    }
    m_sheet.regionRect[11] =
        cell(0.4575305, withinCent(m_f.presentEPS, m_f.latestEPS), 0.62127115, 0.553983, 0.6885593);
    m_sheet.regionRect[12] = cell(0.5391938, true, 0.8519068, 0, 0);
}

void BackFigures::relativeValues()
{
    const double atY = fromRaised(0.79);
    // Clear of section 5's note below.
    const int size = m_surface.fontSize();
    fitFontSize(atY, fromTop(sectionFiveNoteTop));
    put(m_f.relativeValues, x(0.94), atY, Align::right);
    m_surface.setFontSize(size);
}

void BackFigures::risk()
{
    m_markWidth = Twips::round(m_numberWidth / 2.0);

    // A: the forecast high price.
    twoFigureCell(m_f.forecastHighPEText, m_f.avgHighPEText, oneFigure(m_f.forecastHighPE, m_f.avgHighPE), 0.25614405,
                  0.1840678, 0.3282203, 0.07207625, 0.4241316);
    put(m_f.forecastEPS, x(0.5732627), fromRaised(0.4241316));
    put(m_f.highPrice, x(0.85427965), fromRaised(0.4241316));

    // B: the low price choices.
    twoFigureCell(m_f.forecastLowPEText, m_f.avgLowPEText, oneFigure(m_f.forecastLowPE, m_f.avgLowPE), 0.28978815,
                  0.2225424, 0.3570339, 0.06724575, 0.4575305);
    twoFigureCell(m_f.presentEPSText, m_f.latestEPSText, withinCent(m_f.presentEPS, m_f.latestEPS), 0.62127115,
                  0.553983, 0.6885593, 0.06728815, 0.4575305);
    put(m_f.lowByPE, x(0.80381355), fromRaised(0.4575305));
    put(m_f.avgLowPrice, x(0.4002542), fromRaised(0.476129));
    put(m_f.severeLow, x(0.4002542), fromRaised(0.5002285));
    put(m_f.dividend, x(0.48194915), fromRaised(0.516928));
    put(m_f.highYield, x(0.48194915), fromRaised(0.529928));
    put(m_f.lowByDividend, x(0.67411015), fromRaised(0.516928));

    clsRectangle riskBlock;
    riskBlock.init(Twips::round(x(0.08)), Twips::round(fromTop(0.5599214)), Twips::round(x(0.9400848)),
                   Twips::round(fromTop(0.733)));
    m_sheet.regionRect[4] = riskBlock;

    put(m_f.lowPrice, x(0.8519068), fromRaised(0.5391938));

    // C: zoning, in quarters of the range.
    put(m_f.highPrice, x(0.15042375), fromRaised(0.5689253));
    put(m_f.lowPrice, x(0.37741525), fromRaised(0.5689253));
    m_surface.setFontSize(fontPoints(8, m_fontScale));
    put(text("Note: Ranges set to 25%/50%/25%"), x(0.65), fromRaised(0.6031434), Align::left);
    m_surface.setFontSize(m_savedFontSize);
    put(m_f.range, x(0.6316949), fromRaised(0.5689253));
    put(m_f.quarter, x(0.8638983), fromRaised(0.5689253));
    put(m_f.lowPrice, x(0.3354237), fromRaised(0.5986568));
    put(m_f.lowerZoneTop, x(0.52038135), fromRaised(0.5986568));
    put(m_f.lowerZoneTop, x(0.3354237), fromRaised(0.6171899));
    put(m_f.upperZoneFoot, x(0.52038135), fromRaised(0.6171899));
    put(m_f.upperZoneFoot, x(0.3354237), fromRaised(0.6338893));
    put(m_f.highPrice, x(0.52038135), fromRaised(0.6338893));
    put(m_f.price, x(0.3822458), fromRaised(0.6543216));
    put(m_f.zone, x(0.73300845), fromRaised(0.6543216));

    // D: up-side / down-side ratio, against the low price by P/E.
    put(m_f.highPrice, x(0.23211865), fromRaised(0.6932868));
    put(m_f.price, x(0.4579237), fromRaised(0.6932868));
    put(m_f.upSide, x(0.6200424), fromRaised(0.7063189));
    put(m_f.upDownRatio, x(0.8050424), fromRaised(0.7063189));
    put(m_f.price, x(0.24055085), fromRaised(0.7155527));
    put(m_f.lowPrice, x(0.45550845), fromRaised(0.7155527));
    put(m_f.downSide, x(0.6200424), fromRaised(0.7193189));

    // E: the price target, in simple terms over five years.
    put(m_f.highPrice, x(0.24415255), fromRaised(0.7522259));
    put(m_f.priceRatio, x(0.4038983), fromRaised(0.7638173));
    put(m_f.priceRatioPercent, x(0.5960593), fromRaised(0.7638173));
    put(m_f.appreciation, x(0.7870339), fromRaised(0.7619836));
    put(m_f.price, x(0.27055085), fromRaised(0.7748193));
}

// ---------------------------------------------------------------------------
// Section 5 and the footer

void BackFigures::potential()
{
    // A: the present yield.
    put(m_f.dividend, x(0.31618645), fromRaised(0.8240007));
    put(m_f.price, x(0.3065678), fromRaised(0.8455462));
    put(m_f.presentYieldPerPrice, x(0.4411017), fromRaised(0.8362469));
    put(m_f.presentYield, x(0.59724575), fromRaised(0.8362469));

    // B: the average yield.
    put(m_f.averageEPS, x(0.35343225), fromRaised(0.8733785));
    put(m_f.avgPayout, x(0.56838985), fromRaised(0.8771113));
    put(m_f.payoutEPS, x(0.70775425), fromRaised(0.878945));
    put(m_f.averageYield, x(0.8470763), fromRaised(0.8826778));
    put(m_f.price, x(0.70775425), fromRaised(0.9003772));

    // C: the simple average annual return.
    put(m_f.appreciation, x(0.32491525), fromRaised(0.9182377));
    put(m_f.appreciationPerYear, x(0.4567373), fromRaised(0.9320557));
    put(m_f.averageYield, x(0.4567373), fromRaised(0.9494754));
    put(m_f.totalReturn, x(0.4567373), fromRaised(0.9643412));

    compoundedTable();
}

void BackFigures::compoundedTable()
{
    const int32_t y0 = Twips::round(fromRaised(0.915));
    const int32_t y1 = Twips::add(y0, m_lineHeight);
    const int32_t y2 = Twips::add(y1, m_lineHeight);
    const int32_t y3 = Twips::round(y2 + 1.5 * m_lineHeight);
    // A figure right-aligned on its column edge, its "%" just beyond.
    const auto figure = [this](const std::optional<float> &value, double fx, int32_t atY) {
        if (!value)
            return;
        const QString s = Vb::format(*value, text("##,##0.0"));
        m_surface.setCurrentX(x(fx) - m_surface.textWidth(s));
        m_surface.setCurrentY(atY);
        const bool number = !std::isnan(*value);
        m_surface.print(s, number);
        if (number)
            m_surface.print(QStringLiteral("%"));
    };
    put(text("P.A.R."), x(0.81), y0, Align::right);
    put(text("Tot. Ret."), x(0.92), y0, Align::right);
    const std::array<std::tuple<int32_t, const char *, std::optional<float>, std::optional<float>>, 3> rows{{
        {y1, "Average Yield", m_f.yieldAtAverage, m_f.yieldAtHigh},
        {y2, "Annual Appreciation", m_f.appreciationAtAverage, m_f.appreciationAtHigh},
        {y3, "% Compd Ann Rate of Ret", m_f.returnAtAverage, m_f.returnAtHigh},
    }};
    for (const auto &[atY, label, atAverageValue, atHighValue] : rows) {
        put(text(label), x(0.75), atY, Align::right);
        figure(atAverageValue, 0.81, atY);
        figure(atHighValue, 0.92, atY);
    }

    m_surface.setDrawWidth(1);
    const int32_t y4 = Twips::round(y3 - m_lineHeight * 0.25);
    m_surface.line(x(0.75), y4, x(0.81), y4);
    m_surface.line(x(0.86), y4, x(0.92), y4);
}

void BackFigures::footer()
{
    if (!m_surface.isPrinter())
        return;
    // One reading of the clock, so date and time agree.
    put(PrintedFooter::text(Clock::now(), text("  Using The ZAVO's Quarrin")), m_L + static_cast<float>(m_W / 2),
        fromRaised(1));
}
