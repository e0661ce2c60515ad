#include "regressTricks.h"

#include "clsRegress.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

namespace regressTricks
{

ConservativeGrowth calcConservativeGrowth(std::span<const std::optional<double>> values)
{
    if (values.size() < 3 || values.size() > 32767)
        throw std::out_of_range("calcConservativeGrowth: needs three values or more");
    const int n = static_cast<int>(values.size()) - 1;

    const std::size_t size = values.size();
    std::vector<double> logs(size, 0.0);
    // std::vector<bool> has no contiguous storage to hand over as a span.
    auto present = std::make_unique<bool[]>(size);
    auto fromFourth = std::make_unique<bool[]>(size);
    for (std::size_t i = 0; i < size; ++i) {
        present[i] = values[i] && std::isfinite(*values[i]);
        if (present[i])
            logs[i] = *values[i] <= 0.01 ? -3.0 : std::log10(*values[i]);
        // Fit A only serves its r2: the years from index 3 on.
        fromFourth[i] = present[i] && i >= 3;
    }
    clsRegress fitA;
    fitA.registerData(logs, std::span<const bool>(fromFourth.get(), size));
    clsRegress fitB;
    fitB.registerData(logs, std::span<const bool>(present.get(), size));
    const double r2A = fitA.r2();

    double weighted = r2A * fitB.growth(); // candidate 4, taken last below
    double plain = fitB.growth();
    const double weighted4 = weighted;
    const double plain4 = plain;

    // Losses in the older years say nothing about the growth rate.
    for (int i = 0; i <= n - 3; ++i) {
        if (values[i] && *values[i] <= 0)
            fitB.replaceElement(static_cast<int16_t>(i), std::nullopt);
    }

    // Candidate 1, then candidate 3 (the recent windows) improving on it.
    weighted = fitB.r2() * fitB.growth();
    plain = fitB.growth();
    for (int i = 0; i <= 2; ++i)
        fitB.replaceElement(static_cast<int16_t>(i), std::nullopt);
    for (int i = 3; i <= n; ++i) {
        fitB.replaceElement(static_cast<int16_t>(i), std::nullopt);
        if (i <= n - 2) {
            const double w = r2A * fitB.growth();
            if (w < weighted)
                weighted = w;
            if (fitB.growth() < plain)
                plain = fitB.growth();
        }
    }
    if (weighted4 < weighted)
        weighted = weighted4;
    if (plain4 < plain)
        plain = plain4;

    ConservativeGrowth result;
    result.uncapped = weighted;
    result.lowestPlainGrowth = plain;
    result.growth = weighted > 20 ? 20 : weighted;
    return result;
}

} // namespace regressTricks
