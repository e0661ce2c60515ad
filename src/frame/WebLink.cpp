#include "WebLink.h"

#include "Notifier.h"

#include <QDesktopServices>
#include <QUrl>

namespace WebLink
{

QString makerSite()
{
    return QStringLiteral("https://www.brevane.example/");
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
    Msg::box(QStringLiteral("Error launching Internet browser"), MsgButtons::Ok);
    return false;
}

} // namespace WebLink
