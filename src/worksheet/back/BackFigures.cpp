#include "BackFigures.h"

#include "BackRules.h"
#include "Clock.h"
#include "Format.h"
#include "FrontPage.h"
#include "PrintedFooter.h"
#include "Screen.h"
#include "StudyItems.h"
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

constexpr SurfaceColor black = 0x000000;
constexpr SurfaceColor yellow = 0x00FFFF;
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

BackFigures::BackFigures(clsQNSW &sheet, bool Permanent)
    : m_sheet(sheet), m_company(*sheet.company()), m_surface(*sheet.BackCanvas()->Canvas()), m_yearly(Permanent)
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
    writeBack();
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
    FrontPage(m_sheet).markOutlierLabel(atX, atY, m_markWidth, m_markHeight);
}

void BackFigures::clickBox(const clsRectangle &r)
{
    m_surface.line(r.x1, r.Y1, r.x2, r.y2, yellow, Surface::Shape::FilledBox);
    m_surface.line(r.x1, r.Y1, r.x2, r.y2, black, Surface::Shape::Box);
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
    m_price = number(m_company.CurrentPrice());
    if (m_price)
        m_priceText = Vb::format(*m_price, text("###,##0.000"));
    m_currentPE = number(m_sheet.CurrentPE);

    m_surface.setForeColor(black);
    m_surface.setFillStyle(Surface::vbFSTransparent);
    m_surface.setFont({text("Courier New"), fontPoints(9, m_fontScale), true, false});
    m_savedFontSize = m_surface.fontSize();
}

void BackFigures::header()
{
    const double atY = fromTop(0.00562868);
    put(m_company.name() + text("       (") + m_company.Ticker() + QLatin1Char(')'), x(0.4354237), atY, Align::left);
    const Variant date = m_company.CurrentPriceDate();
    if ((date.isDate() || date.isNumber()) && !Vb::isNeutralDate(date.toDouble()))
        put(Vb::formatDate(date.toDouble(), text("mm/dd/yy")), x(0.9438983), atY, Align::right);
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

    const clsCompany &c = m_company;
    float marginSum = 0, equitySum = 0;
    int marginCount = 0, equityCount = 0;
    // Year 10's, once the loop is done.
    float margin = 0, equity = 0;
    bool marginInputs = false, equityInputs = false;
    for (int16_t y = 1; y <= 10; ++y) {
        const float sales = c.AnnualDataValue(y, Sales);
        const float eps = c.AnnualDataValue(y, EPS);
        const float netProfit = c.AnnualDataValue(y, NetProfit);
        const float taxRate = c.AnnualDataValue(y, TaxRate);
        const float bookValue = c.AnnualDataValue(y, BookValue);
        marginInputs =
            c.NotNullAnnualData(y, NetProfit) && c.NotNullAnnualData(y, TaxRate) && c.NotNullAnnualData(y, Sales);
        equityInputs = c.NotNullAnnualData(y, BookValue) && c.NotNullAnnualData(y, EPS);
        const int32_t atX = colX[static_cast<std::size_t>(y - 1)];
        if (m_yearly)
            put(QString::number(c.lastFiscalYearNumber() - 10 + y), atX, rowY[0]);

        // Net profit grossed up to pre-tax profit, as percent of sales.
        margin = sales == 0 || taxRate == 100 ? 0.0f : netProfit / (1.0f - taxRate / 100.0f) / sales * 100.0f;
        if (m_yearly && marginInputs) {
            put(Vb::format(margin, text("##0.0")), atX, rowY[1]);
        } else if (!marginInputs) {
            strike(atX, rowY[1]);
        } else if (y >= 6) {
            marginSum += margin;
            ++marginCount;
        }

        // On the same year's book value; a book value of 0 reads "NMF" yet
        // counts 0 in the average.
        equity = bookValue == 0 ? 0.0f : eps / bookValue * 100.0f;
        if (m_yearly && equityInputs) {
            put(equity <= 0 && bookValue <= 0 ? text("NMF") : Vb::format(equity, text("##0.0")), atX, rowY[2]);
        } else if (!equityInputs || (equity < 0 && bookValue < 0)) {
            strike(atX, rowY[2]);
        } else if (y >= 6) {
            equitySum += equity;
            ++equityCount;
        }
    }
    if (m_yearly)
        return;

    const float marginAverage = marginCount == 0 ? 0.0f : marginSum / static_cast<float>(marginCount);
    put(Vb::format(marginAverage, text("##0.0")), colX[10], rowY[1]);
    const BackRules::Trend marginTrend = BackRules::marginTrend(marginAverage, margin, marginInputs);
    if (marginTrend.underUp)
        put(marginTrend.word, colX[11], rowY[1]);
    if (marginTrend.underDown)
        put(marginTrend.word, colX[12], rowY[1]);

    const float equityAverage = equityCount == 0 ? 0.0f : equitySum / static_cast<float>(equityCount);
    put(Vb::format(equityAverage, text("##0.0")), colX[10], rowY[2]);
    const BackRules::Trend equityTrend = BackRules::equityTrend(equityAverage, equity, equityInputs);
    if (equityTrend.underUp)
        put(equityTrend.word, colX[11], rowY[2]);
    if (equityTrend.underDown)
        put(equityTrend.word, colX[12], rowY[2]);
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
    const QString pattern = text("###,##0.000");
    put(m_priceText, x(0.39538135), atY, Align::left);
    put(Vb::format(m_company.Weekhigh52, pattern), x(0.62368645), atY, Align::left);
    put(Vb::format(m_company.Weeklow52, pattern), x(0.8638983), atY, Align::left);
}

