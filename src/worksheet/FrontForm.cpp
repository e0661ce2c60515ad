#include "FrontForm.h"

#include <array>

namespace FrontForm
{

namespace
{

constexpr Font heading{"Arial", 9, true, false};
constexpr Font label{"Arial", 8.25, false, false};
constexpr Font unit{"Courier New", 8.25, false, false};
constexpr Font caption{"Arial", 6.75, false, false};
constexpr Font narrow{"Arial Narrow", 8.25, false, false};
constexpr Font title{"Times New Roman", 31, true, true};
constexpr Font section{"Times New Roman", 18, true, false};
constexpr Font tagLine{"Times New Roman", 12.75, true, false};
constexpr Font header{"Times New Roman", 9, false, false};

constexpr std::array<Stroke, 30> strokeTable{{
    {Stroke::Rule, 0.880985, 0.020085, 0.950752, 0.020085}, // underline after "Date"
    {Stroke::Rule, 0.569, 0.020085, 0.831737, 0.020085},    // underline after "Company"
    {Stroke::Rule, 0.585, 0.046512, 0.749658, 0.046512},    // underline after "Prepared by"
    {Stroke::Rule, 0.88, 0.046512, 0.950752, 0.046512},     // underline after "Data taken from"
    {Stroke::Rule, 0.6, 0.073996, 0.699042, 0.073996},      // underline after "Where traded"
    {Stroke::Rule, 0.857, 0.073996, 0.950752, 0.073996},    // underline after "Major product/service"
    {Stroke::Rule, 0.857, 0.095, 0.950752, 0.095},          // underline after "Reference"
    {Stroke::Rule, 0.261286, 0.993657, 0.368037, 0.993657}, // figure line of caption (2)
    {Stroke::Rule, 0.216142, 0.976744, 0.368037, 0.976744}, // figure line of caption (1)
    {Stroke::Rule, 0.665034, 0.976744, 0.799145, 0.976744}, // figure line of caption (3)
    {Stroke::Rule, 0.711546, 0.993657, 0.799145, 0.993657}, // figure line of caption (4)
    {Stroke::Rule, 0.670315, 0.140592, 0.670315, 0.163848}, // capitalization, bottom row, column line
    {Stroke::Rule, 0.339261, 0.349894, 0.424077, 0.349894}, // quarterly table, earnings, third row
    {Stroke::Rule, 0.340629, 0.290698, 0.425445, 0.290698}, // quarterly table, earnings, first row
    {Stroke::Rule, 0.340629, 0.320296, 0.425445, 0.320296}, // quarterly table, earnings, second row
    {Stroke::Rule, 0.23119, 0.349894, 0.316005, 0.349894},  // quarterly table, sales, third row
    {Stroke::Rule, 0.232558, 0.290698, 0.317373, 0.290698}, // quarterly table, sales, first row
    {Stroke::Rule, 0.232558, 0.320296, 0.317373, 0.320296}, // quarterly table, sales, second row
    {Stroke::Rule, 0.760602, 0.140592, 0.760602, 0.163848}, // capitalization, bottom row, column line
    {Stroke::Rule, 0.808481, 0.140592, 0.808481, 0.163848}, // capitalization, bottom row, column line
    {Stroke::Rule, 0.904248, 0.163848, 0.904248, 0.140592}, // capitalization, bottom row, drawn upwards
    {Stroke::Rule, 0.771546, 0.100423, 0.771546, 0.140521}, // capitalization, upper rows, column line
    {Stroke::Rule, 0.861833, 0.100423, 0.861833, 0.140521}, // capitalization, upper rows, column line
    {Stroke::Rule, 0.496671, 0.140521, 0.953488, 0.140521}, // capitalization, above the bottom row
    {Stroke::Rule, 0.49658, 0.11945, 0.953488, 0.11945},    // capitalization, under the first row
    {Stroke::Rule, 0.19699, 0, 0.19699, 0.171247},          // header, divider between logo and title
    // The quarterly table's right edge (0.4435) lies just outside the white
    // fill (0.443229), so its outline stays whole.
    {Stroke::Box, 0.069767, 0.200846, 0.4435, 0.3955},
    {Stroke::Box, chartLeft, chartTop, chartRight, chartBottom},
    {Stroke::Box, 0.49658, 0.100423, 0.953488, 0.163848}, // capitalization box
    {Stroke::Box, 0.0300958, 0, 0.9658, 0.171247},        // header box
}};

constexpr std::array<Text, 40> textTable{{
    {"VISUAL ANALYSIS of Sales, Earnings and Price", heading, false, 0.067031, 0.180761, false, false},
    {"%", label, false, 0.372141, 0.983087, false, false},
    {"%", label, false, 0.372141, 0.966173, false, false},
    {"%", label, false, 0.807353, 0.983087, false, false},
    {"%", label, false, 0.807353, 0.966173, false, false},
    {"Percentage Change", label, false, 0.083447, 0.337209, false, false},
    {"Year Ago Quarter", label, false, 0.084815, 0.307611, false, false},
    {"Latest Quarter", label, false, 0.088919, 0.276956, false, false},
    {"% Institution", label, false, 0.864, 0.102537, false, false},
    {"% Insiders", label, false, 0.783858, 0.102537, false, false},
    {"Debt", label, false, 0.50342, 0.1428, false, true},
    {"($M)", unit, true, 0, 0, true, false},
    {"Preferred", label, false, 0.50342, 0.102537, false, true},
    {"($M)", unit, true, 0, 0, true, false},
    {"Common", label, false, 0.50342, 0.121564, false, true},
    {"(M Shares)", unit, true, 0, 0, true, false},
    {"(3) Historical Earnings Per Share Growth", caption, false, 0.432476, 0.968287, false, false},
    {"(4) Estimated Future Earnings Per Share Growth", caption, false, 0.432476, 0.985201, false, false},
    {"(2) Estimated Future Sales Growth", caption, false, 0.057455, 0.985201, false, false},
    {"(1) Historical Sales Growth", caption, false, 0.057455, 0.968287, false, false},
    {"SALES", narrow, false, 0.259918, 0.245243, false, false},
    {" ($M)", unit, true, 0.255, 0.257, false, false},
    {" ($)", unit, true, 0.37, 0.257, false, false},
    {"PER SHARE", narrow, false, 0.352941, 0.2463, false, false},
    {"EARNINGS", narrow, false, 0.351573, 0.232558, false, false},
    {"RECENT QUARTERLY FIGURES", narrow, false, 0.158687, 0.213531, false, false},
    {"% Potential Dil.", narrow, false, 0.815, 0.1428, false, false},
    {"% to Tot.Cap.", narrow, false, 0.675, 0.1428, false, false},
    {"CAPITALIZATION --- Outstanding Amounts", narrow, false, 0.497948, 0.084567, false, false},
    {"", title, false, titleX, titleY, false, false},
    {"1", section, false, 0.032832, 0.172304, false, false},
    {"good investment judgment", tagLine, false, 0.207934, 0.147991, false, false},
    {"The most widely used aid to", tagLine, false, 0.206566, 0.123679, false, false},
    {"Reference", header, false, 0.785, 0.084567, false, false},
    {"Major product/service", header, false, 0.704514, 0.061311, false, false},
    {"Date", header, false, 0.842681, 0.00731, false, false},
    {"Data taken from", header, false, 0.757866, 0.033827, false, false},
    {"Where traded", header, false, 0.502052, 0.061311, false, false},
    {"Prepared by", header, false, 0.499316, 0.033827, false, false},
    {"Company", header, false, 0.500684, 0.0074, false, false},
}};

} // namespace

std::span<const Stroke> strokes()
{
    return strokeTable;
}

std::span<const Text> texts()
{
    return textTable;
}

} // namespace FrontForm
