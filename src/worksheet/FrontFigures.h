#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

class clsCompany;
class clsQNSW;

// The words and figures the front page prints into its form, worked out apart
// from any surface: each text with its alignment and its reference point as
// fractions of the drawable page.
namespace FrontFigures
{

enum class Align { Left, Right, Centre };

struct Placed {
    QString text;
    Align align;
    double fx, fy;
};

// The four growth figures under the chart: historical sales growth (always the
// regression's), estimated sales growth, historical and estimated EPS growth.
// A figure that is not known yet is an empty text.
std::vector<Placed> growthFigures(const clsQNSW &sheet);

// The data block's items 1 to 22 in printing order: header fields, the
// capitalization block, the ticker and the recent quarterly figures. An absent
// value is an empty text; the worked-out ratios fall back to "0.0", "None" or
// "NMF" where they have no base.
std::vector<Placed> dataBlock(const clsCompany &company);

// A date the record holds: neither unset (0) nor the neutral date of a
// conversion that failed.
bool dated(double days);

// The printer's footer line, centred under the drawable page.
Placed footer(const QDateTime &printed);

} // namespace FrontFigures
