/*
 * Draws the back page's precomputed figures over the blank form on the worksheet's back canvas,
 * placing every text by fractions of the canvas rectangle. print fixes the order of the steps.
 * setUp records the bounds, font scale and raised top that all later placement reads. Strike mark
 * sizes are set by management and replaced by history and then risk. riskSetUp measures the number
 * width and line height that risk and compoundedTable reuse. Besides drawing, presentPriceLine,
 * riskSetUp and risk write the sheet's clickRegion and regionRect entries.
 */
#include "BackFigures.h"

#include "BackRules.h"
#include "Clock.h"
#include "Format.h"
#include "OutlierStroke.h"
#include "PrintedFooter.h"
#include "Screen.h"
#include "SurfaceColors.h"
#include "Twips.h"
#include "VbMath.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <array>
#include <cmath>
#include <tuple>

namespace
{

// The tops of the form's texts that lines of figures stand just above: the
// title of section 4 and the note under section 5's title.
constexpr double sectionFourTitleTop = 0.3762;
constexpr double sectionFiveNoteTop = 0.8035;

// Section 3's rows and columns.
const std::array<double, 8> historyRowF{0.213928,  0.2331814, 0.2524349, 0.2716883,
                                        0.2909417, 0.3101952, 0.3294486, 0.348702};
// In history's yearly rows, column 0 holds the year, columns 4 and 5 the high and low P/E, and
// column 7 the payout. These are the indexes the strikes and totals use.
const std::array<double, 9> historyColF{0.1295339, 0.22368645, 0.3258051,  0.4255085, 0.51919495,
                                        0.6092797, 0.70296615, 0.79546615, 0.8919068};

// A grid's rows or columns in whole twips.
template <std::size_t N, typename Place>
std::array<int32_t, N> grid(const std::array<double, N> &fractions, Place place)
{
    // Each fraction goes through place and is rounded to whole twips with Twips::round, so a place
    // beyond the 32-bit range is held at its end rather than wrapping.
    std::array<int32_t, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = Twips::round(place(fractions[i]));
    return out;
}

int fontPoints(double k, float fontScale)
{
    // The scaled point size is rounded down by Vb::intFloor: 9 at scale 1.15 is 10.35, giving 10,
    // and 9 at scale 0.9 is 8.1, giving 8.
    return static_cast<int>(Vb::intFloor(k * static_cast<double>(fontScale)));
}

} // namespace

// The sheet must have a back canvas with a surface when this is built. The surface and the figures
// are held by reference and must outlive the object.
BackFigures::BackFigures(clsQNSW &sheet, bool Permanent, const BackPageFigures &figures)
    : m_sheet(sheet), m_surface(*sheet.BackCanvas()->Canvas()), m_yearly(Permanent), m_figures(figures)
{
}

void BackFigures::print()
{
    setUp();
    header();
    management();
    // Only the yearly pass prints the present price and 52-week line, with its click cell.
    if (m_yearly)
        presentPriceLine();
    history();
    priceEarningsLines();
    // riskSetUp runs in both passes, and the yearly pass returns only after it, so section 4's
    // regions are recorded either way.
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
    // An empty text returns before any measuring, leaving the surface's current X and Y as they
    // were.
    if (s.isEmpty())
        return;
    // Right alignment ends the text at atX and centre puts its middle there; left starts it there.
    // A 600-twip text centred at 3000 starts at 2700.
    if (align == Align::right)
        atX -= m_surface.textWidth(s);
    else if (align == Align::centre)
        atX -= m_surface.textWidth(s) / 2;
    // print draws from the surface's current position, so both coordinates are set first.
    m_surface.setCurrentX(atX);
    m_surface.setCurrentY(atY);
    m_surface.print(s);
}

void BackFigures::strike(int32_t atX, int32_t atY)
{
    // The mark takes whatever size the latest step stored, so a strike's width depends on the
    // section being drawn.
    OutlierStroke::draw(m_surface, atX, atY, m_markWidth, m_markHeight);
}

