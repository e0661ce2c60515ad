#pragma once

#include <QString>
#include <optional>

class QDate;

// Numbers the user types into the windows and reads in their boxes and
// lists: one rule whatever the machine's locale, the one the pages, the
// worksheet and the stored files write: "." for the decimals, "," only
// between groups of three whole digits, dates month first. A study then
// reads, and is typed, the same on every machine.
namespace UserNumber
{

// The number a typed text holds. Blanks around it, one sign and a "$" before
// the digits, and an exponent are allowed, so that every shown value
// ("1,500.0", "-3.0", "$77.90") reads back as itself. None for a text that is
// no number, and for one beyond single precision (the study keeps
// single-precision values): "", "abc", "12,3", "1e39".
std::optional<double> read(const QString &text);

// The number at the start of the text, the rest passed over: blanks anywhere
// are ignored, then the number of read's form that stands there is read
// ("35%" is 35, "12abc" is 12, "$-12" is -12, "1,500" is 1500, "1,50" is 1):
// a text that read takes gives the same number here. None without a digit
// there, and beyond single precision.
std::optional<double> leading(const QString &text);

// The value under a display pattern ("#0.00"), in the form read takes.
QString show(double value, const QString &pattern);

// A date as the lists show it, month first ("12/15/26").
QString showDate(const QDate &date);

} // namespace UserNumber
