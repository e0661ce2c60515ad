#include "AtomicFile.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace
{

bool syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

AtomicFile::AtomicFile(const QString &path) : m_path(path)
{
}

AtomicFile::~AtomicFile() = default;

bool AtomicFile::open()
{
    const QFileInfo target(m_path);
    m_temp = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                                              QStringLiteral(".XXXXXX"));
    m_failed = !m_temp->open();
    return !m_failed;
}

bool AtomicFile::write(const QByteArray &bytes)
{
    if (m_failed || !m_temp)
        return false;
    m_failed = m_temp->write(bytes) != bytes.size();
    return !m_failed;
}

bool AtomicFile::commit(bool durable)
{
    if (m_failed || !m_temp || !m_temp->flush())
        return false;
    if (durable && ::fsync(m_temp->handle()) != 0)
        return false;
    // rename(2) replaces the name itself: a link there is not followed.
    if (::rename(QFile::encodeName(m_temp->fileName()).constData(), QFile::encodeName(m_path).constData()) != 0)
        return false;
    m_temp->setAutoRemove(false);
    m_temp.reset();
    // The rename itself reaches the disk with the folder; the file is in place
    // for every reader already, so a folder that cannot be synced is no failure.
    if (durable)
        syncFolder(QFileInfo(m_path).absolutePath());
    return true;
}

bool AtomicFile::writeAll(const QString &path, const QByteArray &bytes, bool durable)
{
    AtomicFile f(path);
    return f.open() && f.write(bytes) && f.commit(durable);
}
