/*
 * Keeps every drawing call for tests to check. Each call is stored in the list for its kind
 * (lines, circles, texts, logos) and also in `calls`, which holds the order. The pen, fill and
 * font state is read from the base Surface's getters at the moment of the call, so a test sees the
 * state each call was drawn in. Clear, NewPage and EndDoc have no list of their own and appear
 * only in `calls`. `clearRecord` empties every list together, which keeps the indices in `calls`
 * valid.
 */
#pragma once

#include "Surface.h"
#include "SurfaceFonts.h"

#include <QString>
#include <vector>

// A surface that keeps every drawing call, in order, with the state it was
// drawn in. Texts are measured as a screen of 15 twips per pixel measures
// them, whether the recording stands for a screen or a printer.
class RecordingSurface : public Surface
{
  public:
    // Width, style and mode are copied from the surface at draw time. The fill fields keep their
    // defaults except for a Box, so two plain lines compare equal under the defaulted operator==.
    struct Line {
        double x1, y1, x2, y2;
        int width;
        SurfaceColor color;
        Shape shape = Shape::Line;
        DrawStyle style = vbSolid;
        DrawMode mode = vbCopyPen;
        // For a box outline only (what its inside gets).
        FillStyle fillStyle = vbFSTransparent;
        SurfaceColor fillColor = 0;
        bool operator==(const Line &) const = default;
    };
    struct Circle {
        double cx, cy, radius;
        int width;
        SurfaceColor color;
        FillStyle fillStyle;
        SurfaceColor fillColor;
        bool operator==(const Circle &) const = default;
    };
    struct Text {
        double x, y;
        QString text;
        SurfaceColor color;
        SurfaceFont font;
        bool operator==(const Text &) const = default;
    };
    struct Logo {
        SurfaceColor color;
        double x1, y1, x2, y2;
        bool operator==(const Logo &) const = default;
    };
    // Clear, NewPage and EndDoc have no list of their own, so their Call index is always 0.
    enum class Kind { Line, Circle, Text, Logo, Clear, NewPage, EndDoc };
    // Each call as its kind and its index in the list of that kind.
    struct Call {
        Kind kind;
        std::size_t index;
    };

    // The default size is 11000 by 14235 twips, recorded as a screen unless `printer` is set.
    explicit RecordingSurface(double widthTwips = 11000, double heightTwips = 14235, bool printer = false)
        : m_width(widthTwips), m_height(heightTwips), m_printer(printer)
    {
    }

    void resize(double widthTwips, double heightTwips)
    {
        m_width = widthTwips;
        m_height = heightTwips;
    }
    // Leaves the size and the printer flag as they are. All five lists are emptied at once so that
    // no Call points past the end of a cleared list.
    void clearRecord()
    {
        lines.clear();
        circles.clear();
        texts.clear();
        logos.clear();
        calls.clear();
    }
    // The texts alone, in order.
    std::vector<QString> printed() const
    {
        std::vector<QString> out;
        for (const Text &t : texts)
            out.push_back(t.text);
        return out;
    }

    double width() const override { return m_width; }
    double height() const override { return m_height; }
    bool isPrinter() const override { return m_printer; }
    // A printer pixel is 1/600 inch.
    double twipsPerPixelX() const override { return m_printer ? 2.4 : 15.0; }
    double twipsPerPixelY() const override { return m_printer ? 2.4 : 15.0; }
    void newPage() override
    {
        // The base class's page handling runs first, then the page break is recorded.
        Surface::newPage();
        calls.push_back({Kind::NewPage, 0});
    }
    void endDoc() override { calls.push_back({Kind::EndDoc, 0}); }

    std::vector<Line> lines;
    std::vector<Circle> circles;
    std::vector<Text> texts;
    std::vector<Logo> logos;
    std::vector<Call> calls;

  protected:
    void drawLine(double x1, double y1, double x2, double y2, SurfaceColor color, Shape shape) override
    {
        Line l{x1, y1, x2, y2, drawWidth(), color, shape, drawStyle(), drawMode()};
        if (shape == Shape::Box) {
            l.fillStyle = fillStyle();
            l.fillColor = fillColor();
        }
        // The index is taken before the push_back, so it is the new entry's position; the first
        // line recorded gets index 0.
        calls.push_back({Kind::Line, lines.size()});
        lines.push_back(l);
    }
    void drawCircle(double cx, double cy, double radius, SurfaceColor color) override
    {
        calls.push_back({Kind::Circle, circles.size()});
        circles.push_back({cx, cy, radius, drawWidth(), color, fillStyle(), fillColor()});
    }
    void drawText(double x, double y, const QString &text) override
    {
        calls.push_back({Kind::Text, texts.size()});
        texts.push_back({x, y, text, foreColor(), font()});
    }
    double measureTextWidth(const QString &text) const override
    {
        // Measures at 15 twips per pixel even when `m_printer` is set, so screen and printer
        // recordings lay text out alike.
        return SurfaceFonts::screenTextWidth(font(), text, 15);
    }
    double lineHeight() const override { return SurfaceFonts::screenLineHeight(font(), 15); }
    void drawLogo(SurfaceColor color, double x1, double y1, double x2, double y2) override
    {
        calls.push_back({Kind::Logo, logos.size()});
        logos.push_back({color, x1, y1, x2, y2});
    }
    void clear() override { calls.push_back({Kind::Clear, 0}); }

  private:
    double m_width;
    double m_height;
    bool m_printer;
};
