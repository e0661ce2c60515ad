#pragma once

#include <QString>
#include <cstdint>

#include "Variant.h"

class Surface;

// Stateless helpers shared across the program; none of them fails or reports.
namespace Globals {

// "R" up to 3.3, "Y" up to 6.6, "G" above (single-precision comparisons).
QString getRatingLetter(float score);
// log10(x); -3 (the log of 0.001) for x <= 0.
double safeLog10(double x);
void drawGridLines(Surface &surface, float x1, float y1, float x2, float y2, int16_t verticalCount,
                   int16_t horizontalCount, int16_t lineWidth);

int16_t textToInteger(const QString &text);
double textToCurrency(const QString &text);
double textToDouble(const QString &text);
double textToDate(const QString &text);
Variant textToCurrencyOrNull(const QString &text);
QString replaceFirstDot(const QString &text);
QString normalizeDateText(const QString &text);
QString escapeApostrophes(const QString &text);
// The same month and day a hundred years earlier.
double subtractCentury(double date);

} // namespace Globals
