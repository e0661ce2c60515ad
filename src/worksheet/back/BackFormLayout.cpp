/*
 * Holds the back page's blank form as constant tables: the font classes, every text, five groups
 * of rules and the boxes. Four accessors return views of these tables. The tables sit in an
 * unnamed namespace, so callers reach them only through the spans and the reference the accessors
 * return, and those point into static storage for the life of the program. Every position is a
 * fraction of the drawable rectangle, so a caller multiplies it by the rectangle's width or height
 * and adds the rectangle's corner. At run time nothing is computed beyond an index or a switch.
 */
#include "BackFormLayout.h"

namespace BackFormLayout
{
namespace
{

// Indexed by the BackFont value cast to an integer, so the entries must stay in the enum's
// declaration order. More entries than backFontCount will not compile; fewer would leave the
// trailing entries value-initialised, with a null face. Each entry holds the face, the size factor
// k, bold and italic. For example, title at a font scale of 1.2 gives 9.75 × 1.2 = 11.7, which the
// drawing code truncates to 11 points.
constexpr std::array<BackFontClass, backFontCount> fontClasses{{
    {"Times New Roman", 18.75, true, false}, // number
    {"Times New Roman", 9.75, true, false},  // title
    {"Arial", 8.25, false, false},           // heading
    {"Arial", 6.75, true, false},            // subtitle
    {"Arial", 6.75, false, false},           // label
    {"Arial", 6, false, false},              // tag
    {"Arial Narrow", 9.75, true, false},     // rowletter
    {"Arial Narrow", 8.25, false, false},    // colhead
    {"Arial Narrow", 6.75, false, false},    // smallhead
    {"Arial Narrow", 6.75, true, false},     // notebold
    {"Arial Narrow", 6.75, false, true},     // noteitalic
}};

// Builds a horizontal rule with both ends at height y. The arguments come in the order (y, fromX,
// toX), which differs from BackRule's own field order (x1, y1, x2, y2). For example,
// across(0.0254, 0.0592, 0.9401, 3) yields {0.0592, 0.0254, 0.9401, 0.0254, 3, false}.
constexpr BackRule across(double y, double fromX, double toX, int width, bool dotted = false)
{
    return {fromX, y, toX, y, width, dotted};
}

// Builds a vertical rule at x and always makes it solid, so across is the only way to get a dotted
// rule.
constexpr BackRule down(double x, double fromY, double toY, int width)
{
    return {x, fromY, x, toY, width, false};
}

// The array order is not the drawing order. The page sets each font once and scans this whole
// table for that font's texts, so texts print grouped by font and, within one font, in the order
// listed here. An anchor's y is the top of the text's character cell, so a negative fraction, as
// in the first entry, puts the text slightly above the rectangle's top edge. A right or centre
// alignment shifts x by the full or half measured width, so a right-aligned text such as "Avg.
// High P/E " ends exactly at its x. The texts are decoded as UTF-8, which is why the ÷ signs print
// correctly.
constexpr BackText allTexts[] = {
    // The frame: section numbers, titles and the company line.
    {"2", BackFont::number, 0.0642, -0.0029, Align::left},
    {"Company", BackFont::colhead, 0.3744, 0.0088, Align::left},
    {"EVALUATING MANAGEMENT", BackFont::title, 0.0923, 0.0098, Align::left},
    {"3", BackFont::number, 0.0640, 0.1061, Align::left},
    {"PRICE-EARNINGS HISTORY as an indicator of the future", BackFont::title, 0.0923, 0.1169, Align::left},
    {"4", BackFont::number, 0.0640, 0.3644, Align::left},
    {"EVALUATING RISK and REWARD over the next 5 years", BackFont::title, 0.0922, 0.3762, Align::left},
    {"5", BackFont::number, 0.0642, 0.7898, Align::left},
    {"5-YEAR POTENTIAL", BackFont::title, 0.0923, 0.8006, Align::left},
    // Section 2, management.
    {"LAST 5 ", BackFont::colhead, 0.7558, 0.0324, Align::left},
    {"TREND", BackFont::label, 0.8664, 0.0334, Align::left},
    {"YEAR AVG.", BackFont::colhead, 0.7443, 0.0442, Align::left},
    {"UP", BackFont::label, 0.8447, 0.0462, Align::left},
    {"DOWN", BackFont::label, 0.8943, 0.0462, Align::left},
    {"% Pre-tax Profit on Sales", BackFont::tag, 0.0998, 0.0609, Align::left},
    {"A", BackFont::rowletter, 0.0808, 0.0639, Align::left},
    {"(Net Before Taxes ÷ Sales)", BackFont::tag, 0.0998, 0.0707, Align::left},
    {"% Earned on Equity", BackFont::tag, 0.0998, 0.0874, Align::left},
    {"B", BackFont::rowletter, 0.0808, 0.0894, Align::left},
    {"(E/S ÷ Book Value)", BackFont::tag, 0.0998, 0.0972, Align::left},
    // Section 3, price-earnings history.
    {"This shows how stock prices have fluctuated with earnings and dividends.  It is a building block for translating "
     "earnings into future stock prices.",
     BackFont::noteitalic, 0.0808, 0.1356, Align::left},
    {"PRESENT PRICE", BackFont::colhead, 0.2371, 0.1503, Align::left},
    {"HIGH THIS YEAR", BackFont::colhead, 0.4647, 0.1503, Align::left},
    {"LOW THIS YEAR", BackFont::colhead, 0.7049, 0.1503, Align::left},
    {"A", BackFont::colhead, 0.2206, 0.1670, Align::left},
    {"B", BackFont::colhead, 0.3223, 0.1670, Align::left},
    {"C", BackFont::colhead, 0.4214, 0.1670, Align::left},
    {"D", BackFont::colhead, 0.5193, 0.1670, Align::left},
    {"E", BackFont::colhead, 0.6083, 0.1670, Align::left},
    {"F", BackFont::colhead, 0.7011, 0.1670, Align::left},
    {"G", BackFont::colhead, 0.7901, 0.1670, Align::left},
    {"H", BackFont::colhead, 0.8880, 0.1670, Align::left},
    {"PRICE", BackFont::colhead, 0.2587, 0.1758, Align::left},
    {"Earnings", BackFont::label, 0.4024, 0.1788, Align::left},
    {"Price Earnings Ratio", BackFont::label, 0.5142, 0.1798, Align::left},
    {"Dividend", BackFont::label, 0.6820, 0.1798, Align::left},
    {"Year", BackFont::heading, 0.1049, 0.1807, Align::left},
    {"% Payout", BackFont::label, 0.7685, 0.1827, Align::left},
    {"% High Yield", BackFont::label, 0.8562, 0.1827, Align::left},
    {"Per", BackFont::label, 0.4164, 0.1876, Align::left},
    {"Per", BackFont::label, 0.6960, 0.1886, Align::left},
    {"HIGH", BackFont::smallhead, 0.5092, 0.1916, Align::left},
    {"LOW", BackFont::smallhead, 0.5994, 0.1916, Align::left},
    {"HIGH", BackFont::colhead, 0.2079, 0.1945, Align::left},
    {"LOW", BackFont::colhead, 0.3147, 0.1945, Align::left},
    {"F ÷ C X 100", BackFont::label, 0.7608, 0.1945, Align::left},
    {"F ÷ B X 100", BackFont::label, 0.8575, 0.1945, Align::left},
    {"Share", BackFont::label, 0.4100, 0.1965, Align::left},
    {"Share", BackFont::label, 0.6897, 0.1974, Align::left},
    {"A ÷ C", BackFont::smallhead, 0.5066, 0.1994, Align::left},
    {"B ÷ C", BackFont::smallhead, 0.5969, 0.1994, Align::left},
    {"1", BackFont::heading, 0.0759, 0.2132, Align::left},
    {"2", BackFont::heading, 0.0757, 0.2328, Align::left},
    {"3", BackFont::heading, 0.0757, 0.2525, Align::left},
    {"4", BackFont::heading, 0.0757, 0.2711, Align::left},
    {"5", BackFont::heading, 0.0757, 0.2908, Align::left},
    {"6", BackFont::heading, 0.0759, 0.3094, Align::left},
    {"TOTAL", BackFont::colhead, 0.0960, 0.3094, Align::left},
    {"7", BackFont::heading, 0.0757, 0.3291, Align::left},
    {"AVERAGE", BackFont::colhead, 0.0960, 0.3291, Align::left},
    {"8", BackFont::heading, 0.0757, 0.3487, Align::left},
    {"AVERAGE PRICE EARNINGS RATIO", BackFont::colhead, 0.0960, 0.3487, Align::left},
    {"9", BackFont::heading, 0.4647, 0.3487, Align::left},
    {"CURRENT PRICE EARNINGS RATIO", BackFont::colhead, 0.4825, 0.3487, Align::left},
    // Section 4, risk and reward.
    {"Assuming one recession and one business boom every 5 years, calculations are made of how high and how low the "
     "stock might sell.  The upside-downside ratio is the key to evaluating risk and reward.",
     BackFont::noteitalic, 0.0808, 0.3949, Align::left},
    {"A HIGH PRICE -- NEXT 5 YEARS", BackFont::subtitle, 0.0846, 0.4136, Align::left},
    {"Avg. High P/E ", BackFont::label, 0.1841, 0.4273, Align::right},
    {"X Estimate High Earnings/Share", BackFont::label, 0.3312, 0.4273, Align::left},
    {"= Forecast High Price $", BackFont::label, 0.6503, 0.4273, Align::left},
    {"(3D7 as adj.)", BackFont::tag, 0.2295, 0.4371, Align::left},
    {"(4A1)", BackFont::tag, 0.8956, 0.4371, Align::left},
    {"B LOW PRICE -- NEXT 5 YEARS", BackFont::subtitle, 0.0846, 0.4470, Align::left},
    {"=  $", BackFont::label, 0.6986, 0.4597, Align::left},
    {"(a)  Avg. Low P/E", BackFont::label, 0.1176, 0.4607, Align::left},
    {"X Estimated Low Earnings/Share", BackFont::label, 0.3719, 0.4607, Align::left},
    {"(3E7 as adj.)", BackFont::tag, 0.2898, 0.4700, Align::centre},
    {"(b)  Avg. Low Price of Last 5 Years  =", BackFont::label, 0.1176, 0.4784, Align::left},
    {"(3B7)", BackFont::tag, 0.3909, 0.4892, Align::left},
    {"(c)  Recent Severe Market Low Price =", BackFont::label, 0.1176, 0.5000, Align::left},
    {"=", BackFont::label, 0.3833, 0.5187, Align::left},
    {"=", BackFont::label, 0.5727, 0.5187, Align::left},
    {"Present Divd.", BackFont::label, 0.2943, 0.5206, Align::left},
    {"(d)  Price Dividend Will Support", BackFont::label, 0.1176, 0.5236, Align::left},
    {"(H)", BackFont::label, 0.3566, 0.5305, Align::left},
    {"High Yield", BackFont::label, 0.2943, 0.5334, Align::left},
    {"Selected Estimate Low Price", BackFont::label, 0.1176, 0.5413, Align::left},
    {"=  $", BackFont::label, 0.7481, 0.5422, Align::left},
    {"(4B1)", BackFont::tag, 0.8435, 0.5521, Align::left},
    {"C ZONING", BackFont::subtitle, 0.0846, 0.5599, Align::left},
    {"High Forecast Price Minus", BackFont::label, 0.1952, 0.5717, Align::left},
    {"Low Forecast Price  Equals", BackFont::label, 0.4278, 0.5717, Align::left},
    {"Range.  1/3 of Range = ", BackFont::label, 0.6693, 0.5717, Align::left},
    {"(4A1)", BackFont::tag, 0.1392, 0.5815, Align::left},
    {"(4B1)", BackFont::tag, 0.3681, 0.5815, Align::left},
    {"(C)", BackFont::tag, 0.6274, 0.5815, Align::left},
    {"(4CD)", BackFont::tag, 0.8282, 0.5815, Align::left},
    {"Lower 1/3 =", BackFont::label, 0.1748, 0.6002, Align::left},
    {"to", BackFont::label, 0.4240, 0.6012, Align::left},
    {"(4B1)", BackFont::tag, 0.2498, 0.6022, Align::left},
    {"(Buy)", BackFont::label, 0.6070, 0.6031, Align::left},
    {"(4C2)", BackFont::tag, 0.1456, 0.6041, Align::left},
    {"Middle 1/3 =", BackFont::label, 0.1723, 0.6189, Align::left},
    {"to", BackFont::label, 0.4240, 0.6198, Align::left},
    {"(Maybe)", BackFont::label, 0.6070, 0.6218, Align::left},
    {"(4C3)", BackFont::tag, 0.1456, 0.6228, Align::left},
    {"Upper 1/3 =", BackFont::label, 0.1736, 0.6356, Align::left},
    {"to", BackFont::label, 0.4240, 0.6365, Align::left},
    {"(4A1)", BackFont::tag, 0.5740, 0.6385, Align::left},
    {"(Sell)", BackFont::label, 0.6070, 0.6385, Align::left},
    {"(4C4)", BackFont::tag, 0.1456, 0.6395, Align::left},
    {"Present Market Price of", BackFont::label, 0.0960, 0.6582, Align::left},
    {"is in the", BackFont::label, 0.5435, 0.6582, Align::left},
    {"Range", BackFont::label, 0.8791, 0.6582, Align::left},
    {"(4C5)", BackFont::tag, 0.7329, 0.6670, Align::left},
    {"D UP-SIDE DOWN-SIDE RATIO (Potential Gain vs. Risk of Loss)", BackFont::subtitle, 0.0846, 0.6788, Align::left},
    {"High Price", BackFont::label, 0.1100, 0.6945, Align::left},
    {"Minus Present Price", BackFont::label, 0.2943, 0.6945, Align::left},
    {"(4A1)", BackFont::tag, 0.1685, 0.6965, Align::left},
    {"=", BackFont::label, 0.5269, 0.7092, Align::left},
    {"=", BackFont::label, 0.7164, 0.7092, Align::left},
    {"To 1", BackFont::label, 0.8759, 0.7092, Align::left},
    {"(4B1)", BackFont::tag, 0.3947, 0.7181, Align::left},
    {"Minus Low Price", BackFont::label, 0.3045, 0.7191, Align::left},
    {"Present Price", BackFont::label, 0.1100, 0.7193, Align::left},
    {"(4D)", BackFont::tag, 0.7914, 0.7230, Align::left},
    {"E PRICE TARGET (Note: This shows the potential market price appreciation over the next five years in simple "
     "interest terms.)",
     BackFont::subtitle, 0.0846, 0.7367, Align::left},
    {"High Price", BackFont::label, 0.1100, 0.7534, Align::left},
    {"(4A1)", BackFont::tag, 0.1685, 0.7554, Align::left},
    {"% Appreciation", BackFont::label, 0.8536, 0.7644, Align::left},
    {"= (", BackFont::label, 0.3350, 0.7662, Align::left},
    {")   X 100 =   (", BackFont::label, 0.4659, 0.7662, Align::left},
    {")   - 100  =", BackFont::label, 0.6566, 0.7662, Align::left},
    {"(4E)", BackFont::tag, 0.7799, 0.7760, Align::left},
    {"Present Market Price", BackFont::label, 0.1100, 0.7780, Align::left},
    // Section 5, five-year potential.
    {"This combines price appreciation with dividend yield to get an estimate of total return.  It provides a standard "
     "for comparing income and growth stocks.",
     BackFont::noteitalic, 0.2700, 0.8035, Align::left},
    {"Note: Results are expressed as a simple rate; use the table below to convert to a compound rate.",
     BackFont::notebold, 0.4291, 0.8173, Align::left},
    {"A", BackFont::subtitle, 0.0884, 0.8261, Align::left},
    {"Present Full Year's Dividend $", BackFont::label, 0.0998, 0.8261, Align::left},
    {"=", BackFont::label, 0.3769, 0.8409, Align::left},
    {"X 100 =", BackFont::label, 0.5015, 0.8409, Align::left},
    {"Present Yield or % Returned on Purchase Price", BackFont::label, 0.6414, 0.8409, Align::left},
    {"Present Price of Stock", BackFont::label, 0.1011, 0.8428, Align::left},
    {"$", BackFont::label, 0.2358, 0.8468, Align::left},
    {"(5A)", BackFont::tag, 0.5867, 0.8497, Align::left},
    {"B AVERAGE YIELD OVER NEXT 5 YEARS", BackFont::subtitle, 0.0884, 0.8635, Align::left},
    {"Avg. Earnings Per Share Next 5 Years", BackFont::label, 0.1036, 0.8752, Align::left},
    {"X Avg. % Payout", BackFont::label, 0.4062, 0.8752, Align::left},
    {"(3G7)", BackFont::tag, 0.5053, 0.8792, Align::left},
    {"=", BackFont::label, 0.6388, 0.8792, Align::left},
    {"=", BackFont::label, 0.7736, 0.8821, Align::left},
    {"%", BackFont::label, 0.9070, 0.8821, Align::left},
    {"(5B)", BackFont::tag, 0.8409, 0.8969, Align::left},
    {"Present Price $", BackFont::label, 0.5651, 0.9018, Align::left},
    {"C ESTIMATED AVERAGE ANNUAL RETURN OVER NEXT FIVE YEARS", BackFont::subtitle, 0.0884, 0.9086, Align::left},
    {"(4E)", BackFont::tag, 0.2664, 0.9204, Align::left},
    {"5 Year Appreciation Potential", BackFont::label, 0.1024, 0.9214, Align::left},
    {"5", BackFont::label, 0.2041, 0.9352, Align::left},
    {"%", BackFont::label, 0.4977, 0.9352, Align::left},
    {"Average Yield", BackFont::label, 0.0935, 0.9440, Align::left},
    {"(5B)", BackFont::tag, 0.1710, 0.9460, Align::left},
    {"%", BackFont::label, 0.4977, 0.9528, Align::left},
    {"Average Total Annual Return Over the Next 5 Years", BackFont::label, 0.0935, 0.9578, Align::left},
    {"(5C)", BackFont::tag, 0.3731, 0.9627, Align::left},
    {"%", BackFont::label, 0.4977, 0.9676, Align::left},
    // The foot of the page.
    {"For study only: the figures are estimates, not advice.", BackFont::tag, 0.0884, 0.9882, Align::left},
};

// The first rule is a one-pixel line to the right of the "Company" text. The other four are
// three-pixel rules, one just below each section's title line. The page draws rules in width
// passes, so these heavy rules are drawn last whatever their position in the table.
constexpr BackRule frameRules[] = {
    across(0.0206, 0.4354, 0.8854, 1), across(0.0254, 0.0592, 0.9401, 3), across(0.1331, 0.0592, 0.9401, 3),
    across(0.3922, 0.0592, 0.9401, 3), across(0.8177, 0.0592, 0.9401, 3),
};

// The grid of section 2's table. The horizontal rules at 0.0578, 0.0832 and 0.1086 bound rows A
// and B. The vertical rule at 0.8855 starts lower, at 0.0451, so that it splits only the trend
// column into UP and DOWN. The table's outer edges match managementTable in the header. The cell
// between the verticals 0.7318 and 0.8231 and the horizontals 0.0578 and 0.0832 is the
// five-year-average cell that BackPage writes with its own literals, so moving any of these rules
// means changing those values too.
constexpr BackRule section2Rules[] = {
    across(0.0324, 0.2273, 0.9401, 1), across(0.0451, 0.8231, 0.9401, 1), across(0.0578, 0.0759, 0.9401, 1),
    across(0.0832, 0.0759, 0.9401, 1), across(0.1086, 0.0759, 0.9401, 1), down(0.0757, 0.0578, 0.1086, 1),
    down(0.2269, 0.0324, 0.1086, 1),   down(0.2778, 0.0324, 0.1086, 1),   down(0.3258, 0.0324, 0.1086, 1),
    down(0.3748, 0.0324, 0.1086, 1),   down(0.4243, 0.0324, 0.1086, 1),   down(0.4747, 0.0324, 0.1086, 1),
    down(0.5252, 0.0324, 0.1086, 1),   down(0.5756, 0.0324, 0.1086, 1),   down(0.6261, 0.0324, 0.1086, 1),
    down(0.6765, 0.0324, 0.1086, 1),   down(0.7318, 0.0324, 0.1086, 1),   down(0.8231, 0.0324, 0.1086, 1),
    down(0.8855, 0.0451, 0.1086, 1),   down(0.9401, 0.0324, 0.1086, 1),
};

// The price-earnings table. The short rules at 0.1631 underline the present price and the year's
// high and low. The rules at 0.1921 run under the PRICE and P/E headers, where those headers split
// into HIGH and LOW. From 0.2107 down, a rule about every 0.0192 separates the year rows and then
// the TOTAL, AVERAGE and average-P/E rows. The two short verticals at 0.4580 and 0.4771, between
// 0.3454 and 0.3647, enclose the "9" beside the current price-earnings ratio.
constexpr BackRule section3Rules[] = {
    across(0.1631, 0.3363, 0.4545, 1), across(0.1631, 0.5636, 0.6837, 1), across(0.1631, 0.8038, 0.9240, 1),
    across(0.1921, 0.1720, 0.3763, 1), across(0.1921, 0.4747, 0.6549, 1), across(0.2107, 0.0706, 0.9425, 1),
    across(0.2299, 0.0712, 0.9431, 1), across(0.2492, 0.0712, 0.9431, 1), across(0.2684, 0.0712, 0.9431, 1),
    across(0.2877, 0.0712, 0.9431, 1), across(0.3069, 0.0712, 0.9431, 1), across(0.3262, 0.0712, 0.9431, 1),
    across(0.3454, 0.0712, 0.9431, 1), down(0.0870, 0.2107, 0.3647, 1),   down(0.1720, 0.1661, 0.3462, 1),
    down(0.2753, 0.1921, 0.3462, 1),   down(0.3763, 0.1661, 0.3462, 1),   down(0.4580, 0.3454, 0.3647, 1),
    down(0.4747, 0.1661, 0.3462, 1),   down(0.4771, 0.3454, 0.3647, 1),   down(0.5636, 0.1921, 0.3462, 1),
    down(0.6549, 0.1661, 0.3462, 1),   down(0.7510, 0.1661, 0.3462, 1),   down(0.8399, 0.1661, 0.3462, 1),
};

// Mostly one-pixel underlines where the figures of parts A to E are written. The only two-pixel
// rules, at 0.7100 and 0.7692, are fraction bars. The first sits between "High Price" and "Present
// Price" in part D, the second between "High Price" and "Present Market Price" in part E.
constexpr BackRule section4Rules[] = {
    across(0.4371, 0.1841, 0.3282, 1), across(0.4371, 0.5012, 0.6453, 1), across(0.4371, 0.7798, 0.9287, 1),
    across(0.4705, 0.2225, 0.3570, 1), across(0.4705, 0.5540, 0.6886, 1), across(0.4705, 0.7269, 0.8807, 1),
    across(0.4891, 0.3234, 0.4771, 1), across(0.5132, 0.3234, 0.4771, 1), across(0.5299, 0.4003, 0.5636, 1),
    across(0.5299, 0.5876, 0.7606, 1), across(0.5305, 0.2892, 0.3681, 1), across(0.5522, 0.2802, 0.7414, 1),
    across(0.5522, 0.7703, 0.9336, 1), across(0.5815, 0.5969, 0.6665, 1), across(0.5819, 0.1072, 0.1936, 1),
    across(0.5819, 0.3330, 0.4219, 1), across(0.5819, 0.7991, 0.9287, 1), across(0.6117, 0.2514, 0.4195, 1),
    across(0.6117, 0.4387, 0.6020, 1), across(0.6302, 0.2514, 0.4195, 1), across(0.6302, 0.4387, 0.6020, 1),
    across(0.6469, 0.2514, 0.4195, 1), across(0.6469, 0.4387, 0.6020, 1), across(0.6673, 0.2249, 0.5396, 1),
    across(0.6673, 0.5901, 0.8759, 1), across(0.7063, 0.1697, 0.2946, 1), across(0.7063, 0.4003, 0.5156, 1),
    across(0.7100, 0.1120, 0.5156, 2), across(0.7193, 0.5396, 0.7005, 1), across(0.7193, 0.7366, 0.8735, 1),
    across(0.7286, 0.1817, 0.2994, 1), across(0.7286, 0.3954, 0.5156, 1), across(0.7652, 0.1697, 0.3186, 1),
    across(0.7692, 0.1125, 0.3186, 2), across(0.7750, 0.7222, 0.8519, 1), across(0.7768, 0.3498, 0.4580, 1),
    across(0.7768, 0.5420, 0.6501, 1), across(0.7878, 0.2225, 0.3186, 1),
};

// The two-pixel rules are fraction bars. They sit under the dividend over the present price
// (0.8403), under the payout figure over "Present Price $" (0.8919), and under the appreciation
// potential over the 5 (0.9346). The rule at 0.9532 is the only dotted rule of all five groups.
constexpr BackRule section5Rules[] = {
    across(0.8370, 0.2658, 0.3666, 1), across(0.8403, 0.1024, 0.3666, 2),       across(0.8492, 0.3907, 0.4915, 1),
    across(0.8492, 0.5540, 0.6405, 1), across(0.8585, 0.2465, 0.3666, 1),       across(0.8864, 0.3090, 0.3979, 1),
    across(0.8901, 0.5059, 0.6308, 1), across(0.8919, 0.6549, 0.7606, 2),       across(0.8957, 0.7894, 0.9047, 1),
    across(0.9124, 0.6549, 0.7606, 1), across(0.9312, 0.2613, 0.3886, 1),       across(0.9346, 0.1000, 0.3882, 2),
    across(0.9451, 0.4195, 0.4940, 1), across(0.9532, 0.1936, 0.3808, 1, true), across(0.9625, 0.4195, 0.4940, 1),
    across(0.9773, 0.4195, 0.4940, 1), across(0.9810, 0.4195, 0.4940, 1),
};

// The first box outlines the whole price-earnings table. The other four are hatched and cover the
// TOTAL and AVERAGE rows (0.3069 to 0.3454) of columns A, C, F and H. Those columns lie between
// the verticals 0.1720–0.2753, 0.3763–0.4747, 0.6549–0.7510, and 0.8399 to the table's right edge.
// The totals and averages that BackPageFigures computes are low price, high P/E, low P/E and
// payout, which fill the remaining columns B, D, E and G.
constexpr BackBox allBoxes[] = {
    {0.0706, 0.1660, 0.9439, 0.3647, false}, {0.1720, 0.3069, 0.2753, 0.3454, true},
    {0.3763, 0.3069, 0.4747, 0.3454, true},  {0.6549, 0.3069, 0.7510, 0.3454, true},
    {0.8399, 0.3069, 0.9439, 0.3454, true},
};

} // namespace

// The cast is used directly as an index with no range check, so font must be one of BackFont's
// enumerators.
const BackFontClass &fontClass(BackFont font)
{
    return fontClasses[static_cast<std::size_t>(font)];
}

// Returns a view of the whole text table; the array converts to a span of its full length.
std::span<const BackText> texts()
{
    return allTexts;
}

// The switch covers every RuleGroup enumerator. The empty span after it is reached only for a
// value outside them, and such a group draws nothing.
std::span<const BackRule> rules(RuleGroup group)
{
    switch (group) {
    case RuleGroup::frame:
        return frameRules;
    case RuleGroup::section2:
        return section2Rules;
    case RuleGroup::section3:
        return section3Rules;
    case RuleGroup::section4:
        return section4Rules;
    case RuleGroup::section5:
        return section5Rules;
    }
    return {};
}

// Returns hatched and outlined boxes together; drawBoxes picks one kind per call by the hatched
// flag.
std::span<const BackBox> boxes()
{
    return allBoxes;
}

} // namespace BackFormLayout
