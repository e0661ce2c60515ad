/*
 * Copies the user's proxy settings onto an HttpComponent before each request: readProxySettings
 * reads the four values through SettingsKeys, and applyProxySettings sets each one present,
 * treating the text "Empty" as absent.
 */
#include "ProxyInfo.h"

#include "HttpComponent.h"
#include "SettingsKeys.h"
#include "VbMath.h"

namespace ProxyInfo
{

namespace
{

const QString kEmpty = QStringLiteral("Empty");

} // namespace

QString settingsFile()
{
    return QLatin1String(SettingsKeys::ProxyFile);
}

Settings readProxySettings()
{
    using namespace SettingsKeys;
    return {text(ProxyPort), text(ProxyServer), text(ProxyLogin), text(ProxyPassword)};
}

void setProxyCredentials(HttpComponent &component, const QString &login, const QString &password)
{
    component.proxyUser = login;
    component.proxyPassword = password;
}

void applyProxySettings(HttpComponent &component, const Settings &settings)
{
    // The port is set only when the text parses as a number and that number converts with
    // Vb::clng; otherwise the component keeps the port it already had.
    if (settings.port != kEmpty) {
        if (const auto number = Vb::parseNumber(settings.port))
            if (const auto port = Vb::clng(*number))
                component.proxyPort = *port;
    }
    if (settings.server != kEmpty)
        component.proxyServer = settings.server;
    if (settings.login != kEmpty || settings.password != kEmpty)
        setProxyCredentials(component, settings.login, settings.password);
    else
        setProxyCredentials(component, QString(), QString()); // a login the user has removed is not sent on
}

} // namespace ProxyInfo
