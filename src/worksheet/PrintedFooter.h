#pragma once

#include <QDateTime>
#include <QString>

// The line a printed worksheet page ends with: when it was printed and what
// prepared it.
namespace PrintedFooter
{

// "Prepared by" always names the product, never a user.
QString productName();

// "Printed: mm/dd/yy hh:nn AMPM Prepared by: Quarrin" and the page's credit.
QString text(const QDateTime &printed, const QString &credit);

} // namespace PrintedFooter
