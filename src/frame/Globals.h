#pragma once

#include <QString>
#include <cstdint>

#include "Variant.h"

class Surface;

// Stateless helpers shared across the program; none of them fails or reports.
namespace Globals
{

// "R" up to 3.3, "Y" up to 6.6, "G" above (single-precision comparisons).
QString getRatingLetter(float score);
// log10(x); -3 (the log of 0.001) for x <= 0.
double safeLog10(double x);
// The inner lines of a grid over (x1, y1)-(x2, y2), evenly spaced, in the
// surface's fore colour and the given pen width; the edges are not drawn.
void drawGridLines(Surface &surface, float x1, float y1, float x2, float y2, int16_t verticalCount,
                   int16_t horizontalCount, int16_t lineWidth);

// Texts from the data service: "." decimals and month-first dates whatever the
// machine's locale. What does not convert gives 0, Null or the neutral date.
// Nearest whole number, halves to even; 0 outside -32768..32767.
int16_t textToInteger(const QString &text);
// Four decimals, halves to even.
double textToCurrency(const QString &text);
double textToDouble(const QString &text);
double textToDate(const QString &text);
// Null for the empty text, else as textToCurrency.
Variant textToCurrencyOrNull(const QString &text);
// "BRK.B" gives "BRK_B"; further dots stay.
QString replaceFirstDot(const QString &text);
// A month-first date text as "mm/dd/yyyy", read leniently: "7/4/03" and
// "12252003" are dates; a two-digit year that would lie in the future is taken
// a century earlier; the empty text gives 30 November of last year.
QString normalizeDateText(const QString &text);
// Every apostrophe becomes "%".
QString escapeApostrophes(const QString &text);
// Without the characters that set the direction of the text around them
// (marks, embeddings, overrides, isolates): a name from outside must not
// turn the program's own sentence around it.
QString withoutDirectionControls(const QString &text);
// Every control character (C0, DEL, C1; TAB and line breaks too) as a blank.
QString blankControls(const QString &text);
// The same month and day a hundred years earlier (29 February becomes the 28th).
double subtractCentury(double date);

} // namespace Globals
