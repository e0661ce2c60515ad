#include "AppPaths.h"

#include <QDir>
#include <QStandardPaths>

namespace AppPaths {

QString dataDir()
{
    QString dir = qEnvironmentVariable("QUARRIN_HOME");
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.local/share/quarrin");
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString file(const QString &name)
{
    return dataDir() + QLatin1Char('/') + name;
}

} // namespace AppPaths
