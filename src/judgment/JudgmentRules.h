#pragma once

#include "Variant.h"

#include <optional>

// The judgment screen's rules that need no window.
namespace JudgmentRules
{

// The outlier flags a click on the historical P/E grid flips, by the row
// clicked and the year's high (H) and low (L) flags before the click: row 1
// ("High PE") flips H; the year label (0) and "Avg. PE" (2) flip H, and L too
// when both agree, so that they agree afterwards; any other row flips L.
struct PEFlips {
    bool high = false;
    bool low = false;
    bool operator==(const PEFlips &) const = default;
};
PEFlips peOutlierFlips(int row, bool high, bool low);

// The latest year's pre-tax margin against the five-year average A: up when
// above A by more than 5 % of A, down when below by more, else even (also
// without a latest margin).
enum class MarginTrend { Up, Down, Even };
MarginTrend marginTrend(std::optional<double> latestMargin, double fiveYearAverage);

// The EPS growth estimate that carries year 10's EPS to the business model's
// EPS in five years, ((B / E) ^ 0.2 - 1) x 100, unrounded. Null without a
// year-10 EPS (the default estimate applies); none when no rate comes of the
// two (E zero, B and E of opposite signs, a B beyond single precision).
std::optional<Variant> businessModelGrowth(double businessModelEPS, const Variant &latestEPS);

} // namespace JudgmentRules
