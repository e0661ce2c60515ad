#pragma once

#include "clsCompany.h"

#include <QStringList>
#include <memory>

// Companies for the library tests, and a comparison of everything the
// library keeps of one.
namespace LibFixtures
{

// Ten years and eight quarters with a few absent figures, every judgment set,
// outlier marks, a price, the stored results and wizard answers.
std::unique_ptr<clsCompany> fullStudy();
// No current price, every judgment unset, no buy price; texts longer than
// their columns.
std::unique_ptr<clsCompany> noPrice();
// A company of the save loop: its figures all derive from `value`.
std::unique_ptr<clsCompany> loopCompany(int n, int value);
// The value a loop company was saved with, read back from its figures.
int loopValue(const clsCompany &c);

// One line per difference in what the library keeps (the worksheet's own
// averages are not kept and not compared).
QStringList differences(const clsCompany &expected, const clsCompany &actual);

} // namespace LibFixtures
