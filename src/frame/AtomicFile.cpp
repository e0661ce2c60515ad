/*
 * Writes a file through a uniquely named temporary beside its target, created owner-only with
 * O_EXCL and O_NOFOLLOW, then renamed over the target by commit. open, write and commit must come
 * in that order. A failing step records errno in m_error and goes through fail, which closes and
 * unlinks the temporary so the target stays as it was. writeAll chains the three calls, and the
 * static makeEmpty and putInPlace offer the same create and rename steps for a file that other
 * code fills.
 */
#include "AtomicFile.h"

#include "FileFault.h"
#include "TempNames.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

// Best effort: a folder that cannot be opened is skipped.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Translates Qt permission flags into mode bits; ReadOwner, WriteOwner, ReadGroup and ReadOther
// together give 0644.
mode_t modeOf(QFileDevice::Permissions p)
{
    const struct {
        QFileDevice::Permission qt;
        mode_t bit;
    } bits[] = {
        {QFileDevice::ReadOwner, S_IRUSR}, {QFileDevice::WriteOwner, S_IWUSR}, {QFileDevice::ExeOwner, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP}, {QFileDevice::WriteGroup, S_IWGRP}, {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH}, {QFileDevice::WriteOther, S_IWOTH}, {QFileDevice::ExeOther, S_IXOTH}};
    mode_t mode = 0;
    for (const auto &b : bits)
        if (p.testFlag(b.qt))
            mode |= b.bit;
    return mode;
}

} // namespace

AtomicFile::AtomicFile(const QString &path) : m_path(path)
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail()
{
    // The first error is kept, so a later failure during cleanup does not overwrite it; an errno
    // of 0 is reported as EIO so a failure never reads as 0.
    if (m_error == 0)
        m_error = errno != 0 ? errno : EIO;
    discard();
    return false;
}

void AtomicFile::discard()
{
    // The descriptor and name are reset, so a second call, such as the destructor's after a commit
    // or failure, does nothing more.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temp.isEmpty())
        ::unlink(m_temp.constData());
    m_temp.clear();
}

bool AtomicFile::open()
{
    // Opening again throws away any earlier temporary and clears the error.
    discard();
    m_error = 0;
    // Up to 100 names are tried; only a name clash (EEXIST) leads to another try, and any other
    // error fails at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = TempNames::atomic(m_path);
        const QByteArray encoded = QFile::encodeName(name);
        // Made here, owner-only, never through a link.
        m_fd = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd >= 0) {
            m_temp = encoded;
            return true;
        }
        if (errno != EEXIST)
            return fail();
    }
    return fail();
}

bool AtomicFile::write(const QByteArray &bytes)
{
    if (m_fd < 0)
        return false;
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    // write may take fewer bytes than asked, so the loop continues from where it stopped. An
    // interrupted call is retried, and a zero-byte write counts as a failure so the loop cannot
    // spin.
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail();
        data += n;
        left -= n;
    }
    return true;
}

void AtomicFile::setPermissions(QFileDevice::Permissions permissions)
{
    m_modeSet = true;
    m_permissions = permissions;
}

bool AtomicFile::commit(bool durable)
{
    if (m_fd < 0)
        return false;
    // The mode is set through the open descriptor before the rename, so the target appears with
    // its final mode at once.
    if (m_modeSet && ::fchmod(m_fd, modeOf(m_permissions)) != 0)
        return fail();
    if (durable && ::fsync(m_fd) != 0)
        return fail();
    // Some file systems tell a failed write only when the file is closed.
    const int fd = m_fd;
    // m_fd is cleared before close so that fail() does not close the same descriptor again.
    m_fd = -1;
    if (::close(fd) != 0)
        return fail();
    // m_temp is cleared only after a successful rename, so a failure still unlinks the temporary
    // while success leaves the renamed file alone.
    if (!rename(m_temp, m_path, durable))
        return fail();
    m_temp.clear();
    return true;
}

bool AtomicFile::rename(const QByteArray &from, const QString &to, bool durable)
{
    // rename(2) replaces the name itself: a link there is not followed.
    if (::rename(from.constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    // The rename itself reaches the disk with the folder; the file is in place
    // for every reader already, so a folder that cannot be synced is no failure.
    if (durable)
        syncFolder(QFileInfo(to).absolutePath());
    return true;
}

int AtomicFile::makeEmpty(const QString &path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // An existing file at path gives EEXIST rather than being truncated.
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

int AtomicFile::putInPlace(const QString &whole, const QString &target)
{
    const QByteArray from = QFile::encodeName(whole);
    const int fd = ::open(from.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // errno is saved before close can change it; the file's bytes reach the disk before the
    // rename, which is durable too.
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    if (!synced)
        return error;
    return rename(from, target, true) ? 0 : errno;
}

QString AtomicFile::problem() const
{
    // Empty until a step has failed.
    return m_error == 0 ? QString() : FileFault::couldNotBeWritten(m_path, m_error);
}

bool AtomicFile::writeAll(const QString &path, const QByteArray &bytes, bool durable)
{
    AtomicFile f(path);
    // A failed step skips the rest, and f's destructor removes the temporary.
    return f.open() && f.write(bytes) && f.commit(durable);
}
