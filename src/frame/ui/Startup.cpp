/*
 * Reads the published version from settings and compares it part by part with the program's own,
 * shows a yes/no prompt, and starts the updater as a detached process. The check and the prompt
 * only return booleans, so the order in which they are used is up to the caller.
 */
#include "Startup.h"

#include "AppPaths.h"
#include "AppVersion.h"
#include "CollectorKeys.h"
#include "Notifier.h"
#include "SettingsKeys.h"
#include "VbMath.h"
#include "clsCollector.h"
#include "frmYesNo.h"

#include <QFileInfo>
#include <QProcess>

namespace Module1
{

namespace
{

// Text that parseNumber rejects gives no value, and one missing part makes the whole version
// unusable.
std::optional<int16_t> versionPart(const QString &text)
{
    const auto n = Vb::parseNumber(text);
    if (!n)
        return std::nullopt;
    return Vb::cint(*n);
}

} // namespace

bool isNewerVersionAvailable()
{
    const QString web = SettingsKeys::text(SettingsKeys::WebVersion);
    if (web == QLatin1String("Empty"))
        return false;
    const qsizetype dot1 = web.indexOf(QLatin1Char('.'));
    if (dot1 < 0)
        return false;
    const qsizetype dot2 = web.indexOf(QLatin1Char('.'), dot1 + 1);
    if (dot2 < 0)
        return false;
    const auto major = versionPart(web.left(dot1));
    const auto minor = versionPart(web.mid(dot1 + 1, dot2 - dot1 - 1));
    const auto revision = versionPart(web.mid(dot2 + 1));
    if (!major || !minor || !revision)
        return false;
    const AppVersion mine = programVersion();
    // Parts are compared from major down. Web 4.2.0 against 4.1.9 is newer at the minor part, and
    // the revision is never looked at. Equal versions are not newer.
    if (*major != mine.Major)
        return *major > mine.Major;
    if (*minor != mine.Minor)
        return *minor > mine.Minor;
    return *revision > mine.Revision;
}

bool askToUpdate()
{
    frmYesNo prompt;
    auto parms = std::make_shared<clsCollector>();
    prompt.setInstructions(
        QStringLiteral("There is a newer version of Quarrin Available. Do you wish to update at this time?"));
    prompt.parms = parms;
    prompt.exec();
    // Only a Result of exactly 1 counts as Yes; any other value is read as No.
    return parms->item(CollectorKeys::Result).toDouble() == 1.0;
}

QString updaterPath()
{
    return AppPaths::file(QStringLiteral("DUDuduvev.exe"));
}

int16_t launchUpdater()
{
    const QString path = updaterPath();
    // A path that is not a regular file gives 53 before any start is tried.
    if (!QFileInfo(path).isFile())
        return 53;
    // A fixed path, started directly: no shell ever parses it.
    if (!QProcess::startDetached(path, {}, AppPaths::dataDir()))
        return 53;
    return 0;
}

} // namespace Module1