void BackFigures::clickBox(const clsRectangle &r)
{
    // The fill comes first and the outline second, so the yellow does not cover the black edge.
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
    // kw is the figure's width as a fraction of the canvas, rounded to whole twips before halving:
    // kw 0.07 on a 12000-twip canvas gives 840, so half is 420.
    const double half = Twips::round(kw * m_W) / 2.0;
    // The current figure is centred half a width inside the right edge and the former half a width
    // inside the left edge. The stroke goes through the former only.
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
    // The cast comes before subtracting, so the width and height are taken in double.
    m_W = static_cast<double>(r.x2) - r.x1;
    m_H = static_cast<double>(r.y2) - r.Y1;
    m_fontScale = canvas.FontScale;
    // One screen pixel, on paper as well.
    m_raisedTop = Twips::round(m_T - Screen::twipsPerPixelY());
    // Advanced mode is read once here; it decides whether click cells get visible boxes.
    m_advanced = clsQNSW::advancedMode();

    m_surface.setForeColor(SurfaceColors::black);
    m_surface.setFillStyle(Surface::vbFSTransparent);
    m_surface.setFont({QStringLiteral("Courier New"), fontPoints(9, m_fontScale), true, false});
    // The page font size is kept so that later steps can return to it after shrinking or changing
    // the font.
    m_savedFontSize = m_surface.fontSize();
}

void BackFigures::header()
{
    // The heading starts and the price date ends at their fractions, both on one line.
    const double atY = fromTop(0.00562868);
    put(m_figures.heading, x(0.4354237), atY, Align::left);
    put(m_figures.priceDate, x(0.9438983), atY, Align::right);
}

void BackFigures::management()
{
    static constexpr std::array<double, 3> rowF{0.0384165, 0.0638258, 0.08916962};
    static constexpr std::array<double, 13> colF{0.2523729,  0.30177965, 0.3502966,  0.39957625, 0.4495339,
                                                 0.49995765, 0.55038135, 0.60084745, 0.65131355, 0.7041525,
                                                 0.77741525, 0.8542797,  0.91279665};
    // Rows and columns are rounded once, so every figure and strike in a row shares the same
    // whole-twip place.
    const auto rowY = grid(rowF, [this](double f) { return fromTop(f); });
    const auto colX = grid(colF, [this](double f) { return x(f); });
    // The mark is the gap between columns 1 and 2 and between rows 0 and 1, for example 4200 -
    // 3600 = 600. Twips::add clamps the result rather than wrapping.
    m_markWidth = Twips::add(colX[2], -static_cast<int64_t>(colX[1]));
    m_markHeight = Twips::add(rowY[1], -static_cast<int64_t>(rowY[0]));

    // Years take columns from 0 onward; colX has 13 places, so at most 13 years can be indexed.
    for (std::size_t i = 0; i < m_figures.management.size(); ++i) {
        const BackPageFigures::ManagementYear &year = m_figures.management[i];
        const int32_t atX = colX[i];
        if (m_yearly)
            put(year.year, atX, rowY[0]);
        // In the yearly pass a missing margin is struck instead of printed. The summary pass never
        // prints the margin but still strikes a missing one.
        if (m_yearly && !year.marginMissing)
            put(year.margin, atX, rowY[1]);
        else if (year.marginMissing)
            strike(atX, rowY[1]);
        // An equity that is present but flagged equityWithoutMeaning is still printed in the
        // yearly pass; it is struck only in the summary pass.
        if (m_yearly && !year.equityMissing)
            put(year.equity, atX, rowY[2]);
        else if (year.equityMissing || year.equityWithoutMeaning)
            strike(atX, rowY[2]);
    }
    if (m_yearly)
        return;

    // Both flags may be set, which puts the word under both columns 11 and 12; with neither set
    // nothing is printed.
    const auto trend = [&](const BackRules::Trend &t, int32_t atY) {
        if (t.underUp)
            put(t.word, colX[11], atY);
        if (t.underDown)
            put(t.word, colX[12], atY);
    };
    put(m_figures.marginAverage, colX[10], rowY[1]);
    trend(m_figures.marginTrend, rowY[1]);
    put(m_figures.equityAverage, colX[10], rowY[2]);
    trend(m_figures.equityTrend, rowY[2]);
}

