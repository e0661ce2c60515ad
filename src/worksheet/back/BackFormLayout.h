#pragma once

#include <array>
#include <span>

// The blank back page of the worksheet as data: every text, rule and box at
// page fractions (fx, fy) of the drawable rectangle, fy running downwards.
namespace BackFormLayout
{

// In the order the page draws its texts.
enum class BackFont {
    number,
    title,
    heading,
    subtitle,
    label,
    tag,
    rowletter,
    colhead,
    smallhead,
    notebold,
    noteitalic
};
inline constexpr int backFontCount = 11;

struct BackFontClass {
    const char *face;
    // Points are Int(k * font scale).
    double k;
    bool bold;
    bool italic;
};

enum class Align { left, right, centre };

struct BackText {
    // UTF-8; blanks are part of the text.
    const char *text;
    BackFont font;
    // The anchor: top of the character cell; left end, right end or centre.
    double x, y;
    Align align;
};

struct BackRule {
    double x1, y1, x2, y2;
    // Pen width in device pixels.
    int width;
    bool dotted;
};

struct BackBox {
    double left, top, right, bottom;
    // Black downward hatching; otherwise an outline.
    bool hatched;
};

const BackFontClass &fontClass(BackFont font);
// Every text of the page, the foot notice included.
std::span<const BackText> texts();
// The frame (company rule and section rules), then sections 2 to 5, each top
// to bottom.
enum class RuleGroup { frame, section2, section3, section4, section5 };
inline constexpr int ruleGroupCount = 5;
std::span<const BackRule> rules(RuleGroup group);
std::span<const BackBox> boxes();

// Section 2's table (highlight region 2) and the lower right of section 5
// (region 10), as (x1, y1, x2, y2).
inline constexpr std::array<double, 4> managementTable{0.0757, 0.0324, 0.9401, 0.1086};
inline constexpr std::array<double, 4> rewardBlock{0.5100, 0.8950, 0.9401, 0.9810};

} // namespace BackFormLayout
