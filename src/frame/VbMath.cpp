#include "VbMath.h"

#include <QRegularExpression>
#include <cfenv>
#include <cmath>
#include <algorithm>
#include <cstdio>

namespace Vb {

namespace {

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
    if (digits <= 0)
        return nearbyEven(x);
    const double scale = std::pow(10.0, digits);
    const double y = x * scale;
    if (!std::isfinite(y))
        return x;
    // Scaling leaves binary noise (2.5 * 10 may land a hair off 25); a value
    // within a few ulps of a half is taken as that half.
    const double fl = std::floor(y);
    const double frac = y - fl;
    const double eps = 1e-9 * std::max(1.0, std::fabs(y));
    double r;
    if (std::fabs(frac - 0.5) <= eps)
        r = (std::fmod(fl, 2.0) == 0.0) ? fl : fl + 1.0;
    else
        r = nearbyEven(y);
    return r / scale;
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
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*([+-]?)(\d{1,3}(?:,\d{3})+|\d*)(?:\.(\d*))?(?:[eE]([+-]?\d+))?\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString intPart = m.captured(2);
    const QString frac = m.captured(3);
    if (intPart.isEmpty() && frac.isEmpty())
        return std::nullopt;
    intPart.remove(QLatin1Char(','));
    QString plain = m.captured(1) + (intPart.isEmpty() ? QStringLiteral("0") : intPart);
    if (!frac.isEmpty())
        plain += QLatin1Char('.') + frac;
    if (m.hasCaptured(4) && !m.captured(4).isEmpty())
        plain += QLatin1Char('e') + m.captured(4);
    const QByteArray bytes = plain.toLatin1();
    char *end = nullptr;
    const double v = std::strtod(bytes.constData(), &end);
    if (end != bytes.constData() + bytes.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double leadingNumber(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+))"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return 0.0;
    return parseNumber(m.captured(0).trimmed()).value_or(0.0);
}

namespace {

QString shortest(double x, int significant)
{
    if (!std::isfinite(x) || x == 0.0)
        return QStringLiteral("0");
    char buf[128];
    const double ax = std::fabs(x);
    if (ax < 1e-10 || ax >= 1e15) {
        std::snprintf(buf, sizeof buf, "%.*g", significant, x);
        return QString::fromLatin1(buf);
    }
    // Fixed notation with as many decimals as the significant digits allow.
    const int magnitude = static_cast<int>(std::floor(std::log10(ax)));
    const int decimals = std::clamp(significant - 1 - magnitude, 0, 30);
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    QString s = QString::fromLatin1(buf);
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
