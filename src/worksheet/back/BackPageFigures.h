#pragma once

#include "BackRules.h"

#include <QString>
#include <array>
#include <optional>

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

    // After the summary pass: the one-decimal forecast high price goes back
    // into the worksheet (until its next calculation) and the printed up-side
    // / down-side ratio into its UpDownRatio.
    void writeBack(clsQNSW &sheet) const;
};
