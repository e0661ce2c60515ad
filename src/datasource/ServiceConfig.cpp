/*
 * Resolves where the data service, feed and quote hosts are and what the feed account is. Each Key
 * maps through kEntries to an environment variable and a service.ini setting, and value() prefers
 * the variable, creating the file from kTemplate before it reads the file. The host getters pass
 * values through isValidHostPort and give "" for anything it refuses. settingName and
 * unusableHostMessage name where a value came from without ever including the value.
 */
#include "ServiceConfig.h"

#include "AppPaths.h"
#include "SettingsKeys.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ServiceConfig
{

namespace
{

// One row of the lookup table: the Key, the SettingsKeys entry that holds it in service.ini and
// the environment variable that overrides it.
struct Entry {
    Key key;
    const SettingsKeys::Key &setting;
    const char *env;
};

constexpr Entry kEntries[] = {
    {Key::DataServiceHost, SettingsKeys::ServiceDataHost, "QUARRIN_SERVICE_HOST"},
    {Key::DataFeedHost, SettingsKeys::ServiceFeedHost, "QUARRIN_FEED_HOST"},
    {Key::PriceQuoteHost, SettingsKeys::ServiceQuoteHost, "QUARRIN_QUOTE_HOST"},
    {Key::FeedUser, SettingsKeys::ServiceFeedUser, "QUARRIN_FEED_USER"},
    {Key::FeedPassword, SettingsKeys::ServiceFeedPassword, "QUARRIN_FEED_PASSWORD"},
};

// Linear search over the rows; a key with no row gives the first row.
const Entry &entry(Key key)
{
    for (const Entry &e : kEntries)
        if (e.key == key)
            return e;
    return kEntries[0];
}

// Written only when ensureFile creates the file, so a file the user has edited is never replaced
// by it.
const char kTemplate[] = "; Data service configuration. Hosts are host[:port]. Keep this file private.\n"
                         "; Each value can be overridden by an environment variable:\n"
                         "; QUARRIN_SERVICE_HOST, QUARRIN_FEED_HOST, QUARRIN_QUOTE_HOST,\n"
                         "; QUARRIN_FEED_USER, QUARRIN_FEED_PASSWORD.\n"
                         "[Hosts]\n"
                         "DataService=\n"
                         "DataFeed=\n"
                         "PriceQuote=\n"
                         "\n"
                         "[Feed]\n"
                         "User=\n"
                         "Password=\n";

// An unset value and one that isValidHostPort refuses both give "", so callers cannot tell them
// apart; unusableHost is what separates them.
QString host(Key key)
{
    const QString v = value(key);
    return isValidHostPort(v) ? v : QString();
}

const QRegularExpression &hostPortPattern()
{
    static const QRegularExpression re(QStringLiteral(
        R"(^(?:(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)"
        R"(|\[[0-9A-Fa-f:.]+\])(?::([0-9]{1,5}))?$)"));
    return re;
}

} // namespace

QString fileName()
{
    return QLatin1String(SettingsKeys::ServiceFile);
}

bool ensureFile()
{
    const QByteArray path = QFile::encodeName(AppPaths::file(fileName()));
    // O_CREAT with O_EXCL creates the file only when it does not exist yet, with permission bits
    // 0600 for the owner alone; an existing file is left untouched and counts as success through
    // EEXIST.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST;
    const ssize_t size = sizeof(kTemplate) - 1;
    const bool written = ::write(fd, kTemplate, size) == size;
    return ::close(fd) == 0 && written;
}

const char *environmentVariable(Key key)
{
    return entry(key).env;
}

QString value(Key key)
{
    const Entry &e = entry(key);
    // A variable that is set wins even when its value is empty, so exporting it as "" hides the
    // file's value.
    if (qEnvironmentVariableIsSet(e.env))
        return qEnvironmentVariable(e.env);
    ensureFile();
    const QString v = SettingsKeys::text(e.setting);
    // "Empty" is what SettingsKeys::text gives for a missing setting, turned into "" here.
    return v == QLatin1String("Empty") ? QString() : v;
}

QString settingName(Key key)
{
    const Entry &e = entry(key);
    if (qEnvironmentVariableIsSet(e.env))
        return QStringLiteral("the environment variable ") + QLatin1String(e.env);
    return QLatin1String(e.setting.key) + QStringLiteral(" in the section [") + QLatin1String(e.setting.section) +
           QStringLiteral("] of ") + QDir::toNativeSeparators(AppPaths::file(fileName()));
}

// Keys are checked in the order given and empty values are skipped, so only a value that is set
// and refused is reported.
std::optional<Key> unusableHost(std::initializer_list<Key> keys)
{
    for (const Key key : keys) {
        const QString v = value(key);
        if (!v.isEmpty() && !isValidHostPort(v))
            return key;
    }
    return std::nullopt;
}

QString unusableHostMessage(Key key)
{
    return QStringLiteral("The value of ") + settingName(key) +
           QStringLiteral(" cannot be used. A host is written host[:port]: a host name or an address, without "
                          "blanks, \"http://\" or a path, and a port from 1 to 65535.");
}

QString dataServiceHost()
{
    return host(Key::DataServiceHost);
}

QString dataFeedHost()
{
    return host(Key::DataFeedHost);
}

QString priceQuoteHost()
{
    return host(Key::PriceQuoteHost);
}

QString feedUser()
{
    return value(Key::FeedUser);
}

QString feedPassword()
{
    return value(Key::FeedPassword);
}

bool isValidHostPort(const QString &hostPort)
{
    const QRegularExpressionMatch m = hostPortPattern().match(hostPort);
    if (!m.hasMatch() || hostPort.size() > 253 + 6)
        return false;
    // Brackets hold an IPv6 address, as the address parser of the network
    // layer reads it; anything else there could never be reached.
    if (hostPort.startsWith(QLatin1Char('['))) {
        QHostAddress address;
        if (!address.setAddress(hostName(hostPort)) || address.protocol() != QAbstractSocket::IPv6Protocol)
            return false;
    }
    if (m.capturedLength(1) == 0)
        return true;
    const int p = m.captured(1).toInt();
    return p >= 1 && p <= 65535;
}

// Example "[::1]:80": the last ']' is at 4 and the last ':' at 5, so ":80" is cut, leaving
// "[::1]", and the brackets are removed. For "[::1]" alone the last colon lies inside the brackets
// and nothing is cut.
QString hostName(const QString &hostPort)
{
    QString h = hostPort;
    const qsizetype bracket = h.lastIndexOf(QLatin1Char(']'));
    const qsizetype colon = h.lastIndexOf(QLatin1Char(':'));
    if (colon > bracket)
        h.truncate(colon);
    if (h.startsWith(QLatin1Char('[')) && h.endsWith(QLatin1Char(']')))
        h = h.mid(1, h.size() - 2);
    return h;
}

// Same bracket test as hostName: "example.org:8080" gives 8080, "[::1]" gives defaultPort, and
// "host:x" also gives defaultPort; no range is checked here.
int port(const QString &hostPort, int defaultPort)
{
    const qsizetype bracket = hostPort.lastIndexOf(QLatin1Char(']'));
    const qsizetype colon = hostPort.lastIndexOf(QLatin1Char(':'));
    if (colon <= bracket)
        return defaultPort;
    bool ok = false;
    const int p = hostPort.mid(colon + 1).toInt(&ok);
    return ok ? p : defaultPort;
}

} // namespace ServiceConfig