namespace
{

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

} // namespace

void BackFigures::history()
{
    const auto rowY = grid(historyRowF, [this](double f) { return fromTop(f); });
    const auto colX = grid(historyColF, [this](double f) { return x(f); });
    // As wide as a column here, still as high as a section 2 row.
    m_markWidth = Twips::add(colX[2], -static_cast<int64_t>(colX[1]));

    const clsCompany &c = m_company;
    float lowSum = 0, highPESum = 0, lowPESum = 0, payoutSum = 0;
    int lowCount = 0, highPECount = 0, lowPECount = 0, payoutCount = 0;
    // An accepted figure adds to its sum and, unless 0, to its count.
    const auto tally = [](float figure, float &sum, int &count) {
        sum += figure;
        if (figure != 0)
            ++count;
    };
    for (int16_t y = 6; y <= 10; ++y) {
        const int32_t atY = rowY[static_cast<std::size_t>(y - 6)];
        const bool hasHigh = c.NotNullAnnualData(y, HighPrice);
        const bool hasLow = c.NotNullAnnualData(y, LowPrice);
        const bool hasDividend = c.NotNullAnnualData(y, Dividend);
        const bool noEps = !c.NotNullAnnualData(y, EPS);
        const float high = yearPrice(c, y, HighPrice);
        const float low = yearPrice(c, y, LowPrice);
        const float eps = c.AnnualDataValue(y, EPS);
        const float dividend = hasDividend ? c.AnnualDataValue(y, Dividend) : 0.0f;
        m_latestEPS = eps;

        if (m_yearly) {
            const QString price = text("###,##0.0");
            put(QString::number(c.lastFiscalYearNumber() - 10 + y), colX[0], atY);
            put(hasHigh ? Vb::format(high, price) : QString(), colX[1], atY);
            put(hasLow ? Vb::format(low, price) : QString(), colX[2], atY);
            put(noEps ? text("NMF") : Vb::format(eps, text("##,##0.00")), colX[3], atY);
        } else {
            tally(low, lowSum, lowCount);
        }

        const float highPE = eps == 0 ? 0.0f : oneDecimalUp(high / eps);
        const float lowPE = eps == 0 ? 0.0f : oneDecimalUp(low / eps);
        const float payout = eps == 0 ? 0.0f : static_cast<float>(intHalfUp(dividend / eps * 1000.0f) / 10);
        if (!m_yearly) {
            const bool highOut = highPE < 0 || c.Outlier(y, OutlierMark::UserHighPE) != 0 || noEps;
            const bool lowOut = lowPE < 0 || c.Outlier(y, OutlierMark::UserLowPE) != 0 || noEps;
            if (highOut)
                strike(colX[4], atY);
            else
                tally(highPE, highPESum, highPECount);
            if (lowOut)
                strike(colX[5], atY);
            else
                tally(lowPE, lowPESum, lowPECount);
            if (noEps)
                strike(colX[7], atY);
            else
                tally(payout, payoutSum, payoutCount);
        } else {
            // A ratio of an absent price stays empty; a negative one has no
            // meaning.
            const auto ratio = [&](float pe, bool hasPrice) {
                if (pe < 0 || noEps)
                    return text("NMF");
                return hasPrice ? Vb::format(pe, text("##,##0.0")) : QString();
            };
            put(ratio(highPE, hasHigh), colX[4], atY);
            put(ratio(lowPE, hasLow), colX[5], atY);
            put(hasDividend ? Vb::format(dividend, text("##,##0.000")) : QString(), colX[6], atY);
            put(noEps ? text("NMF") : hasDividend ? Vb::format(payout, text("##,##0.0")) : QString(), colX[7], atY);
        }

        const float highYield = low != 0 ? dividend / low * 100.0f : 0.0f;
        if (m_yearly)
            put(hasDividend && hasLow ? Vb::format(highYield, text("##,##0.0")) : QString(), colX[8], atY);
        else if (highYield > m_maxHighYield)
            m_maxHighYield = highYield;
    }
    if (m_yearly)
        return;

    const auto average = [](float sum, int count) {
        return count == 0 ? 0.0f : oneDecimalUp(sum / static_cast<float>(count));
    };
    m_avgLowPrice = average(lowSum, lowCount);
    m_avgHighPE = average(highPESum, highPECount);
    m_avgLowPE = average(lowPESum, lowPECount);
    m_avgPayout = average(payoutSum, payoutCount);

    const QString pattern = text("##,##0.0");
    const std::array<std::pair<std::size_t, std::array<float, 2>>, 4> columns{{
        {2, {lowSum, m_avgLowPrice}},
        {4, {highPESum, m_avgHighPE}},
        {5, {lowPESum, m_avgLowPE}},
        {7, {payoutSum, m_avgPayout}},
    }};
    for (const auto &[column, figures] : columns) {
        put(Vb::format(figures[0], pattern), colX[column], rowY[5]);
        put(Vb::format(figures[1], pattern), colX[column], rowY[6]);
    }
    m_avgPE = oneDecimalUp((m_avgHighPE + m_avgLowPE) / 2.0f);
    put(Vb::format(m_avgPE, pattern), x(0.375), rowY[7]);
    put(m_currentPE ? Vb::format(*m_currentPE, pattern) : text("NMF"), x(0.775), rowY[7]);
}

