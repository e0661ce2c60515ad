/*
 * Converts between day counts since 30 Dec 1899 and QDate, builds dates with year windowing and
 * rollover, and reads and writes month-first date text. year, month, day and dateToText go through
 * toQDate, which truncates the count, so they ignore the time of day.
 */
#include "VbDate.h"

#include "Clock.h"

#include <QRegularExpression>
#include <cmath>

namespace Vb
{

namespace
{

const QDate kEpoch(1899, 12, 30);

} // namespace

double fromQDate(const QDate &d)
{
    return static_cast<double>(kEpoch.daysTo(d));
}

QDate toQDate(double days)
{
    // The fraction is the time of day on either side of the epoch: -1.25 is
    // 29 Dec 1899, 6 AM.
    if (!std::isfinite(days) || std::fabs(days) > 1e7)
        return QDate();
    return kEpoch.addDays(static_cast<qint64>(std::trunc(days)));
}

double neutralDate()
{
    static const double v = fromQDate(QDate(1000, 1, 1));
    return v;
}

bool isNeutralDate(double days)
{
    return std::trunc(days) == neutralDate();
}

std::optional<double> dateSerial(int y, int m, int d)
{
    if (y >= 0 && y <= 29)
        y += 2000;
    else if (y >= 30 && y <= 99)
        y += 1900;
    // Months roll into years, then days roll from the first of the month.
    long long months = static_cast<long long>(y) * 12 + (m - 1);
    // Floor division, so a negative month count borrows a year: months = -1 gives yy = -1 and mm =
    // 12. Example: (24, 14, 1) becomes year 2024, months 24301, yy 2025, mm 2.
    const long long yy = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int mm = static_cast<int>(months - yy * 12) + 1;
    if (yy < 100 || yy > 9999)
        return std::nullopt;
    const QDate first(static_cast<int>(yy), mm, 1);
    // Day 0 is the last day of the month before and day 32 rolls into the next month, so (2024, 3,
    // 0) gives 29 Feb 2024.
    const QDate result = first.addDays(static_cast<qint64>(d) - 1);
    if (!result.isValid() || result.year() < 100 || result.year() > 9999)
        return std::nullopt;
    return fromQDate(result);
}

int year(double days)
{
    return toQDate(days).year();
}

int month(double days)
{
    return toQDate(days).month();
}

int day(double days)
{
    return toQDate(days).day();
}

double today()
{
    return fromQDate(Clock::today());
}

QString dateToText(double days)
{
    const QDate d = toQDate(days);
    return QStringLiteral("%1/%2/%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

std::optional<double> parseDate(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\d{1,2})[/-](\d{1,2})[/-](\d{1,4})\s*$)"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int mo = m.captured(1).toInt();
    const int da = m.captured(2).toInt();
    int yr = m.captured(3).toInt();
    if (mo < 1 || mo > 12 || da < 1 || da > 31)
        return std::nullopt;
    // Only one- or two-digit years are windowed, so "5/6/07" is 2007 and "5/6/30" is 1930; three
    // or four digits are taken as written.
    if (m.captured(3).size() <= 2)
        yr = yr <= 29 ? 2000 + yr : 1900 + yr;
    const QDate d(yr, mo, da);
    // Rejects days past the month's end that the 1..31 check let through, so "2/30/2024" gives
    // nullopt.
    if (!d.isValid())
        return std::nullopt;
    return fromQDate(d);
}

} // namespace Vb
