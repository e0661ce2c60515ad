/*
 * Reads and writes numbers in one fixed form. read matches the whole trimmed text against a
 * pattern and rebuilds it as a plain C-locale number. leading cuts the longest number-shaped
 * prefix and hands it to read. show uses a display pattern, and showDate writes US English short
 * dates, month first.
 */
#include "UserNumber.h"

#include "Format.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <cfloat>
#include <cmath>

namespace UserNumber
{

std::optional<double> read(const QString &text)
{
    // sign and "$" in either order, grouped or plain whole digits, decimals, exponent
    static const QRegularExpression number(QStringLiteral("^(?:([+-]?)\\$?|\\$([+-]))"
                                                          "(\\d{1,3}(?:,\\d{3})+|\\d*)"
                                                          "(?:\\.(\\d*))?"
                                                          "([eE][+-]?\\d+)?$"));
    const QRegularExpressionMatch m = number.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Group commas are dropped only after the pattern has checked that they split exact groups of
    // three, so "12,3" never gets this far.
    const QString whole = m.captured(3).remove(QLatin1Char(','));
    const QString decimals = m.captured(4);
    if (whole.isEmpty() && decimals.isEmpty())
        return std::nullopt;
    // Only one of the two sign captures can be filled, so joining them gives at most one sign. A
    // missing whole part becomes 0, and the trailing 0 fills an empty decimal part: ".5" becomes
    // "0.50", "-3." becomes "-3.0" and "7e2" becomes "7.0e2".
    const QString plain = m.captured(1) + m.captured(2) + (whole.isEmpty() ? QStringLiteral("0") : whole) +
                          QLatin1Char('.') + decimals + QLatin1Char('0') + m.captured(5);
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > FLT_MAX)
        return std::nullopt;
    return value;
}

std::optional<double> leading(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    // The number read takes, as far as it goes: a "$" before the sign is
    // tried first, since the other order would stop at the "$" alone.
    static const QRegularExpression number(QStringLiteral("^(?:\\$[+-]|[+-]?\\$?)"
                                                          "(?:\\d{1,3}(?:,\\d{3})+(?!\\d)|\\d*)"
                                                          "(?:\\.\\d*)?"
                                                          "(?:[eE][+-]?\\d+)?"));
    return read(number.match(plain).captured(0));
}

QString show(double value, const QString &pattern)
{
    return Vb::format(value, pattern);
}

QString showDate(const QDate &date)
{
    static const QLocale monthFirst(QLocale::English, QLocale::UnitedStates);
    return monthFirst.toString(date, QLocale::ShortFormat);
}

} // namespace UserNumber
