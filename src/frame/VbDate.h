#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

// Dates as the stored files keep them: days since 30 Dec 1899, the fraction
// being the time of day.
namespace Vb
{

// 1 January 1000, what a date conversion gives when it fails.
double neutralDate();
bool isNeutralDate(double days);

double fromQDate(const QDate &d);
QDate toQDate(double days);

// Date construction with VB's rules: years 0..29 are 2000..2029 and 30..99 are
// 1930..1999; months and days out of range roll into the neighbouring months
// and years. nullopt when the result is outside 1 Jan 100 .. 31 Dec 9999.
std::optional<double> dateSerial(int year, int month, int day);

int year(double days);
int month(double days);
int day(double days);

// Today's date (no time), from the program's clock.
double today();

// "mm/dd/yyyy".
QString dateToText(double days);
// A month-first date text ("m/d/yyyy", "mm/dd/yy", "yyyy-mm-dd" is not one)
// read strictly; nullopt when it is no date.
std::optional<double> parseDate(const QString &text);

} // namespace Vb
