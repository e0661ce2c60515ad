/*
 * Checks a configured site host and opens web addresses in the desktop browser, reporting any
 * failure in a message box.
 */
#include "WebLink.h"

#include "Notifier.h"

#include <QDesktopServices>
#include <QUrl>

namespace WebLink
{

QString siteHost(const SettingsKeys::Key &key)
{
    const QString set = SettingsKeys::textOr(key).trimmed();
    if (set.isEmpty())
        return QString();
    const QUrl url(QStringLiteral("http://") + set, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.path().isEmpty() || url.hasQuery() || url.hasFragment() ||
        !url.userInfo().isEmpty())
        return QString();
    return set;
}

QString makerSite()
{
    const QString host = siteHost(SettingsKeys::WebSiteMaker);
    return host.isEmpty() ? QString() : QStringLiteral("http://") + host;
}

bool openInBrowser(const QString &address)
{
    // Only web addresses: a file, script or program address must never reach the desktop's opener.
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web =
        url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
    if (web && QDesktopServices::openUrl(url))
        return true;
    // Reached both when the address is refused and when the desktop cannot open an accepted one.
    Msg::box(QStringLiteral("Error launching Internet browser"), MsgButtons::Ok);
    return false;
}

} // namespace WebLink