void BackFigures::priceEarningsLines()
{
    const double ttm = m_company.TTM(2, QuarterlyItem::EPS);
    const float trailing = m_currentPE && *m_currentPE != 0 ? static_cast<float>(ttm) : 0.0f;
    m_surface.setFontSize(fontPoints(9, m_fontScale));
    const double atY = fromTop(0.364702);
    if (!m_yearly)
        put(text("Current P/E Based on Last 4 qtr. EPS [") +
                (m_currentPE ? Vb::format(ttm, text("##0.00")) : text("NMF")) + QLatin1Char(']'),
            x(0.9438983), atY, Align::right);

    const auto growth = number(m_company.estimateEPSGrowthRate());
    m_nextQuartersEPS = growth ? static_cast<float>(trailing * (1 + *growth / 100)) : 0.0f;
    if (m_yearly)
        return;
    QString line;
    if (!m_currentPE || !m_price)
        line = text("Proj. P/E [NMF] Based on Next 4 qtr. EPS [NMF]");
    else if (m_nextQuartersEPS == 0)
        line = text("Proj. P/E [0.00] Based on Next 4 qtr. EPS [0.00]");
    else
        line = text("Proj. P/E [") + Vb::format(*m_price / m_nextQuartersEPS, text("##0.00")) +
               text("] Based on Next 4 qtr. EPS [") + Vb::format(m_nextQuartersEPS, text("##0.00")) + QLatin1Char(']');
    put(line, x(0.09220339), atY, Align::left);
}

// ---------------------------------------------------------------------------
// Section 4

