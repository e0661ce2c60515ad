#include "PrintedFooter.h"

#include "Format.h"
#include "VbDate.h"

namespace PrintedFooter
{

namespace
{

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> c = [] { return QDateTime::currentDateTime(); };
    return c;
}

} // namespace

QString productName()
{
    return QStringLiteral("Quarrin");
}

void setClock(std::function<QDateTime()> c)
{
    clock() = c ? std::move(c) : [] { return QDateTime::currentDateTime(); };
}

QDateTime now()
{
    return clock()();
}

QString text(const QDateTime &printed, const QString &credit)
{
    const double day = Vb::fromQDate(printed.date()) + printed.time().msecsSinceStartOfDay() / 86400000.0;
    return QStringLiteral("Printed: ") + Vb::formatDate(day, QStringLiteral("mm/dd/yy")) + QLatin1Char(' ') +
           Vb::formatDate(day, QStringLiteral("Medium Time")) + QStringLiteral(" Prepared by: ") + productName() +
           credit;
}

} // namespace PrintedFooter
