#pragma once

#include <QString>

// The data folder holds every file the program keeps (settings, databases,
// generated pages): $QUARRIN_HOME when set, else "quarrin" in the per-user
// data location ($XDG_DATA_HOME, by default ~/.local/share). It is read on
// every call, so that tests can point each case at a folder of its own, and
// made only by prepareDataDir(), once, at the start.
namespace AppPaths
{

QString dataDir();
// A file or folder inside the data folder; "/" separates parts of `name`.
QString file(const QString &name);

// Makes the data folder when it is missing (owner-only, like every folder made
// on the way) and checks that files can be made in it. An empty text when the
// folder can be used, else a message that names it and says what is wrong.
QString prepareDataDir();

} // namespace AppPaths
