#pragma once

#include <QString>

// The data folder holds every file the program keeps (settings, databases,
// generated pages). QUARRIN_HOME overrides the per-user location; it is read
// on every call so that tests can point each case at a folder of its own.
namespace AppPaths {

QString dataDir();
// A file or folder inside the data folder; "/" separates parts of `name`.
QString file(const QString &name);

} // namespace AppPaths
