#pragma once

#include <QString>
#include <optional>

// Numbers the user types into the judgment boxes. One rule whatever the
// locale, the one the boxes show numbers in: "." for the decimals, "," only
// between groups of three whole digits. Blanks around the number, one sign
// and a "$" before the digits, and an exponent are allowed, so that every
// shown value ("1,500.0", "-3.0") reads back as itself.
namespace TypedNumber
{

// None for a text that is no number, and for one beyond single precision
// (the judgments keep single-precision values): "", "abc", "12,3", "1e39".
std::optional<double> read(const QString &text);

// The number at the start of the text, the rest passed over: blanks anywhere
// are ignored, then a sign and a "$" (either order), digits with at most one
// "." and an exponent are read up to the first other character ("35%" is 35,
// "12abc" is 12, "1,500" is 1). None without a digit there, and beyond single
// precision.
std::optional<double> leading(const QString &text);

} // namespace TypedNumber
