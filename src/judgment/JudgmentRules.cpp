/*
 * Window-free calculations for the judgment screen: which P/E outlier flags a grid click flips,
 * the margin trend against a five-year average, and the five-year EPS growth rate implied by the
 * business model.
 */
#include "JudgmentRules.h"

#include <cfloat>
#include <cmath>

namespace JudgmentRules
{

PEFlips peOutlierFlips(int row, bool high, bool low)
{
    switch (row) {
    case 1:
        return {true, false};
    case 0:
    case 2:
        // With H set and L clear only H flips, giving both clear; with both set, both flip, again
        // leaving them equal.
        return {true, high == low};
    default:
        return {false, true};
    }
}

MarginTrend marginTrend(std::optional<double> latestMargin, double fiveYearAverage)
{
    const double a = fiveYearAverage;
    if (!latestMargin)
        return MarginTrend::Even;
    // With A = 20 the even band is 19..21: 21.5 is Up, 18.9 is Down, and 21 itself is Even.
    if (*latestMargin > a + 0.05 * a)
        return MarginTrend::Up;
    if (*latestMargin < a - 0.05 * a)
        return MarginTrend::Down;
    return MarginTrend::Even;
}

std::optional<Variant> businessModelGrowth(double businessModelEPS, const Variant &latestEPS)
{
    if (!latestEPS.isNumber())
        return Variant::null();
    // Both as the single-precision figures they are.
    if (!(std::abs(businessModelEPS) <= FLT_MAX))
        return std::nullopt;
    // Rounding both through float makes the ratio match the single-precision figures; the FLT_MAX
    // check before it keeps the cast in range.
    const double b = static_cast<float>(businessModelEPS);
    const double e = static_cast<float>(latestEPS.toDouble());
    if (e == 0)
        return std::nullopt;
    const double ratio = b / e;
    if (!(ratio >= 0) || !std::isfinite(ratio))
        return std::nullopt;
    // Example: B = 16 and E = 10 give a ratio of 1.6, and 1.6^0.2 is about 1.0986, so the rate is
    // about 9.86.
    return Variant((std::pow(ratio, 0.2) - 1) * 100);
}

} // namespace JudgmentRules
