/*
 * Reads worksheet figures and the competitive bond rate as optional singles, keeps the web status
 * service that the rate lookup asks, and answers small path and file questions.
 */
#include "Module1.h"

#include "SettingsKeys.h"
#include "VbMath.h"
#include "WebStatus.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Module1
{

namespace
{

// Set only through setWebStatus; while it is null getCompBondRate skips straight to the stored
// rate.
IWebStatus *g_webStatus = nullptr;

std::optional<float> toSingle(double x)
{
    // NaN, infinity and magnitudes beyond the largest float give nullopt instead of an
    // out-of-range cast.
    if (!std::isfinite(x) || std::fabs(x) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(x);
}

} // namespace

bool fileExists(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile();
}

PathParts splitPath(const QString &path)
{
    // lastIndexOf gives -1 for a missing separator, so cut is 0 and all is file; in "a/b\c" the
    // backslash at 3 wins and cut is 4.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/'))) + 1;
    return {path.left(cut), path.mid(cut)};
}

std::optional<float> getNumberOrZero(const Variant &value)
{
    switch (value.kind()) {
    case Variant::Kind::Empty:
    case Variant::Kind::Null:
        return 0.0f;
    case Variant::Kind::Text:
        if (value.toText() == QLatin1String("NMF"))
            return 0.0f;
        if (const auto n = Vb::parseNumber(value.toText()))
            return toSingle(*n);
        return std::nullopt;
    default:
        return toSingle(value.toDouble());
    }
}

std::optional<float> getCompBondRate()
{
    if (SettingsKeys::flag(SettingsKeys::UserEnteredCompBondRate)) {
        const auto rate = SettingsKeys::number(SettingsKeys::UserCompBondRate);
        return rate ? toSingle(*rate) : std::nullopt;
    }
    // Once the service has connected, a rate it lacks is nullopt, not the stored fallback.
    if (g_webStatus && g_webStatus->hasConnected()) {
        const auto rate = g_webStatus->BondRate();
        return rate ? toSingle(*rate) : std::nullopt;
    }
    return toSingle(*SettingsKeys::number(SettingsKeys::CompBondRate));
}

void setWebStatus(IWebStatus *status)
{
    g_webStatus = status;
}

IWebStatus *webStatus()
{
    return g_webStatus;
}

} // namespace Module1
