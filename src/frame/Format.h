#pragma once

#include "Variant.h"

#include <QString>
#include <concepts>

// The display patterns of the pages and the worksheet, always with "." for the
// decimals and "," for grouping whatever the locale.
//
// A pattern holds up to three sections split by ";": the first for positive
// values and zero, the second for negative values (shown without their minus
// sign), the third for zero. A missing or empty section falls back to the first,
// and a negative value shown through the first section gets a leading "-",
// unless every digit shown is 0. A section without "#" or "0" is a literal text:
// "###,##0.0;NMF" shows any negative value as NMF.
//
// In a section: "0" is a digit always shown, "#" a digit shown only when
// significant, "," among the whole digits turns on grouping by thousands, the
// first "." is the decimal point (kept even when no decimal follows: 95 under
// "#0." is "95."), "%" multiplies by 100 and stands where it is written; every
// other character is shown as it is, before or after the digits. Halves round
// away from zero on the value's decimal form, so 1.25 under "0.0" is "1.3".
// A value that is not finite reads "NMF".
namespace Vb
{

QString format(double value, const QString &pattern);
// A single-precision value is taken at its own precision (7 digits), so 1.15f
// under "0.0" is "1.2" as written, not "1.1" from its binary value.
QString format(float value, const QString &pattern);
template <std::integral T> QString format(T value, const QString &pattern)
{
    return format(static_cast<double>(value), pattern);
}
// Empty and Null give the empty text, a text that reads as a number is
// formatted, any other text ("NMF") is shown unchanged.
QString format(const Variant &value, const QString &pattern);

// Dates (days since 30 Dec 1899) under "mm/dd/yy", "mm/dd/yyyy" and the like:
// yyyy, yy, mm, m, dd, d for the date, hh, h for the hour, nn, n (or mm right
// after an hour) for the minutes, ss, s for the seconds, AMPM for a 12-hour
// clock with AM or PM. "Medium Time" is "hh:nn AMPM" (03:07 PM). Letter case of
// the tokens does not count; other characters are shown as they are.
QString formatDate(double days, const QString &pattern);

} // namespace Vb