void BackFigures::riskSetUp()
{
    m_surface.setFontSize(m_savedFontSize);
    m_forecastHighPE = number(m_company.forcastHighPe());
    m_forecastLowPE = number(m_company.forcastLowPe());
    if (m_forecastHighPE)
        m_highPrice = studyCalc::checked(intHalfUp(m_sheet.forecastEPS * *m_forecastHighPE * 10) / 10);
    m_highText = shown(m_highPrice, "###,##0.0;NMF");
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
    const double highPE = m_forecastHighPE.value_or(0);
    const double lowPE = m_forecastLowPE.value_or(0);
    const std::array<std::pair<std::size_t, clsRectangle>, 3> clickable{{
        {3, cell(0.4241316, highPE == 0 || withinCent(highPE, m_avgHighPE), 0.25614405, 0.1840678, 0.3282203)},
        {4, cell(0.4241316, true, 0.5732627, 0, 0)},
        {5, cell(0.4575305, lowPE == 0 || withinCent(lowPE, m_avgLowPE), 0.28978815, 0.2225424, 0.3570339)},
    }};
    for (const auto &[entry, r] : clickable) {
        m_sheet.clickRegion[entry] = r;
        if (m_advanced)
            clickBox(r);
    }
    m_sheet.regionRect[11] =
        cell(0.4575305, withinCent(m_sheet.presentEPS, m_latestEPS), 0.62127115, 0.553983, 0.6885593);
    m_sheet.regionRect[12] = cell(0.5391938, true, 0.8519068, 0, 0);
}

void BackFigures::relativeValues()
{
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
    put(text("Relative Value: ") + percent(relative) + text("  Proj. Relative Value: ") + percent(projected), x(0.94),
        fromRaised(0.79), Align::right);
}

