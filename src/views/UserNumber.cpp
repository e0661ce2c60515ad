#include "UserNumber.h"

#include "Format.h"

#include <QLocale>
#include <cmath>

namespace UserNumber
{

std::optional<double> read(const QString &text)
{
    const QString typed = text.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(typed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(typed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString show(double value, const QString &pattern)
{
    // The pattern formatter writes "." and ","; the user's signs take their places.
    const QString fixed = Vb::format(value, pattern);
    const QLocale loc;
    QString out;
    out.reserve(fixed.size());
    for (const QChar ch : fixed) {
        if (ch == QLatin1Char('.'))
            out += loc.decimalPoint();
        else if (ch == QLatin1Char(','))
            out += loc.groupSeparator();
        else
            out += ch;
    }
    return out;
}

} // namespace UserNumber
