#pragma once

#include <optional>
#include <span>

namespace regressTricks
{

struct ConservativeGrowth {
    double growth = 0;            // the estimate, never above 20
    double uncapped = 0;          // the same before the cap
    double lowestPlainGrowth = 0; // smallest unweighted growth of the candidate fits, not capped
};

// Cautious growth (percent per year) of a yearly series, oldest first, absent
// years as nullopt: the smallest of several r2-weighted least-squares growths.
// Needs at least three values.
ConservativeGrowth calcConservativeGrowth(std::span<const std::optional<double>> values);

} // namespace regressTricks
