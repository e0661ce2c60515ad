#include "Globals.h"

#include <cmath>

namespace Globals {

QString getRatingLetter(float score)
{
    if (score <= 3.3f)
        return QStringLiteral("R");
    if (score <= 6.6f)
        return QStringLiteral("Y");
    return QStringLiteral("G");
}

double safeLog10(double x)
{
    if (x <= 0.0)
        x = 0.001;
    return std::log(x) / std::log(10.0);
}

} // namespace Globals
