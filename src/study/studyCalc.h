#pragma once

#include "Variant.h"

#include <cmath>
#include <optional>

// Checked arithmetic for the worksheet's steps: a step that meets a missing
// value, a division by zero or a result that is no finite number is skipped,
// and its figure keeps the value of the previous run.
namespace studyCalc
{

inline std::optional<double> checked(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    return x;
}

// The number a value holds; nothing for Empty, Null and texts ("NMF").
inline std::optional<double> number(const Variant &v)
{
    if (!v.isNumber())
        return std::nullopt;
    return checked(v.toDouble());
}

inline std::optional<double> quotient(double a, double b)
{
    if (b == 0.0)
        return std::nullopt;
    return checked(a / b);
}

// A negative base with a fractional exponent has no real power.
inline std::optional<double> power(double base, double exponent)
{
    if (base < 0.0 && exponent != std::floor(exponent))
        return std::nullopt;
    if (base == 0.0 && exponent < 0.0)
        return std::nullopt;
    return checked(std::pow(base, exponent));
}

template <typename T> inline void keep(T &figure, std::optional<double> value)
{
    if (value)
        figure = static_cast<T>(*value);
}

} // namespace studyCalc