// ---------------------------------------------------------------------------
// Section 3

void BackFigures::presentPriceLine()
{
    // The click cell exists only in advanced mode; otherwise clickRegion[2] is left as it was.
    if (m_advanced) {
        m_surface.setDrawWidth(1);
        clsRectangle r;
        r.init(Twips::round(x(0.38)), Twips::round(fromTop(0.148)), Twips::round(x(0.4544915)),
               Twips::round(fromTop(0.16)));
        m_sheet.clickRegion[2] = r;
        clickBox(r);
    }
    const double atY = fromTop(0.1480648);
    put(m_figures.price, x(0.39538135), atY, Align::left);
    put(m_figures.weekHigh52, x(0.62368645), atY, Align::left);
    put(m_figures.weekLow52, x(0.8638983), atY, Align::left);
}

void BackFigures::history()
{
    const auto rowY = grid(historyRowF, [this](double f) { return fromTop(f); });
    const auto colX = grid(historyColF, [this](double f) { return x(f); });
    // As wide as a column here, still as high as a section 2 row.
    m_markWidth = Twips::add(colX[2], -static_cast<int64_t>(colX[1]));

    for (std::size_t i = 0; i < m_figures.history.size(); ++i) {
        const BackPageFigures::HistoryYear &year = m_figures.history[i];
        const int32_t atY = rowY[i];
        // The yearly pass prints all nine columns of each year and never strikes. The summary pass
        // prints no year figures and only strikes the P/E and payout cells of flagged years.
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

    // Totals and averages go under the low, high P/E, low P/E and payout columns on rows 5 and 6;
    // entry i of each list pairs with columns[i].
    const std::array<std::size_t, 4> columns{2, 4, 5, 7};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        put(m_figures.totals[i], colX[columns[i]], rowY[5]);
        put(m_figures.averages[i], colX[columns[i]], rowY[6]);
    }
    put(m_figures.averagePE, x(0.375), rowY[7]);
    put(m_figures.currentPE, x(0.775), rowY[7]);
}

void BackFigures::fitFontSize(double top, double limit)
{
    // Each step re-measures textHeight at the new size, and the loop stops at size 1 even if the
    // line still overshoots. With top 5000, limit 5200 and a height of 225, the size is lowered
    // and tried again.
    while (m_surface.fontSize() > 1 && top + m_surface.textHeight() > limit)
        m_surface.setFontSize(m_surface.fontSize() - 1);
}

void BackFigures::priceEarningsLines()
{
    // The size is reset in both passes, although the yearly one returns before printing anything
    // here.
    m_surface.setFontSize(fontPoints(9, m_fontScale));
    if (m_yearly)
        return;
    const double atY = fromTop(0.364702);
    // Clear of section 4's title below, whatever the page's font metrics.
    const int size = m_surface.fontSize();
    fitFontSize(atY, fromTop(sectionFourTitleTop));
    put(m_figures.currentPELine, x(0.9438983), atY, Align::right);
    put(m_figures.projectedPELine, x(0.09220339), atY, Align::left);
    // The size is restored so the shrink made for these two lines does not carry into section 4.
    m_surface.setFontSize(size);
}

// ---------------------------------------------------------------------------
// Section 4

