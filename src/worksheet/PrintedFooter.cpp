/*
 * Builds the footer line that ends a printed worksheet page, from one moment formatted both as a
 * date and as a time.
 */
#include "PrintedFooter.h"

#include "Format.h"
#include "VbDate.h"

namespace PrintedFooter
{

QString productName()
{
    return QStringLiteral("Quarrin");
}

QString text(const QDateTime &printed, const QString &credit)
{
    // The date's day number from Vb::fromQDate plus the fraction of the day gone; at noon this
    // adds 43200000 / 86400000 = 0.5.
    const double day = Vb::fromQDate(printed.date()) + printed.time().msecsSinceStartOfDay() / 86400000.0;
    return QStringLiteral("Printed: ") + Vb::formatDate(day, QStringLiteral("mm/dd/yy")) + QLatin1Char(' ') +
           Vb::formatDate(day, QStringLiteral("Medium Time")) + QStringLiteral(" Prepared by: ") + productName() +
           credit;
}

} // namespace PrintedFooter
