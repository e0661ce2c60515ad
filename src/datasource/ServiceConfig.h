#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

// Where the data service, its data feed and the price-quote service live, and
// the data feed's account. The values come from service.ini in the data folder
// (made owner-only when it is created), each overridable by an environment
// variable. None of them may ever be logged, shown or put into a message.
namespace ServiceConfig
{

enum class Key { DataServiceHost, DataFeedHost, PriceQuoteHost, FeedUser, FeedPassword };

// "service.ini", inside the data folder.
QString fileName();
// Writes service.ini with empty values when it is missing; false when it could not.
bool ensureFile();

// The environment variable's value when it is set, else the file's; "" when unset.
QString value(Key key);
const char *environmentVariable(Key key);

// Where a key's value comes from, for a message: "the environment variable
// QUARRIN_FEED_HOST" when that is set, else "DataFeed in the section [Hosts]
// of <service.ini's path>". Never the value.
QString settingName(Key key);
// The first of the host keys whose value is set but is no host[:port].
std::optional<Key> unusableHost(std::initializer_list<Key> keys);
// Says that the key's value cannot be used, and how a host is written.
QString unusableHostMessage(Key key);

// Hosts as host[:port]; "" when unset or not of that form.
QString dataServiceHost();
QString dataFeedHost();
QString priceQuoteHost();
QString feedUser();
QString feedPassword();

// A host name, an IPv4 address or a bracketed IPv6 address, then an optional
// ":port" of 1 to 65535; nothing that could change the shape of a URL.
bool isValidHostPort(const QString &hostPort);
// The host part ("[::1]:80" gives "::1").
QString hostName(const QString &hostPort);
// The port, or `defaultPort` when none is given.
int port(const QString &hostPort, int defaultPort = 80);

} // namespace ServiceConfig
