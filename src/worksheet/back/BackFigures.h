#pragma once

#include "BackFormLayout.h"
#include "BackRules.h"
#include "Surface.h"
#include "clsRectangle.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class clsCompany;
class clsQNSW;

// The back page's figures, worked out from the worksheet's company and its
// calculation before anything is drawn: the texts as the page prints them,
// with the few numbers that decide where and how. An empty text is not
// printed; a figure that needs an absent value is empty, one without a
// meaningful base reads "NMF". The page's averages and relative values are its
// own, never the study's like-named figures.
struct BackPageFigures {
    // The worksheet's company and calculation, as they stand.
    static BackPageFigures of(const clsQNSW &sheet);

    // Header.
    QString heading;
    QString priceDate;

    // Section 2, years 1 to 10. A struck figure has its inputs missing; the
    // return on equity of a negative book value with positive earnings is
    // struck in the summary only.
    struct ManagementYear {
        QString year;
        QString margin;
        QString equity;
        bool marginMissing = false;
        bool equityMissing = false;
        bool equityWithoutMeaning = false;
    };
    std::array<ManagementYear, 10> management;
    QString marginAverage;
    QString equityAverage;
    BackRules::Trend marginTrend;
    BackRules::Trend equityTrend;

    // Section 3: the present price line, years 6 to 10, their totals and
    // averages (price low, high P/E, low P/E, payout), the P/E lines.
    QString price;
    QString weekHigh52;
    QString weekLow52;
    struct HistoryYear {
        QString year;
        QString high;
        QString low;
        QString eps;
        QString highPE;
        QString lowPE;
        QString dividend;
        QString payout;
        QString highYield;
        bool highPEOut = false;
        bool lowPEOut = false;
        bool noEps = false;
    };
    std::array<HistoryYear, 5> history;
    std::array<QString, 4> totals;
    std::array<QString, 4> averages;
    QString averagePE;
    QString currentPE;
    QString currentPELine;
    QString projectedPELine;

    // Section 4. The forecast P/Es (0 when absent) and the averages they
    // stand beside; a cell shows one figure when they agree to the cent.
    double forecastHighPE = 0;
    double forecastLowPE = 0;
    float avgHighPE = 0;
    float avgLowPE = 0;
    double presentEPS = 0;
    float latestEPS = 0;
    QString relativeValues;
    QString forecastHighPEText;
    QString avgHighPEText;
    QString forecastEPS;
    QString highPrice;
    QString forecastLowPEText;
    QString avgLowPEText;
    QString presentEPSText;
    QString latestEPSText;
    QString lowByPE;
    QString avgLowPrice;
    QString severeLow;
    QString dividend;
    QString highYield;
    QString lowByDividend;
    QString lowPrice;
    QString range;
    QString quarter;
    QString lowerZoneTop;
    QString upperZoneFoot;
    QString zone;
    QString upSide;
    QString downSide;
    QString upDownRatio;
    QString priceRatio;
    QString priceRatioPercent;
    QString appreciation;

    // Section 5.
    QString presentYieldPerPrice;
    QString presentYield;
    QString averageEPS;
    QString avgPayout;
    QString payoutEPS;
    QString averageYield;
    QString appreciationPerYear;
    QString totalReturn;
    // The compounded table, "P.A.R." at the average forecast P/E and
    // "Tot. Ret." at the forecast high price; NaN reads "NMF".
    std::optional<float> yieldAtAverage, yieldAtHigh, appreciationAtAverage, appreciationAtHigh, returnAtAverage,
        returnAtHigh;

    // What the page gives back to the worksheet: the one-decimal forecast
    // high price and the printed up-side / down-side ratio.
    std::optional<double> forecastHighPrice;
};

// One run of the back page's figures over its blank form, on the worksheet's
// back canvas. The yearly pass (Permanent) prints the figures of the single
// years; the summary pass what is worked out from them (averages, trends,
// totals, ratios), sections 4 and 5 and, on paper, the footer. In the yearly
// pass the averages count as 0 where they place section 4's click cells. Both
// passes print the header, the strokes through years whose inputs are missing
// and section 4's click cells.
class BackFigures
{
  public:
    BackFigures(clsQNSW &sheet, bool Permanent, const BackPageFigures &figures);
    void print();

    // After the summary pass: the one-decimal forecast high price goes back
    // into the worksheet (until its next calculation) and the printed up-side
    // / down-side ratio into its UpDownRatio.
    static void writeBack(clsQNSW &sheet, const BackPageFigures &figures);

  private:
    using Align = BackFormLayout::Align;

    void setUp();
    void header();
    void management();
    void presentPriceLine();
    void history();
    void priceEarningsLines();
    void riskSetUp();
    void relativeValues();
    void risk();
    void potential();
    void compoundedTable();
    void footer();

    double x(double fx) const { return m_L + m_W * fx; }
    // Sections 2 and 3 hang from the drawable top, the rest of the page from
    // one screen pixel above it.
    double fromTop(double fy) const { return m_T + m_H * fy; }
    double fromRaised(double fy) const { return m_raisedTop + m_H * fy; }
    // The font made smaller, a point at a time, until a line of it printed
    // at `top` ends above `limit`.
    void fitFontSize(double top, double limit);
    // An empty text is not printed.
    void put(const QString &text, double x, double y, Align align = Align::centre);
    void strike(int32_t x, int32_t y);
    void clickBox(const clsRectangle &r);
    // A cell of section 4 that shows one figure, or the current figure beside
    // the struck section 3 figure.
    void twoFigureCell(const QString &current, const QString &former, bool single, double fSingle, double fLeft,
                       double fRight, double kw, double fy);

    clsQNSW &m_sheet;
    Surface &m_surface;
    const bool m_yearly;
    const BackPageFigures &m_f;

    double m_L = 0, m_T = 0, m_W = 0, m_H = 0;
    float m_fontScale = 0;
    int32_t m_raisedTop = 0;
    int m_savedFontSize = 0;
    bool m_advanced = false;

    // Strike marks: as wide as a column, as high as a section 2 row.
    int32_t m_markWidth = 0;
    int32_t m_markHeight = 0;

    // Section 4's measures in the page font.
    int32_t m_numberWidth = 0;
    int32_t m_lineHeight = 0;
};
