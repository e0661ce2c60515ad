#include "ProxyInfo.h"

#include "APIDeclares.h"
#include "HttpComponent.h"
#include "VbMath.h"

namespace ProxyInfo
{

namespace
{

const QString kEmpty = QStringLiteral("Empty");

QString read(const char *key)
{
    return APIDeclares::readSetting(QStringLiteral("Proxy Info"), QLatin1String(key), settingsFile());
}

} // namespace

QString settingsFile()
{
    return QStringLiteral("HTTPCtrl.ini");
}

Settings readProxySettings()
{
    return {read("Port"), read("Server"), read("Login"), read("Password")};
}

void setProxyCredentials(HttpComponent &component, const QString &login, const QString &password)
{
    component.userName = login;
    component.password = password;
    component.requestHeaders =
        QStringLiteral("Proxy-Authorization: ") + component.credentialText() + QStringLiteral("\r\n");
    component.userName.clear();
    component.password.clear();
}

void applyProxySettings(HttpComponent &component, const Settings &settings)
{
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
        component.requestHeaders.clear(); // credentials the user has removed are not sent on
}

} // namespace ProxyInfo
