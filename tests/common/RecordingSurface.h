#pragma once

#include "Surface.h"

#include <vector>

// A surface that keeps every line with the state it was drawn in.
class RecordingSurface : public Surface
{
public:
    struct Line
    {
        double x1, y1, x2, y2;
        int width;
        SurfaceColor color;
        bool operator==(const Line &) const = default;
    };

    int drawWidth() const override { return m_width; }
    void setDrawWidth(int pixels) override { m_width = pixels; }
    SurfaceColor foreColor() const override { return m_color; }
    void setForeColor(SurfaceColor color) override { m_color = color; }
    void line(double x1, double y1, double x2, double y2) override
    {
        lines.push_back({x1, y1, x2, y2, m_width, m_color});
    }

    std::vector<Line> lines;

private:
    int m_width = 1;
    SurfaceColor m_color = 0;
};
