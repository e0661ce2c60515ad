#pragma once

#include "SettingsKeys.h"

#include <QString>

// The one way the program hands an address to the user's web browser.
namespace WebLink
{

// The host[:port] of a site that a [WebSites] key names (its default when
// the key is missing); empty when none is set or the setting is no host.
QString siteHost(const SettingsKeys::Key &key);

// The maker's web site ([WebSites] Maker), opened from the about box; empty
// when no host is set.
QString makerSite();

// Opens an http or https address in the default browser. Any other address,
// and a browser that cannot be started, gives "Error launching Internet browser"
// and False.
bool openInBrowser(const QString &address);

} // namespace WebLink
