/*
 * Judges the back page's own figures as free functions over plain numbers: the two trend tests,
 * the printed up-side / down-side ratio, the zone word and the cent-level agreement that decides
 * whether a section 4 cell shows one figure. None of them keeps state, so they can be called in
 * any order.
 */
#include "BackRules.h"

#include "Format.h"

#include <cmath>

namespace BackRules
{

namespace
{

// Sums in double, taken back to single before they are compared.
float single(double x)
{
    return static_cast<float>(x);
}

} // namespace

Trend marginTrend(float average, float latest, bool latestKnown)
{
    Trend t;
    if (!latestKnown)
        t.word = QStringLiteral("NMF");
    else if (single(average - 0.5) >= latest)
        t.word = QStringLiteral("DOWN");
    else if (single(average + 0.5) > latest)
        t.word = QStringLiteral("EVEN");
    else
        t.word = QStringLiteral("UP");
    // The column flags are set even for NMF. Example: average 10 and latest 10.05 give 9.9 < 10.05
    // and 10.1 > 10.05, so both hold.
    t.underUp = single(average - 0.1) < latest;
    t.underDown = single(average + 0.1) > latest;
    return t;
}

Trend equityTrend(float average, float latest, bool latestKnown)
{
    // Both values are widened to double, so the half-point bounds are compared without rounding
    // back to single.
    const double b = average;
    const double r = latest;
    Trend t;
    if (!latestKnown)
        t.word = QStringLiteral("NMF");
    else if (r <= b - 0.5)
        t.word = QStringLiteral("DOWN");
    else if (r >= b + 0.5)
        t.word = QStringLiteral("UP");
    else
        t.word = QStringLiteral("EVEN");
    t.underUp = r > b - 0.1;
    t.underDown = r < b + 0.1;
    return t;
}

QString upDownRatioText(double price, double highPrice, double lowPrice)
{
    // The high-price tests come first, so a price equal to both high and low prints "0.0".
    if (price > highPrice)
        return QStringLiteral("0.0 - ");
    if (price == highPrice)
        return QStringLiteral("0.0");
    if (price < lowPrice)
        return QStringLiteral("99.9 +");
    if (price == lowPrice)
        return QStringLiteral("99.9");
    // Here the price lies strictly between the two, so the division is safe.
    const double ratio = (highPrice - price) / (price - lowPrice);
    if (ratio > 99.9)
        return QStringLiteral("99.9");
    return Vb::format(ratio, QStringLiteral("##,##0.0"));
}

QString zoneWord(double price, double lowerZoneTop, double upperZoneFoot)
{
    QString word = QStringLiteral("Hold");
    if (price <= lowerZoneTop)
        word = QStringLiteral("Buy");
    if (price >= upperZoneFoot)
        word = QStringLiteral("Sell");
    return word;
}

bool withinCent(double value, float other)
{
    return std::fabs(value - static_cast<double>(other)) < 0.01;
}

bool oneFigure(double forecast, float average)
{
    return forecast == 0 || withinCent(forecast, average);
}

} // namespace BackRules
