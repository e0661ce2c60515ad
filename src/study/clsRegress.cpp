/*
 * Fits a least-squares line by keeping running sums of x, y, x², y² and xy, so a point can be
 * taken out, put back or replaced without adding up every point again. Two sets of sums are kept:
 * m_fit holds the points in use, and m_r holds every point from index 3 on, in use or not. Each
 * change clears m_calculated, and the four accessors rebuild a, b, growth and r2 from the sums on
 * their next read.
 */
#include "clsRegress.h"

#include <cmath>
#include <stdexcept>

void clsRegress::Sums::add(const std::optional<Point> &p)
{
    // An index with no value leaves both the sums and count alone, so count is the number of real
    // points summed.
    if (!p)
        return;
    x += p->x;
    y += p->y;
    x2 += p->x2;
    y2 += p->y2;
    xy += p->xy;
    ++count;
}

void clsRegress::Sums::subtract(const std::optional<Point> &p)
{
    if (!p)
        return;
    x -= p->x;
    y -= p->y;
    x2 -= p->x2;
    y2 -= p->y2;
    xy -= p->xy;
    --count;
}

clsRegress::Point clsRegress::newDataPoint(int16_t index, double value)
{
    const double i = index;
    return Point{i, value, i * i, value * value, value * i};
}

void clsRegress::registerData(std::span<const double> data, std::span<const bool> valid)
{
    if (valid.size() != data.size() || data.size() > 32767)
        throw std::invalid_argument("registerData: data and valid differ in size");
    // Every index starts in use, even one with no point; its flag can flip but it never moves the
    // sums.
    m_points.assign(data.size(), std::nullopt);
    m_inUse.assign(data.size(), true);
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (valid[i] && std::isfinite(data[i]))
            m_points[i] = newDataPoint(static_cast<int16_t>(i), data[i]);
        m_fit.add(m_points[i]);
    }
    // With fewer than four points, m_r ends with nothing in it.
    m_r = m_fit;
    for (std::size_t i = 0; i < 3 && i < m_points.size(); ++i)
        m_r.subtract(m_points[i]);
    m_calculated = false;
}

std::size_t clsRegress::checked(int16_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_points.size())
        throw std::out_of_range("clsRegress: index out of range");
    return static_cast<std::size_t>(index);
}

void clsRegress::excludePoint(std::size_t i)
{
    if (!m_inUse[i])
        return;
    m_fit.subtract(m_points[i]);
    m_inUse[i] = false;
    m_calculated = false;
}

void clsRegress::includePoint(std::size_t i)
{
    if (m_inUse[i])
        return;
    m_fit.add(m_points[i]);
    m_inUse[i] = true;
    m_calculated = false;
}

void clsRegress::toggle(int16_t index)
{
    const std::size_t i = checked(index);
    if (m_inUse[i])
        excludePoint(i);
    else
        includePoint(i);
}

void clsRegress::SetOutlier(int16_t index, bool outlier)
{
    const std::size_t i = checked(index);
    if (outlier)
        excludePoint(i);
    else
        includePoint(i);
}

void clsRegress::replaceElement(int16_t index, std::optional<double> value)
{
    const std::size_t i = checked(index);
    if (value && !std::isfinite(*value))
        value.reset();
    // Indices 0..2 are never in m_r, and m_r ignores in-use flags, so the old point leaves it and
    // the new one joins it here.
    if (i > 2)
        m_r.subtract(m_points[i]);
    // Excluding takes the old point's terms out of m_fit and including adds the new one's; an old
    // point already out is not subtracted twice.
    excludePoint(i);
    m_points[i] = value ? std::optional<Point>(newDataPoint(index, *value)) : std::nullopt;
    includePoint(i);
    if (i > 2)
        m_r.add(m_points[i]);
    m_calculated = false;
}

bool clsRegress::inFit(int16_t index) const
{
    return m_inUse[checked(index)];
}

void clsRegress::recalculate() const
{
    const double n = m_fit.count;
    m_a = m_b = m_growth = 0;
    // With no points in use a, b and growth stay 0 and m_calculated stays false, so every read
    // recalculates.
    if (n > 0) {
        const double mx = m_fit.x / n;
        const double my = m_fit.y / n;
        // d is zero when all points share one index (a single point); a, b and growth then stay 0.
        const double d = m_fit.x2 - mx * mx * n;
        if (d != 0) {
            const double b = (m_fit.xy - n * mx * my) / d;
            const double a = my - mx * b;
            // Example: b = 0.1 gives 10^0.1 ≈ 1.259, so growth ≈ 25.9 %.
            const double g = (std::pow(10.0, b) - 1) * 100;
            if (std::isfinite(a) && std::isfinite(b) && std::isfinite(g)) {
                m_a = a;
                m_b = b;
                m_growth = g;
            }
        }
        m_calculated = true;
    }

    // A failing step (no spread, too few points) gives r = 0.
    const double m = m_r.count;
    const double dx = m * m_r.x2 - m_r.x * m_r.x;
    const double dy = m * m_r.y2 - m_r.y * m_r.y;
    double r = 0;
    if (dx > 0 && dy > 0) {
        // Pearson's r from the m_r sums; dx or dy is zero when x or y has no spread.
        r = (m * m_r.xy - m_r.x * m_r.y) / (std::sqrt(dx) * std::sqrt(dy));
        if (!std::isfinite(r))
            r = 0;
    }
    m_r2 = r * r;
}

double clsRegress::a() const
{
    if (!m_calculated)
        recalculate();
    return m_a;
}

double clsRegress::b() const
{
    if (!m_calculated)
        recalculate();
    return m_b;
}

double clsRegress::growth() const
{
    if (!m_calculated)
        recalculate();
    return m_growth;
}

double clsRegress::r2() const
{
    if (!m_calculated)
        recalculate();
    return m_r2;
}
