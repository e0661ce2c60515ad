#include "AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace AppPaths
{

bool makeFolder(const QString &dir)
{
    const QString parent = QFileInfo(dir).absolutePath();
    if (parent != dir && !QFileInfo(parent).exists() && !makeFolder(parent))
        return false;
    return ::mkdir(QFile::encodeName(dir).constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(dir).isDir());
}

void makeOwnerOnly(const QString &file)
{
    // Not opened: closing a descriptor of a database would drop every lock
    // this process holds on it.
    const QByteArray name = QFile::encodeName(file);
    struct stat info {
    };
    if (::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) != 0)
        ::chmod(name.constData(), info.st_mode & 0700);
}

QString dataDir()
{
    QString dir = qEnvironmentVariable("QUARRIN_HOME");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quarrin");
    return QDir::cleanPath(dir);
}

QString file(const QString &name)
{
    return dataDir() + QLatin1Char('/') + name;
}

QString prepareDataDir()
{
    const QString dir = QFileInfo(dataDir()).absoluteFilePath();
    const QFileInfo info(dir);
    QString problem;
    if (info.exists() && !info.isDir())
        problem = QStringLiteral("There is a file where Quarrin's data folder should be: ");
    else if (!info.exists() && !makeFolder(dir))
        problem = QStringLiteral("Quarrin's data folder could not be made: ");
    else if (QTemporaryFile probe(dir + QStringLiteral("/.quarrin-XXXXXX")); !probe.open())
        problem = QStringLiteral("Files cannot be written in Quarrin's data folder: ");
    else
        return QString();
    return problem + QDir::toNativeSeparators(dir) +
           QStringLiteral("\r\n\r\nQuarrin keeps its settings and its library there and cannot start without it. "
                          "Please make that folder writable, or name another one in QUARRIN_HOME.");
}

} // namespace AppPaths
