#pragma once

#include <span>

// The blank front page as data: every rule, box and label of the Corvalis
// front form at its fraction of the drawable page, in drawing order. The
// drawing (clsQNSW::DrawCVLFront) walks these tables; nothing here depends on
// a company.
namespace FrontForm
{

struct Stroke {
    enum Kind { Rule, Box };
    Kind kind;
    double x1, y1, x2, y2;
};

// A font as the form sets it; its size is Int(factor * FontScale) points.
struct Font {
    const char *name;
    double factor;
    bool bold;
    bool italic;
};

struct Text {
    const char *text;
    Font font;
    // The unit texts are black; every other text takes the form colour.
    bool black;
    double x, y;
    // Printed on the line of the text before, right behind it.
    bool follows;
    // The next text follows this one on its line.
    bool continued;
};

// The white box that hides the chart grid under the quarterly table.
inline constexpr Stroke whiteFill{Stroke::Box, 0.069767, 0.200846, 0.443229, 0.3955};
// The chart frame, also the plot area of the log chart and highlight region 0.
inline constexpr double chartLeft = 0.069767, chartTop = 0.200846, chartRight = 0.941176, chartBottom = 0.945032;
// How far the horizontal grid lines reach left of the chart, in page widths.
inline constexpr double gridExtension = 0.0300958;

// The 26 rules, then the 4 boxes.
std::span<const Stroke> strokes();
// Index into strokes() of the chart frame; region 0 is stored right after it.
inline constexpr int chartFrameStroke = 27;

// The 40 texts in printing order; the title block (text 30) stands at
// titleIndex with an empty text and is printed by its own rule below.
std::span<const Text> texts();
inline constexpr int titleIndex = 29;
// The logo is painted after this many texts (after text 20).
inline constexpr int logoAfter = 20;
inline constexpr double logoX1 = 0.042408, logoY1 = 0.0433404, logoX2 = 0.188782, logoY2 = 0.127907;

// The title block: the form's name on the third of its line positions, then
// the registered sign, smaller and lowered by a quarter of the title's line.
inline constexpr const char *titleName = "Corvalis";
inline constexpr double titleX = 0.21067, titleY = 0.070824;
inline constexpr double registeredFactor = 16;

} // namespace FrontForm
