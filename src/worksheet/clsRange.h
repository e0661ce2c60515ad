#pragma once

#include <bit>
#include <cstdint>

// The running minimum and maximum of the values of one chart series. The two
// start values mark a range that has seen nothing.
class clsRange
{
  public:
    // 1.7976931348623E+308, just below the largest double.
    static constexpr double EmptyMin = std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFB0});
    // -4.94065645841247E-324, the negative value nearest zero.
    static constexpr double EmptyMax = std::bit_cast<double>(std::uint64_t{0x8000000000000001});

    double min = EmptyMin;
    double Max = EmptyMax;

    // Both start values left behind.
    bool valid() const { return Max > EmptyMax && min < EmptyMin; }
    void initRange(double aMin, double aMax)
    {
        min = aMin;
        Max = aMax;
    }
    // Max and min are tested apart, so the first value sets both.
    void considerValue(double newNum)
    {
        if (newNum > Max)
            Max = newNum;
        if (newNum < min)
            min = newNum;
    }
    double range() const { return Max - min; }
    // Widens this range to cover r as well (a union, whatever the name says).
    void intersect(const clsRange &r)
    {
        if (r.Max > Max)
            Max = r.Max;
        if (r.min < min)
            min = r.min;
    }
    double growth() const { return (Max - min) / min; }
};
