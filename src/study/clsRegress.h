#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Least-squares line through (index, value) points, the values being log10
// figures of ten years. Points can be taken out of the fit and put back; r2
// only ever looks at the points from index 3 on, whatever their marks, so a
// user's outlier years never change the stability figure.
class clsRegress
{
  public:
    // Loads the points 0..n (n = data.size() - 1); an index whose valid flag is
    // clear has no point. Call once per object.
    void registerData(std::span<const double> data, std::span<const bool> valid);

    void toggle(int16_t index);
    // true takes the point out of the fit, false puts it back; a point already
    // in that state is left alone.
    void SetOutlier(int16_t index, bool outlier);
    // A new value (or no point for nullopt); the new point is in the fit
    // whatever the old one's state.
    void replaceElement(int16_t index, std::optional<double> value);

    double a() const;
    double b() const;
    // Percent per year: (10^b - 1) * 100.
    double growth() const;
    double r2() const;

    bool inFit(int16_t index) const;
    int16_t numSets() const { return m_fit.count; }
    int16_t rnumSets() const { return m_r.count; }

  private:
    struct Point {
        double x = 0, y = 0, x2 = 0, y2 = 0, xy = 0;
    };
    struct Sums {
        double x = 0, y = 0, x2 = 0, y2 = 0, xy = 0;
        int16_t count = 0;
        void add(const std::optional<Point> &p);
        void subtract(const std::optional<Point> &p);
    };

    static Point newDataPoint(int16_t index, double value);
    std::size_t checked(int16_t index) const;
    void excludePoint(std::size_t i);
    void includePoint(std::size_t i);
    void recalculate() const;

    std::vector<std::optional<Point>> m_points;
    std::vector<bool> m_inUse;
    Sums m_fit; // points in use
    Sums m_r;   // points from index 3 on, in use or not

    mutable bool m_calculated = false;
    mutable double m_a = 0, m_b = 0, m_growth = 0, m_r2 = 0;
};