void BackFigures::riskSetUp()
{
    // The font returns to the page size from setUp before measuring, since earlier steps may have
    // changed it.
    m_surface.setFontSize(m_savedFontSize);
    // A sample number's width sets the single-figure cell width; the line height sets the height
    // of every cell and table row.
    m_numberWidth = Twips::round(m_surface.textWidth(QStringLiteral("##,##0.00")));
    m_lineHeight = Twips::round(m_surface.textHeight());
    m_surface.setDrawWidth(1);

    // The centred box of one figure, or the whole cell where two stand.
    const auto cell = [this](double fy, bool single, double fCentre, double fLeft, double fRight) {
        // Each cell is one line high from the raised top: y1 9000 with a 240 line spans 9000 to
        // 9240.
        const int32_t y1 = Twips::round(fromRaised(fy));
        const int32_t y2 = Twips::add(y1, m_lineHeight);
        clsRectangle r;
        if (single) {
            // A single cell is centred on x(fCentre): a 1000-twip number width at 5000 spans 4500
            // to 5500.
            const int32_t x1 = Twips::round(x(fCentre) - m_numberWidth / 2.0);
            r.init(x1, y1, Twips::add(x1, m_numberWidth), y2);
        } else {
            r.init(Twips::round(x(fLeft)), y1, Twips::round(x(fRight)), y2);
        }
        return r;
    };
    // The yearly pass has no averages yet.
    const float avgHighPE = m_yearly ? 0.0f : m_figures.avgHighPE;
    const float avgLowPE = m_yearly ? 0.0f : m_figures.avgLowPE;
    // Entries 3 and 5 shrink to one centred figure only when oneFigure holds; entry 4 is always a
    // single centred box.
    const std::array<std::pair<std::size_t, clsRectangle>, 3> clickable{{
        {3,
         cell(0.4241316, BackRules::oneFigure(m_figures.forecastHighPE, avgHighPE), 0.25614405, 0.1840678, 0.3282203)},
        {4, cell(0.4241316, true, 0.5732627, 0, 0)},
        {5, cell(0.4575305, BackRules::oneFigure(m_figures.forecastLowPE, avgLowPE), 0.28978815, 0.2225424, 0.3570339)},
    }};
    for (const auto &[entry, r] : clickable) {
        m_sheet.clickRegion[entry] = r;
        // Regions are recorded in every mode; only the visible boxes depend on advanced mode.
        if (m_advanced)
            clickBox(r);
    }
    // regionRect 11 follows withinCent the same way, and 12 is a fixed single cell; neither gets a
    // box.
    m_sheet.regionRect[11] = cell(0.4575305, BackRules::withinCent(m_figures.presentEPS, m_figures.latestEPS),
                                  0.62127115, 0.553983, 0.6885593);
    m_sheet.regionRect[12] = cell(0.5391938, true, 0.8519068, 0, 0);
}

void BackFigures::relativeValues()
{
    const double atY = fromRaised(0.79);
    // Clear of section 5's note below.
    const int size = m_surface.fontSize();
    fitFontSize(atY, fromTop(sectionFiveNoteTop));
    put(m_figures.relativeValues, x(0.94), atY, Align::right);
    // The size is restored so section 4's figures, drawn next, use the page font.
    m_surface.setFontSize(size);
}

