#pragma once

#include <QString>

class HttpComponent;

// The proxy settings that the user keeps in HTTPCtrl.ini in the data folder,
// section [Proxy Info]. The program never writes that file and reads it again
// for every request.
namespace ProxyInfo
{

struct Settings {
    // Each exactly as stored (at most 126 characters), "Empty" when missing.
    QString port;
    QString server;
    QString login;
    QString password;
};

QString settingsFile();
Settings readProxySettings();
// Gives the component the proxy's login and password, which it answers to the
// proxy's challenge (HTTP Basic) and to nothing else.
void setProxyCredentials(HttpComponent &component, const QString &login, const QString &password);
// The proxy settings of one request or connect test applied to the component:
// port and server when present (a port that is no number leaves the port as
// it was), the login when a login or a password is present.
void applyProxySettings(HttpComponent &component, const Settings &settings);

} // namespace ProxyInfo
