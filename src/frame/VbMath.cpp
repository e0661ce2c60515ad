/*
 * Implements the numeric rules: rounding decided on a number's decimal digits rather than on its
 * binary value, range-checked integer conversions that round half to even, number parsing that
 * ignores the locale, and compact number text. round passes the value to roundedDigits and reads
 * the digits back with a decimal exponent. parseNumber and the text writers go through charconv,
 * so the C locale never changes the decimal point.
 */
#include "VbMath.h"

#include <QRegularExpression>
#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Vb
{

namespace
{

double nearbyEven(double y)
{
    // std::rint honours the rounding mode; make sure it is the default one.
    const int old = std::fegetround();
    if (old != FE_TONEAREST)
        std::fesetround(FE_TONEAREST);
    const double r = std::rint(y);
    if (old != FE_TONEAREST)
        std::fesetround(old);
    return r;
}

} // namespace

bool isFinite(double x)
{
    return std::isfinite(x);
}

double round(double x, int digits)
{
    if (!std::isfinite(x))
        return x;
    digits = std::max(digits, 0);
    // Beyond 2^52 a double holds no fraction left to round.
    if (std::fabs(x) * std::pow(10.0, digits) >= 4503599627370496.0)
        return x;
    // Example: round(2.675, 2) gets "268" from roundedDigits, and "268e-2" reads back as 2.68.
    const std::string d = roundedDigits(x, digits, 15, Half::Even) + "e-" + std::to_string(digits);
    double r = 0.0;
    std::from_chars(d.data(), d.data() + d.size(), r);
    // The digits are those of |x|, so the sign is put back, but a zero result stays +0:
    // round(-0.4) is 0, not -0.
    return (std::signbit(x) && r != 0.0) ? -r : r;
}

std::string roundedDigits(double x, int decimals, int significant, Half half)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific,
                                   std::clamp(significant, 1, 17) - 1);
    // buf holds d.ddd...e±xx
    std::string mantissa;
    const char *p = buf;
    for (; p < res.ptr && *p != 'e'; ++p)
        if (*p != '.')
            mantissa += *p;
    int exponent = 0;
    // The exponent's text follows the 'e'; a leading '+' is skipped because from_chars accepts
    // only '-'.
    std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
    if (mantissa.find_first_not_of('0') == std::string::npos)
        return "0";
    // Digits of the mantissa that stand before the decimal point once the value
    // is scaled by 10^decimals.
    const long long point = static_cast<long long>(exponent) + 1 + decimals;
    const long long len = static_cast<long long>(mantissa.size());
    std::string kept;
    char next = '0';
    bool restZero = true;
    // With point 0 the first mantissa digit decides the rounding, so 0.5 at 0 decimals (exponent
    // -1) keeps "0" and has next '5'. With point below 0 the value is under a tenth of a unit, so
    // next stays '0' and the result is "0".
    if (point <= 0) {
        kept = "0";
        if (point == 0) {
            next = mantissa[0];
            restZero = mantissa.find_first_not_of('0', 1) == std::string::npos;
        } else {
            restZero = false;
        }
    } else if (point >= len) {
        kept = mantissa + std::string(static_cast<size_t>(point - len), '0');
    } else {
        kept = mantissa.substr(0, static_cast<size_t>(point));
        next = mantissa[static_cast<size_t>(point)];
        restZero = mantissa.find_first_not_of('0', static_cast<size_t>(point) + 1) == std::string::npos;
    }
    bool up = next > '5' || (next == '5' && !restZero);
    // On an exact half, AwayFromZero always goes up and Even goes up only when the last kept digit
    // is odd: 0.5 stays "0", 1.5 becomes "2", and 2.675 at 2 decimals keeps "267" and becomes
    // "268".
    if (next == '5' && restZero)
        up = half == Half::AwayFromZero || (kept.back() - '0') % 2 == 1;
    if (up) {
        // The carry runs through trailing nines: "199" becomes "200" and "999" becomes "1000".
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[static_cast<size_t>(i)] == '9'; --i)
            kept[static_cast<size_t>(i)] = '0';
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<size_t>(i)];
    }
    // Strips the leading "0" that point <= 0 started with, so 0.5 rounded away from zero gives
    // "1".
    const size_t first = kept.find_first_not_of('0');
    return first == std::string::npos ? "0" : kept.substr(first);
}

float roundSingle(float x, int digits)
{
    return static_cast<float>(round(static_cast<double>(x), digits));
}

double intFloor(double x)
{
    return std::floor(x);
}

std::optional<int16_t> cint(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    const double r = nearbyEven(x);
    // The range is checked after rounding: 32767.5 rounds to the even 32768 and is refused, while
    // -32768.5 rounds to -32768 and is accepted.
    if (r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int32_t> clng(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    const double r = nearbyEven(x);
    if (r < -2147483648.0 || r > 2147483647.0)
        return std::nullopt;
    return static_cast<int32_t>(r);
}

float csng(double x)
{
    return static_cast<float>(x);
}

std::optional<double> parseNumber(const QString &text)
{
    // The integer part is either one to three digits followed by comma groups of exactly three, or
    // plain digits, so "12,345.5" reads but "1,23" does not.
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([+-]?)(\d{1,3}(?:,\d{3})+|\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString intPart = m.captured(2);
    const QString frac = m.captured(3);
    // A lone sign or "." with no digits on either side of the point is no number.
    if (intPart.isEmpty() && frac.isEmpty())
        return std::nullopt;
    intPart.remove(QLatin1Char(','));
    // from_chars takes no "+" and, unlike strtod, ignores the C locale.
    QString plain = (m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString()) +
                    (intPart.isEmpty() ? QStringLiteral("0") : intPart);
    if (!frac.isEmpty())
        plain += QLatin1Char('.') + frac;
    if (m.hasCaptured(4) && !m.captured(4).isEmpty())
        plain += QLatin1Char('e') + m.captured(4);
    const QByteArray bytes = plain.toLatin1();
    double v = 0.0;
    const auto res = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), v);
    // Values out of range, such as "1e400", fail here through from_chars' error or the finiteness
    // check.
    if (res.ec != std::errc() || res.ptr != bytes.constData() + bytes.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double leadingNumber(const QString &text)
{
    // Only digits and one point are taken, with no exponent or grouping: "1e5" gives 1, "1,500"
    // gives 1 and "abc" gives 0.
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0.0;
    return parseNumber(m.captured(0).trimmed()).value_or(0.0);
}

namespace
{

QString shortest(double x, int significant)
{
    if (!std::isfinite(x) || x == 0.0)
        return QStringLiteral("0");
    // to_chars, unlike printf, writes "." whatever the C locale says.
    char buf[128];
    const double ax = std::fabs(x);
    // Very small or very large magnitudes use the general form, which may carry an exponent.
    if (ax < 1e-10 || ax >= 1e15) {
        const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, significant);
        return QString::fromLatin1(buf, res.ptr - buf);
    }
    // Fixed notation with as many decimals as the significant digits allow.
    const int magnitude = static_cast<int>(std::floor(std::log10(ax)));
    // With 15 digits, 1234.5 has magnitude 3 and so gets 11 decimals, giving "1234.50000000000",
    // which is trimmed to "1234.5"; 0.1 + 0.2 gets 15 decimals and comes out as "0.3".
    const int decimals = std::clamp(significant - 1 - magnitude, 0, 30);
    const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

} // namespace

QString numberToText(double x)
{
    return shortest(x, 15);
}

QString singleToText(float x)
{
    return shortest(static_cast<double>(x), 7);
}

} // namespace Vb
