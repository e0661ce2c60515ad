/*
 * Renders numbers and dates as text under display patterns. formatNumber picks a pattern section
 * by sign and zero and hands the absolute value to formatSection, which reads the section's digit
 * places, asks roundedDigits for the value scaled to the shown decimals as a digit string, and
 * lays those digits back into the section. formatDate splits a day count into date and time of day
 * and replaces tokens left to right.
 */
#include "Format.h"

#include "VbDate.h"
#include "VbMath.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace Vb
{

namespace
{

bool isDigitPlace(QChar c)
{
    return c == QLatin1Char('#') || c == QLatin1Char('0');
}

bool hasDigitPlace(const QString &section)
{
    return std::any_of(section.begin(), section.end(), isDigitPlace);
}

// Puts a comma wherever a multiple of three digits remains to the right: "1234567" gives
// "1,234,567".
QString grouped(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// |value| under one section that has digit places; `allZero` tells whether
// every digit shown is 0, which decides the minus sign.
QString formatSection(double absValue, const QString &section, int significant, bool &allZero)
{
    const qsizetype point = section.indexOf(QLatin1Char('.'));
    qsizetype firstPlace = -1;
    qsizetype lastPlace = -1;
    for (qsizetype i = 0; i < section.size(); ++i) {
        if (isDigitPlace(section[i])) {
            if (firstPlace < 0)
                firstPlace = i;
            lastPlace = i;
        }
    }
    const qsizetype wholeEnd = point >= 0 ? point : lastPlace + 1;

    QString prefix;
    int wholeMin = 0;
    bool forced = false;
    bool grouping = false;
    // Every digit place from the first "0" onward is forced, so "#0#" shows at least two whole
    // digits; any other character before the point, even one between places, joins the prefix
    // ahead of the number.
    for (qsizetype i = 0; i < wholeEnd; ++i) {
        const QChar c = section[i];
        if (isDigitPlace(c)) {
            forced = forced || c == QLatin1Char('0');
            if (forced)
                ++wholeMin;
        } else if (c == QLatin1Char(',')) {
            grouping = grouping || (firstPlace >= 0 && i > firstPlace);
        } else {
            prefix += c;
        }
    }
    int decimals = 0;
    int decimalMin = 0;
    // decimalMin is the position of the last "0" after the point, so "0.0#" keeps one decimal and
    // may show two.
    if (point >= 0) {
        for (qsizetype i = point + 1; i < section.size(); ++i) {
            if (isDigitPlace(section[i])) {
                ++decimals;
                if (section[i] == QLatin1Char('0'))
                    decimalMin = decimals;
            }
        }
    }

    const bool percent = section.contains(QLatin1Char('%'));
    // digits is the value times 10 to the power of decimals (plus 2 for a percent) as a whole
    // number; under "0.0%" 0.125 gives "125", read as whole "12" and fraction "5", so "12.5%".
    const QString digits =
        QString::fromStdString(roundedDigits(absValue, decimals + (percent ? 2 : 0), significant, Half::AwayFromZero));
    allZero = digits == QLatin1String("0");
    QString whole;
    QString fraction;
    if (digits.size() > decimals) {
        whole = digits.left(digits.size() - decimals);
        fraction = digits.right(decimals);
    } else {
        fraction = QString(decimals - digits.size(), QLatin1Char('0')) + digits;
    }
    // A zero whole part is dropped, so "#.##" shows 0.5 as ".5"; a "0" place brings it back
    // through wholeMin, giving "0.5" under "0.##".
    if (whole == QLatin1String("0"))
        whole.clear();
    if (whole.size() < wholeMin)
        whole.prepend(QString(wholeMin - whole.size(), QLatin1Char('0')));
    if (grouping)
        whole = grouped(whole);
    // Trailing zeros beyond the forced decimals go; 1234.5 under "#,##0.00" keeps "50" and reads
    // "1,234.50".
    while (fraction.size() > decimalMin && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString out = prefix + whole;
    if (point >= 0) {
        out += QLatin1Char('.');
        qsizetype next = 0;
        for (qsizetype i = point + 1; i < section.size(); ++i) {
            const QChar c = section[i];
            if (isDigitPlace(c)) {
                // Digit places past the trimmed fraction print nothing, while other characters
                // after the point, such as "%", still print.
                if (next < fraction.size())
                    out += fraction[next];
                ++next;
            } else if (c != QLatin1Char(',')) {
                out += c;
            }
        }
    } else {
        for (qsizetype i = lastPlace + 1; i < section.size(); ++i)
            if (section[i] != QLatin1Char(','))
                out += section[i];
    }
    return out;
}

QString formatNumber(double value, const QString &pattern, int significant)
{
    if (!std::isfinite(value))
        return QStringLiteral("NMF");
    const QStringList sections = pattern.split(QLatin1Char(';'));
    QString section = sections[0];
    bool minus = value < 0.0;
    // Only a non-empty second or third section takes over; under "0;;" a negative value goes
    // through the first section with its minus.
    if (value < 0.0 && sections.size() >= 2 && !sections[1].isEmpty()) {
        section = sections[1];
        minus = false;
    } else if (value == 0.0 && sections.size() >= 3 && !sections[2].isEmpty()) {
        section = sections[2];
    }
    if (!hasDigitPlace(section))
        return section;
    bool allZero = false;
    const QString text = formatSection(std::fabs(value), section, significant, allZero);
    // -0.04 under "0.0" rounds to the digits "0", so it reads "0.0" without a minus.
    return minus && !allZero ? QLatin1Char('-') + text : text;
}

} // namespace

QString format(double value, const QString &pattern)
{
    if (pattern.isEmpty())
        return numberToText(value);
    // 15 significant digits for a double, 7 for a float below, so halves round on each type's own
    // decimal form.
    return formatNumber(value, pattern, 15);
}

QString format(float value, const QString &pattern)
{
    if (pattern.isEmpty())
        return singleToText(value);
    return formatNumber(static_cast<double>(value), pattern, 7);
}

QString format(const Variant &value, const QString &pattern)
{
    switch (value.kind()) {
    case Variant::Kind::Number:
    case Variant::Kind::Date:
        // A date goes through the number formatter by its day count, not through formatDate.
        return format(value.toDouble(), pattern);
    case Variant::Kind::Text: {
        const QString text = value.toText();
        const auto number = parseNumber(text);
        return number ? format(*number, pattern) : text;
    }
    default:
        return QString();
    }
}

QString formatDate(double days, const QString &pattern)
{
    QString p = pattern;
    if (p.compare(QLatin1String("Medium Time"), Qt::CaseInsensitive) == 0)
        p = QStringLiteral("hh:nn AMPM");
    if (!std::isfinite(days))
        return QString();

    QDate date = toQDate(days);
    // The time of day is the fraction's absolute size, so -1.25 days still reads 06:00:00.
    long long seconds = std::llround(std::fabs(days - std::trunc(days)) * 86400.0);
    // Rounding to the second can reach 86400, as 0.9999999 days does; that becomes 00:00:00 of the
    // next day.
    if (seconds >= 86400) {
        seconds -= 86400;
        date = date.addDays(1);
    }
    const int hour = static_cast<int>(seconds / 3600);
    const int minute = static_cast<int>(seconds / 60 % 60);
    const int second = static_cast<int>(seconds % 60);
    const bool twelveHour = p.contains(QLatin1String("ampm"), Qt::CaseInsensitive);

    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    auto at = [&p](qsizetype i, const char *token) {
        return p.mid(i, qsizetype(qstrlen(token))).compare(QLatin1String(token), Qt::CaseInsensitive) == 0;
    };
    const int shownHour = twelveHour ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    QString out;
    bool afterHour = false;
    for (qsizetype i = 0; i < p.size();) {
        // Longer tokens are tried first: "yyyy" before "yy", and "ampm" is taken at its "a" before
        // its "mm" could be read as a month.
        if (at(i, "ampm")) {
            out += hour < 12 ? QLatin1String("AM") : QLatin1String("PM");
            i += 4;
        } else if (at(i, "yyyy")) {
            out += QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
            i += 4;
        } else if (at(i, "yy")) {
            out += two(date.year() % 100);
            i += 2;
        } else if (at(i, "mm") || at(i, "m")) {
            const int len = at(i, "mm") ? 2 : 1;
            // In "mm/dd/yy hh:mm" the first "mm" is the month and the second, right after "hh",
            // the minutes; m, d and s tokens clear the flag again.
            const int v = afterHour ? minute : date.month();
            out += len == 2 ? two(v) : QString::number(v);
            afterHour = false;
            i += len;
        } else if (at(i, "nn") || at(i, "n")) {
            const int len = at(i, "nn") ? 2 : 1;
            out += len == 2 ? two(minute) : QString::number(minute);
            i += len;
        } else if (at(i, "dd") || at(i, "d")) {
            const int len = at(i, "dd") ? 2 : 1;
            out += len == 2 ? two(date.day()) : QString::number(date.day());
            afterHour = false;
            i += len;
        } else if (at(i, "hh") || at(i, "h")) {
            const int len = at(i, "hh") ? 2 : 1;
            out += len == 2 ? two(shownHour) : QString::number(shownHour);
            afterHour = true;
            i += len;
        } else if (at(i, "ss") || at(i, "s")) {
            const int len = at(i, "ss") ? 2 : 1;
            out += len == 2 ? two(second) : QString::number(second);
            afterHour = false;
            i += len;
        } else {
            out += p[i];
            ++i;
        }
    }
    return out;
}

} // namespace Vb