void BackFigures::risk()
{
    const clsCompany &c = m_company;
    m_markWidth = Twips::round(m_numberWidth / 2.0);
    const QString oneDecimal = text("##,##0.0");
    const QString twoDecimals = text("##,##0.00");

    // A: the forecast high price.
    const double highPE = m_forecastHighPE.value_or(0);
    twoFigureCell(highPE == 0 ? QString() : Vb::format(highPE, oneDecimal), Vb::format(m_avgHighPE, oneDecimal),
                  highPE == 0 || withinCent(highPE, m_avgHighPE), 0.25614405, 0.1840678, 0.3282203, 0.07207625,
                  0.4241316);
    if (number(c.estimateEPSGrowthRate()))
        put(Vb::format(m_sheet.forecastEPS, twoDecimals), x(0.5732627), fromRaised(0.4241316));
    put(m_highText, x(0.85427965), fromRaised(0.4241316));

    // B: the low price choices.
    const double lowPE = m_forecastLowPE.value_or(0);
    twoFigureCell(lowPE == 0 ? QString() : Vb::format(lowPE, oneDecimal), Vb::format(m_avgLowPE, oneDecimal),
                  lowPE == 0 || withinCent(lowPE, m_avgLowPE), 0.28978815, 0.2225424, 0.3570339, 0.06724575, 0.4575305);
    twoFigureCell(Vb::format(m_sheet.presentEPS, twoDecimals), Vb::format(m_latestEPS, twoDecimals),
                  withinCent(m_sheet.presentEPS, m_latestEPS), 0.62127115, 0.553983, 0.6885593, 0.06728815, 0.4575305);
    std::optional<float> byPE;
    if (m_forecastLowPE)
        byPE = oneDecimalUp(m_sheet.presentEPS * *m_forecastLowPE);
    put(shown(byPE, "##,##0.0"), x(0.80381355), fromRaised(0.4575305));
    put(Vb::format(m_avgLowPrice, oneDecimal), x(0.4002542), fromRaised(0.476129));

    // The lower of the last two years' lows, compared as currency; from the
    // one present when the other is not.
    std::optional<float> severeLow;
    for (const int16_t y : {int16_t(10), int16_t(9)}) {
        if (const auto low = number(c.annualData(y, LowPrice))) {
            const double currency = Vb::round(*low, 4);
            if (!severeLow || currency < *severeLow)
                severeLow = static_cast<float>(currency);
        }
    }
    put(shown(severeLow, "##,##0.0"), x(0.4002542), fromRaised(0.5002285));

    // The price the present dividend supports at the highest yield of the
    // table's years.
    const auto dividend = number(c.CurrentDiv);
    put(shown(dividend, "##,##0.000"), x(0.48194915), fromRaised(0.516928));
    put(Vb::format(m_maxHighYield / 100.0f, text("##,##0.000")), x(0.48194915), fromRaised(0.529928));
    std::optional<float> byDividend;
    if (dividend)
        byDividend = m_maxHighYield > 0 ? static_cast<float>(intHalfUp(*dividend / m_maxHighYield * 1000) / 10) : 0.0f;
    put(shown(byDividend, "##,##0.0"), x(0.67411015), fromRaised(0.516928));

    clsRectangle riskBlock;
    riskBlock.init(Twips::round(x(0.08)), Twips::round(fromTop(0.5599214)), Twips::round(x(0.9400848)),
                   Twips::round(fromTop(0.733)));
    m_sheet.regionRect[4] = riskBlock;

    // The selected low price is always the calculation's, by P/E.
    const float low = static_cast<float>(m_sheet.lowPriceByPE);
    const QString lowText = Vb::format(low, text("###,##0.0"));
    put(lowText, x(0.8519068), fromRaised(0.5391938));

    // C: zoning, in quarters of the range.
    std::optional<float> range, quarter;
    if (m_highPrice) {
        range = static_cast<float>(*m_highPrice - low);
        quarter = oneDecimalUp(*range / 4.0f);
    }
    put(m_highText, x(0.15042375), fromRaised(0.5689253));
    put(lowText, x(0.37741525), fromRaised(0.5689253));
    m_surface.setFontSize(fontPoints(8, m_fontScale));
    put(text("Note: Ranges set to 25%/50%/25%"), x(0.65), fromRaised(0.6031434), Align::left);
    m_surface.setFontSize(m_savedFontSize);
    put(shown(range, "##,##0.0"), x(0.6316949), fromRaised(0.5689253));
    put(shown(quarter, "##,##0.0"), x(0.8638983), fromRaised(0.5689253));
    std::optional<float> lowerTop;
    std::optional<double> upperFoot;
    if (quarter) {
        lowerTop = low + *quarter;
        upperFoot = *m_highPrice - *quarter;
    }
    put(lowText, x(0.3354237), fromRaised(0.5986568));
    put(shown(lowerTop, "##,##0.0"), x(0.52038135), fromRaised(0.5986568));
    put(shown(lowerTop, "##,##0.0"), x(0.3354237), fromRaised(0.6171899));
    put(shown(upperFoot, "##,##0.0"), x(0.52038135), fromRaised(0.6171899));
    put(shown(upperFoot, "##,##0.0"), x(0.3354237), fromRaised(0.6338893));
    put(m_highText, x(0.52038135), fromRaised(0.6338893));
    put(m_priceText, x(0.3822458), fromRaised(0.6543216));
    if (m_price && lowerTop)
        put(BackRules::zoneWord(*m_price, *lowerTop, *upperFoot), x(0.73300845), fromRaised(0.6543216));

    // D: up-side / down-side ratio, against the low price by P/E.
    const bool priced = m_price && m_highPrice;
    if (priced)
        m_upDownRatio = BackRules::upDownRatioText(*m_price, *m_highPrice, m_sheet.lowPriceByPE);
    put(m_highText, x(0.23211865), fromRaised(0.6932868));
    put(m_priceText, x(0.4579237), fromRaised(0.6932868));
    put(priced ? Vb::format(*m_highPrice - *m_price, oneDecimal) : QString(), x(0.6200424), fromRaised(0.7063189));
    put(m_upDownRatio, x(0.8050424), fromRaised(0.7063189));
    put(m_priceText, x(0.24055085), fromRaised(0.7155527));
    put(lowText, x(0.45550845), fromRaised(0.7155527));
    put(m_price ? Vb::format(static_cast<float>(*m_price - low), oneDecimal) : QString(), x(0.6200424),
        fromRaised(0.7193189));

    // E: the price target, in simple terms over five years.
    std::optional<float> ratio;
    if (priced) {
        ratio = static_cast<float>(quotient(*m_highPrice, *m_price));
        m_appreciation = *ratio * 100.0f - 100.0f;
    }
    put(m_highText, x(0.24415255), fromRaised(0.7522259));
    put(shown(ratio, "##,##0.000"), x(0.4038983), fromRaised(0.7638173));
    put(ratio ? Vb::format(*ratio * 100.0f, oneDecimal) : QString(), x(0.5960593), fromRaised(0.7638173));
    put(shown(m_appreciation, "##,##0.0"), x(0.7870339), fromRaised(0.7619836));
    put(m_priceText, x(0.27055085), fromRaised(0.7748193));
}

// ---------------------------------------------------------------------------
// Section 5 and the footer

