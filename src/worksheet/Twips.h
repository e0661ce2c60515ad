#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Whole twips as the canvas and the grid keep them: 32-bit, halves to even,
// held at the ends of the range instead of wrapping.
namespace Twips
{

inline int32_t round(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (x <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(std::nearbyint(x));
}

inline int32_t add(int64_t a, int64_t b)
{
    const int64_t sum = a + b;
    if (sum > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace Twips
