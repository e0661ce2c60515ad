/*
 * Copies each picture carried under :/companyviews/images to the companyviews/images folder on
 * disk, writing only those missing there or whose bytes differ, and returns false if the folder
 * cannot be made or any write fails.
 */
#include "PagePictures.h"

#include "AppPaths.h"
#include "AtomicFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtDebug>

namespace PagePictures
{

bool install()
{
    const QString folder = AppPaths::file(QStringLiteral("companyviews/images"));
    if (!AppPaths::makeFolder(folder)) {
        qWarning().noquote() << QStringLiteral("The page pictures' folder %1 cannot be made").arg(folder);
        return false;
    }
    bool all = true;
    QDirIterator carried(QStringLiteral(":/companyviews/images"), QDir::Files);
    while (carried.hasNext()) {
        QFile source(carried.next());
        // An unreadable carried picture is skipped and does not make the result false.
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = source.readAll();
        const QString target = folder + QLatin1Char('/') + carried.fileName();
        QFile installed(target);
        // A missing file fails to open and falls through to the write; the sizes are compared
        // before the whole file is read.
        if (installed.open(QIODevice::ReadOnly) && installed.size() == bytes.size() && installed.readAll() == bytes)
            continue;
        installed.close();
        // Carried with the program, so no sync to disk.
        if (!AtomicFile::writeAll(target, bytes, false)) {
            qWarning().noquote() << QStringLiteral("The page picture %1 cannot be written").arg(target);
            all = false;
        }
    }
    return all;
}

} // namespace PagePictures
