#include "Globals.h"

#include "Surface.h"
#include "VbDate.h"
#include "VbMath.h"

#include <cmath>

namespace Globals
{

namespace
{

// The number a text begins with, blanks anywhere skipped; 0 when it begins
// with no number ("7/" reads 7, "/1" reads 0).
double valueAtStart(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return Vb::leadingNumber(text);
}

// Consumes one or two characters of `rest` as a number not above `limit`:
// two when the number that they begin with fits, else the first alone.
void takeNumber(QString &rest, double limit, int &target)
{
    const int count = valueAtStart(rest.left(2)) > limit ? 1 : 2;
    if (const auto v = Vb::cint(valueAtStart(rest.left(count))))
        target = *v;
    rest = rest.mid(count);
}

void dropSeparator(QString &rest)
{
    if (!rest.isEmpty() && !(rest[0] >= QLatin1Char('0') && rest[0] <= QLatin1Char('9')))
        rest = rest.mid(1);
}

} // namespace

QString getRatingLetter(float score)
{
    if (score <= 3.3f)
        return QStringLiteral("R");
    if (score <= 6.6f)
        return QStringLiteral("Y");
    return QStringLiteral("G");
}

double safeLog10(double x)
{
    if (x <= 0.0)
        x = 0.001;
    // log10 gives the exact powers of ten (3 for 1000, -3 for 0.001) that the quotient misses by an ulp.
    return std::log10(x);
}

void drawGridLines(Surface &surface, float x1, float y1, float x2, float y2, int16_t verticalCount,
                   int16_t horizontalCount, int16_t lineWidth)
{
    surface.setDrawWidth(lineWidth);
    if (verticalCount >= 1) {
        const float dx = (x2 - x1) / static_cast<float>(verticalCount + 1);
        for (int16_t k = 1; k <= verticalCount; ++k) {
            const float x = x1 + static_cast<float>(k) * dx;
            surface.line(x, y1, x, y2);
        }
    }
    if (horizontalCount >= 1) {
        const float dy = (y2 - y1) / static_cast<float>(horizontalCount + 1);
        for (int16_t k = 1; k <= horizontalCount; ++k) {
            const float y = y1 + static_cast<float>(k) * dy;
            surface.line(x1, y, x2, y);
        }
    }
}

int16_t textToInteger(const QString &text)
{
    const auto number = Vb::parseNumber(text);
    return number ? Vb::cint(*number).value_or(0) : 0;
}

double textToCurrency(const QString &text)
{
    // Currency holds four decimals within +-922,337,203,685,477.5807.
    const auto number = Vb::parseNumber(text);
    if (!number || std::fabs(*number) > 922337203685477.5807)
        return 0.0;
    return Vb::round(*number, 4);
}

double textToDouble(const QString &text)
{
    return Vb::parseNumber(text).value_or(0.0);
}

double textToDate(const QString &text)
{
    return Vb::parseDate(text).value_or(Vb::neutralDate());
}

Variant textToCurrencyOrNull(const QString &text)
{
    if (text.isEmpty())
        return Variant::null();
    return textToCurrency(text);
}

QString replaceFirstDot(const QString &text)
{
    QString out = text;
    const qsizetype dot = out.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        out[dot] = QLatin1Char('_');
    return out;
}

QString normalizeDateText(const QString &text)
{
    // Read month first, then day, then year; a step that does not convert
    // leaves its value as it stood.
    QString rest = text;
    int month = 0;
    int day = 0;
    int year = 0;
    double date = 0.0;

    takeNumber(rest, 12, month);
    dropSeparator(rest);
    // Days of the month in a leap year; month 0 is December.
    const auto lastDay = Vb::dateSerial(2000, month + 1, 0);
    const double monthDays = lastDay ? Vb::day(*lastDay) : 31.0;
    takeNumber(rest, monthDays, day);
    dropSeparator(rest);
    if (rest.isEmpty())
        year = Vb::year(Vb::today());
    else if (const auto y = Vb::cint(valueAtStart(rest)))
        year = *y;

    if (const auto d = Vb::dateSerial(year, month, day))
        date = *d;
    // A short year that lands in the future meant the century before.
    if (QString::number(year).size() != 4 && date > Vb::today())
        date = subtractCentury(date);
    return Vb::dateToText(date);
}

QString escapeApostrophes(const QString &text)
{
    QString out = text;
    return out.replace(QLatin1Char('\''), QLatin1Char('%'));
}

QString withoutDirectionControls(const QString &text)
{
    QString out = text;
    out.removeIf([](QChar ch) {
        switch (ch.direction()) {
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            // The marks: left-to-right, right-to-left and Arabic letter.
            return ch == QChar(0x200E) || ch == QChar(0x200F) || ch == QChar(0x061C);
        }
    });
    return out;
}

QString blankControls(const QString &text)
{
    QString out = text;
    for (QChar &ch : out)
        if (ch.category() == QChar::Other_Control)
            ch = QLatin1Char(' ');
    return out;
}

double subtractCentury(double date)
{
    const double time = std::fabs(date - std::trunc(date));
    const double day = Vb::fromQDate(Vb::toQDate(date).addYears(-100));
    return day < 0.0 ? day - time : day + time;
}

} // namespace Globals
