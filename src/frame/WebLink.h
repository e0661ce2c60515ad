#pragma once

#include <QString>

// The one way the program hands an address to the user's web browser.
namespace WebLink
{

// The maker's web site, opened from the about box.
QString makerSite();

// Opens an http or https address in the default browser. Any other address,
// and a browser that cannot be started, gives "Error launching Internet browser"
// and False.
bool openInBrowser(const QString &address);

} // namespace WebLink
