#pragma once

#include <QString>

// The back page's judgments on its own figures, apart from any drawing.
namespace BackRules
{

// A trend word of section 2 and the columns it stands in: under "UP", under
// "DOWN" or, within a tenth of a point of the average, under both.
struct Trend {
    QString word;
    bool underUp;
    bool underDown;
    bool operator==(const Trend &) const = default;
};

// The latest year against the five-year average: "UP" or "DOWN" from half a
// point away, else "EVEN"; "NMF" when the latest year's inputs are missing.
// The margin is compared in single precision, the return on equity in double.
Trend marginTrend(float average, float latest, bool latestKnown);
Trend equityTrend(float average, float latest, bool latestKnown);

// The up-side / down-side ratio, (high - price) / (price - low), as the page
// prints it: held to "0.0" at or above the high price, to "99.9" at or below
// the low one (with " -" and " +" beyond them) and to 99.9 at most.
QString upDownRatioText(double price, double highPrice, double lowPrice);

// "Buy" up to the top of the lower zone, "Sell" from the foot of the upper
// one (winning where the zones overlap), else "Hold".
QString zoneWord(double price, double lowerZoneTop, double upperZoneFoot);

// Two figures that agree to the cent.
bool withinCent(double value, float other);
// A cell of section 4 shows one figure when the forecast is absent (0) or
// agrees with the average to the cent; else both, the average struck.
bool oneFigure(double forecast, float average);

} // namespace BackRules
