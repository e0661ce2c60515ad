#pragma once

#include <QString>
#include <optional>

// Numbers the user types into the windows and reads there: in the user's own
// number rules, as every other program on the desktop shows them.
namespace UserNumber
{

// The number a typed text holds, blanks around it ignored: read by the user's
// locale, else with "." for the decimals (so "12.5" is 12.5 under either rule
// and never 125). None for a text that is no finite number, such as "abc",
// "nan" or "12,5" where "," groups thousands.
std::optional<double> read(const QString &text);

// The value under a display pattern ("#0.00"), with the user's decimal and
// group signs.
QString show(double value, const QString &pattern);

} // namespace UserNumber