void BackFigures::risk()
{
    // In section 4, marks are half a number width wide and keep the height that management set.
    m_markWidth = Twips::round(m_numberWidth / 2.0);

    // A: the forecast high price.
    twoFigureCell(m_figures.forecastHighPEText, m_figures.avgHighPEText,
                  BackRules::oneFigure(m_figures.forecastHighPE, m_figures.avgHighPE), 0.25614405, 0.1840678, 0.3282203,
                  0.07207625, 0.4241316);
    put(m_figures.forecastEPS, x(0.5732627), fromRaised(0.4241316));
    put(m_figures.highPrice, x(0.85427965), fromRaised(0.4241316));

    // B: the low price choices.
    twoFigureCell(m_figures.forecastLowPEText, m_figures.avgLowPEText,
                  BackRules::oneFigure(m_figures.forecastLowPE, m_figures.avgLowPE), 0.28978815, 0.2225424, 0.3570339,
                  0.06724575, 0.4575305);
    // Present EPS stands alone when withinCent holds; otherwise it shows beside the latest EPS,
    // which is struck.
    twoFigureCell(m_figures.presentEPSText, m_figures.latestEPSText,
                  BackRules::withinCent(m_figures.presentEPS, m_figures.latestEPS), 0.62127115, 0.553983, 0.6885593,
                  0.06728815, 0.4575305);
    put(m_figures.lowByPE, x(0.80381355), fromRaised(0.4575305));
    put(m_figures.avgLowPrice, x(0.4002542), fromRaised(0.476129));
    put(m_figures.severeLow, x(0.4002542), fromRaised(0.5002285));
    put(m_figures.dividend, x(0.48194915), fromRaised(0.516928));
    put(m_figures.highYield, x(0.48194915), fromRaised(0.529928));
    put(m_figures.lowByDividend, x(0.67411015), fromRaised(0.516928));

    // The risk block's rectangle is only recorded, as regionRect 4; nothing is drawn for it.
    clsRectangle riskBlock;
    riskBlock.init(Twips::round(x(0.08)), Twips::round(fromTop(0.5599214)), Twips::round(x(0.9400848)),
                   Twips::round(fromTop(0.733)));
    m_sheet.regionRect[4] = riskBlock;

    put(m_figures.lowPrice, x(0.8519068), fromRaised(0.5391938));

    // C: zoning, in quarters of the range.
    put(m_figures.highPrice, x(0.15042375), fromRaised(0.5689253));
    put(m_figures.lowPrice, x(0.37741525), fromRaised(0.5689253));
    // The note is drawn at 8 scaled points and the page size is restored at once, so the zoning
    // figures after it keep the page font.
    m_surface.setFontSize(fontPoints(8, m_fontScale));
    put(QStringLiteral("Note: Ranges set to 25%/50%/25%"), x(0.65), fromRaised(0.6031434), Align::left);
    m_surface.setFontSize(m_savedFontSize);
    put(m_figures.range, x(0.6316949), fromRaised(0.5689253));
    put(m_figures.quarter, x(0.8638983), fromRaised(0.5689253));
    put(m_figures.lowPrice, x(0.3354237), fromRaised(0.5986568));
    // Each zone's top repeats as the next zone's bottom: low price to lower zone top, then to
    // upper zone foot, then to the high price.
    put(m_figures.lowerZoneTop, x(0.52038135), fromRaised(0.5986568));
    put(m_figures.lowerZoneTop, x(0.3354237), fromRaised(0.6171899));
    put(m_figures.upperZoneFoot, x(0.52038135), fromRaised(0.6171899));
    put(m_figures.upperZoneFoot, x(0.3354237), fromRaised(0.6338893));
    put(m_figures.highPrice, x(0.52038135), fromRaised(0.6338893));
    put(m_figures.price, x(0.3822458), fromRaised(0.6543216));
    put(m_figures.zone, x(0.73300845), fromRaised(0.6543216));

    // D: up-side / down-side ratio, against the low price by P/E.
    put(m_figures.highPrice, x(0.23211865), fromRaised(0.6932868));
    put(m_figures.price, x(0.4579237), fromRaised(0.6932868));
    put(m_figures.upSide, x(0.6200424), fromRaised(0.7063189));
    put(m_figures.upDownRatio, x(0.8050424), fromRaised(0.7063189));
    put(m_figures.price, x(0.24055085), fromRaised(0.7155527));
    put(m_figures.lowPrice, x(0.45550845), fromRaised(0.7155527));
    put(m_figures.downSide, x(0.6200424), fromRaised(0.7193189));

    // E: the price target, in simple terms over five years.
    put(m_figures.highPrice, x(0.24415255), fromRaised(0.7522259));
    put(m_figures.priceRatio, x(0.4038983), fromRaised(0.7638173));
    put(m_figures.priceRatioPercent, x(0.5960593), fromRaised(0.7638173));
    put(m_figures.appreciation, x(0.7870339), fromRaised(0.7619836));
    put(m_figures.price, x(0.27055085), fromRaised(0.7748193));
}

// ---------------------------------------------------------------------------
// Section 5 and the footer