void BackFigures::potential()
{
    const clsCompany &c = m_company;
    const char *const oneDecimal = "##,##0.0";

    // A: the present yield.
    const auto dividend = number(c.CurrentDiv);
    put(shown(dividend, "##,##0.000"), x(0.31618645), fromRaised(0.8240007));
    put(m_priceText, x(0.3065678), fromRaised(0.8455462));
    std::optional<double> perPrice;
    if (dividend && m_price)
        perPrice = quotient(*dividend, *m_price);
    put(shown(perPrice, "##,##0.000"), x(0.4411017), fromRaised(0.8362469));
    std::optional<float> presentYield;
    if (perPrice)
        presentYield = static_cast<float>(*perPrice * 100);
    put(shown(presentYield, oneDecimal), x(0.59724575), fromRaised(0.8362469));

    // B: the average yield, on the EPS three years ahead at the estimated
    // growth (0 without an estimate).
    std::optional<float> averageEPS;
    if (const auto latest = number(c.annualData(10, EPS))) {
        const double currency = Vb::round(*latest, 4);
        const auto growth = number(c.estimateEPSGrowthRate());
        averageEPS =
            growth ? static_cast<float>(intHalfUp(currency * std::pow(1 + *growth / 100, 3) * 100) / 100) : 0.0f;
    }
    put(shown(averageEPS, "##,##0.00"), x(0.35343225), fromRaised(0.8733785));
    put(Vb::format(m_avgPayout, text(oneDecimal)), x(0.56838985), fromRaised(0.8771113));
    std::optional<float> payoutEPS;
    if (averageEPS)
        payoutEPS = m_avgPayout * *averageEPS;
    put(shown(payoutEPS, oneDecimal), x(0.70775425), fromRaised(0.878945));
    std::optional<float> averageYield;
    if (payoutEPS && m_price)
        averageYield = *m_price == 0 ? 0.0f : oneDecimalUp(*payoutEPS / static_cast<float>(*m_price));
    put(shown(averageYield, oneDecimal), x(0.8470763), fromRaised(0.8826778));
    put(m_priceText, x(0.70775425), fromRaised(0.9003772));

    // C: the simple average annual return.
    std::optional<float> perYear, total;
    if (m_appreciation)
        perYear = *m_appreciation / 5.0f;
    if (perYear && averageYield)
        total = *perYear + *averageYield;
    put(shown(m_appreciation, oneDecimal), x(0.32491525), fromRaised(0.9182377));
    put(shown(perYear, oneDecimal), x(0.4567373), fromRaised(0.9320557));
    put(shown(averageYield, oneDecimal), x(0.4567373), fromRaised(0.9494754));
    put(shown(total, oneDecimal), x(0.4567373), fromRaised(0.9643412));

    compoundedTable();
}

void BackFigures::compoundedTable()
{
    // "P.A.R." at the average forecast P/E, "Tot. Ret." at the forecast high
    // price.
    std::optional<float> averagePE, yieldAtAverage, yieldAtHigh, atAverage, atHigh, returnAtAverage, returnAtHigh;
    if (m_forecastLowPE && m_forecastHighPE)
        averagePE = static_cast<float>((*m_forecastLowPE + *m_forecastHighPE) / 2);
    if (averagePE)
        yieldAtAverage = *averagePE == 0 ? 0.0f : m_avgPayout / *averagePE;
    if (m_forecastHighPE)
        yieldAtHigh = *m_forecastHighPE == 0 ? 0.0f : static_cast<float>(m_avgPayout / *m_forecastHighPE);
    const double fifth = 1.0f / 5.0f;
    const auto compounded = [fifth](double priceRatio) {
        if (std::isnan(priceRatio))
            return static_cast<float>(nmf);
        return priceRatio > 0 ? static_cast<float>((std::pow(priceRatio, fifth) - 1) * 100) : 0.0f;
    };
    if (averagePE && m_price)
        atAverage = compounded(quotient(*averagePE * m_sheet.forecastEPS, *m_price));
    if (m_highPrice && m_price)
        atHigh = compounded(quotient(*m_highPrice, *m_price));
    if (atAverage && yieldAtAverage)
        returnAtAverage = *atAverage + *yieldAtAverage;
    if (atHigh && yieldAtHigh)
        returnAtHigh = *atHigh + *yieldAtHigh;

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
        {y1, "Average Yield", yieldAtAverage, yieldAtHigh},
        {y2, "Annual Appreciation", atAverage, atHigh},
        {y3, "% Compd Ann Rate of Ret", returnAtAverage, returnAtHigh},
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

void BackFigures::writeBack()
{
    if (m_highPrice)
        m_sheet.forecastHighPrice = *m_highPrice;
    m_sheet.UpDownRatio = Variant(m_upDownRatio);
}
