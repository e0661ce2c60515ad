#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

// The numeric rules the stored studies were computed with. Round is half to
// even; the explicit Int(x * 10 + 0.5) / 10 forms of the calculations use
// intFloor and so round half up.
namespace Vb
{

// Round half to even at `digits` decimals (VB's Round), decided on the value's
// decimal form: 2.675 is taken as written and gives 2.68.
double round(double x, int digits = 0);
float roundSingle(float x, int digits = 0);
// Largest integer not above x (VB's Int).
double intFloor(double x);
// Integer conversions, half to even, nullopt when out of range or not finite.
std::optional<int16_t> cint(double x);
std::optional<int32_t> clng(double x);
float csng(double x);
bool isFinite(double x);

// A number from outside (network, files, settings): "." decimals whatever the
// locale, surrounding blanks allowed, an optional sign and exponent; grouping
// commas are accepted between digits. nullopt for anything else.
std::optional<double> parseNumber(const QString &text);
// The leading decimal number of a text ("4.75%" gives 4.75), 0 when there is none.
double leadingNumber(const QString &text);

enum class Half { Even, AwayFromZero };
// The digits of round(|x| * 10^decimals), taken from |x| written with
// `significant` significant digits ("0" for zero). Rounding on that decimal form
// rather than on the binary value is what makes 1.25 and 2.675 behave as written.
std::string roundedDigits(double x, int decimals, int significant, Half half);

// Text of a number as the program writes it into files: up to 15 significant
// digits (7 for single precision), "." decimals, no exponent for ordinary sizes.
QString numberToText(double x);
QString singleToText(float x);

} // namespace Vb