void BackFigures::potential()
{
    // A: the present yield.
    put(m_figures.dividend, x(0.31618645), fromRaised(0.8240007));
    put(m_figures.price, x(0.3065678), fromRaised(0.8455462));
    put(m_figures.presentYieldPerPrice, x(0.4411017), fromRaised(0.8362469));
    put(m_figures.presentYield, x(0.59724575), fromRaised(0.8362469));

    // B: the average yield.
    put(m_figures.averageEPS, x(0.35343225), fromRaised(0.8733785));
    put(m_figures.avgPayout, x(0.56838985), fromRaised(0.8771113));
    put(m_figures.payoutEPS, x(0.70775425), fromRaised(0.878945));
    put(m_figures.averageYield, x(0.8470763), fromRaised(0.8826778));
    put(m_figures.price, x(0.70775425), fromRaised(0.9003772));

    // C: the simple average annual return.
    put(m_figures.appreciation, x(0.32491525), fromRaised(0.9182377));
    put(m_figures.appreciationPerYear, x(0.4567373), fromRaised(0.9320557));
    put(m_figures.averageYield, x(0.4567373), fromRaised(0.9494754));
    put(m_figures.totalReturn, x(0.4567373), fromRaised(0.9643412));

    compoundedTable();
}

void BackFigures::compoundedTable()
{
    // Rows stack by line height from 0.915, and the third drops half a line further: y0 10000 with
    // a 240 line gives 10240, 10480 and 10840.
    const int32_t y0 = Twips::round(fromRaised(0.915));
    const int32_t y1 = Twips::add(y0, m_lineHeight);
    const int32_t y2 = Twips::add(y1, m_lineHeight);
    const int32_t y3 = Twips::round(y2 + 1.5 * m_lineHeight);
    // A figure right-aligned on its column edge, its "%" just beyond.
    const auto figure = [this](const std::optional<float> &value, double fx, int32_t atY) {
        // An absent value prints nothing. A NaN is still formatted and printed, with false as
        // print's second argument, and gets no "%".
        if (!value)
            return;
        const QString s = Vb::format(*value, QStringLiteral("##,##0.0"));
        // The figure is placed by hand rather than through put, so the "%" is printed straight
        // after it.
        m_surface.setCurrentX(x(fx) - m_surface.textWidth(s));
        m_surface.setCurrentY(atY);
        const bool number = !std::isnan(*value);
        m_surface.print(s, number);
        if (number)
            m_surface.print(QStringLiteral("%"));
    };
    put(QStringLiteral("P.A.R."), x(0.81), y0, Align::right);
    put(QStringLiteral("Tot. Ret."), x(0.92), y0, Align::right);
    const std::array<std::tuple<int32_t, const char *, std::optional<float>, std::optional<float>>, 3> rows{{
        {y1, "Average Yield", m_figures.yieldAtAverage, m_figures.yieldAtHigh},
        {y2, "Annual Appreciation", m_figures.appreciationAtAverage, m_figures.appreciationAtHigh},
        {y3, "% Compd Ann Rate of Ret", m_figures.returnAtAverage, m_figures.returnAtHigh},
    }};
    for (const auto &[atY, label, atAverageValue, atHighValue] : rows) {
        put(QString::fromLatin1(label), x(0.75), atY, Align::right);
        figure(atAverageValue, 0.81, atY);
        figure(atHighValue, 0.92, atY);
    }

    m_surface.setDrawWidth(1);
    // A rule a quarter line above the third row spans each figure column up to its right edge;
    // 10840 - 60 gives 10780 for a 240 line.
    const int32_t y4 = Twips::round(y3 - m_lineHeight * 0.25);
    m_surface.line(x(0.75), y4, x(0.81), y4);
    m_surface.line(x(0.86), y4, x(0.92), y4);
}

void BackFigures::footer()
{
    // The footer is drawn only on a printer surface, never on screen.
    if (!m_surface.isPrinter())
        return;
    // One reading of the clock, so date and time agree.
    put(PrintedFooter::text(Clock::now(), QStringLiteral("  Using The ZAVO's Quarrin")),
        m_L + static_cast<float>(m_W / 2), fromRaised(1));
}
