/*
 * Finds, makes and tidies the program's data folder. dataDir reads the environment on each call,
 * and file joins names onto it. prepareDataDir makes the folder with makeFolder and proves it
 * writable by opening an AtomicFile there; the probe's temporary file is removed when the object
 * goes, since it is never committed. removeLeftTemporaries walks the folders TempNames lists,
 * opening each step relative to a descriptor without following links, and unlinks only matching
 * regular files this user owns.
 */
#include "AppPaths.h"

#include "AtomicFile.h"
#include "TempNames.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AppPaths
{

bool makeFolder(const QString &dir)
{
    const QString parent = QFileInfo(dir).absolutePath();
    // Parents are made first, recursing upward until one exists or the root is reached, where
    // absolutePath of the folder equals the folder itself.
    if (parent != dir && !QFileInfo(parent).exists() && !makeFolder(parent))
        return false;
    // A folder that was already there, or appeared meanwhile, counts as made; EEXIST passes only
    // when the name really is a directory, not a file.
    return ::mkdir(QFile::encodeName(dir).constData(), 0700) == 0 || (errno == EEXIST && QFileInfo(dir).isDir());
}

void makeOwnerOnly(const QString &file)
{
    // Not opened: closing a descriptor of a database would drop every lock
    // this process holds on it.
    const QByteArray name = QFile::encodeName(file);
    struct stat info {
    };
    // lstat does not follow a link, so a link at the name is left alone. The mode keeps only its
    // owner bits, so 0644 becomes 0600, and nothing changes when no group or other bit is set.
    if (::lstat(name.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 077) != 0)
        ::chmod(name.constData(), info.st_mode & 0700);
}

QString dataDir()
{
    // An empty QUARRIN_HOME counts as unset.
    QString dir = qEnvironmentVariable("QUARRIN_HOME");
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quarrin");
    // cleanPath drops doubled and trailing slashes, so file() adds exactly one separator.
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
    else if (AtomicFile probe(dir + QStringLiteral("/probe")); !probe.open())
        problem = QStringLiteral("Files cannot be written in Quarrin's data folder: ");
    else
        return QString();
    // The message uses CR LF line breaks and the platform's own separators.
    return problem + QDir::toNativeSeparators(dir) +
           QStringLiteral("\r\n\r\nQuarrin keeps its settings and its library there and cannot start without it. "
                          "Please make that folder writable, or name another one in QUARRIN_HOME.");
}

namespace
{

// The folder at `path` under `dataFd`, each step taken only if it is a real
// folder, never a link; -1 when it is not there so.
int openFolderBelow(int dataFd, const QString &path)
{
    // Works on a copy, so closing each step's descriptor never closes dataFd, which the caller
    // still uses; an empty path returns that copy.
    int fd = ::dup(dataFd);
    for (const QString &step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // A failed openat leaves fd at -1, and the next step stops the walk.
        if (fd < 0)
            return -1;
        // O_NOFOLLOW and O_DIRECTORY on every step make a link or a non-folder anywhere on the way
        // fail the open.
        const int next =
            ::openat(fd, QFile::encodeName(step).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(fd);
        fd = next;
    }
    return fd;
}

void removeFrom(int folderFd, const QString &folder)
{
    // The stream owns a descriptor of its own; `folderFd` stays for the removals.
    DIR *stream = ::fdopendir(::dup(folderFd));
    if (!stream)
        return;
    // Names are gathered first and removed only after the stream is closed, so unlinking does not
    // disturb the directory walk.
    QList<QByteArray> left;
    while (const dirent *entry = ::readdir(stream))
        if (TempNames::isLeftBehind(folder, QFile::decodeName(entry->d_name)))
            left << QByteArray(entry->d_name);
    ::closedir(stream);
    for (const QByteArray &name : std::as_const(left)) {
        struct stat info {
        };
        // Checked again by name without following links, so a link, a folder or another user's
        // file with a temporary-looking name stays.
        if (::fstatat(folderFd, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlinkat(folderFd, name.constData(), 0);
    }
}

} // namespace

void removeLeftTemporaries()
{
    const int dataFd = ::open(QFile::encodeName(dataDir()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Without a data folder there is nothing to clean.
    if (dataFd < 0)
        return;
    for (const QString &folder : TempNames::folders()) {
        const int fd = openFolderBelow(dataFd, folder);
        // A folder that is missing, or reached through a link, is skipped.
        if (fd < 0)
            continue;
        removeFrom(fd, folder);
        ::close(fd);
    }
    ::close(dataFd);
}

} // namespace AppPaths
