#include "PrintJob.h"

#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <cstdio>

bool PrintJob::run(QPrinter &printer, const std::function<bool(QPrinter &)> &draw)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return draw(printer);

    const QString target = printer.outputFileName();
    if (target.isEmpty())
        return false;
    const QFileInfo info(target);
    QTemporaryFile part(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!part.open())
        return false;
    printer.setOutputFileName(part.fileName());
    printer.setOutputFormat(QPrinter::PdfFormat);
    bool written = draw(printer);
    printer.setOutputFileName(target);
    printer.setOutputFormat(QPrinter::PdfFormat);
    if (!written)
        return false;
    // Readable as a file the user saved, not as a private temporary one.
    const QFile::Permissions keep =
        info.exists() ? info.permissions() : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    part.setPermissions(keep);
    // rename(2) replaces the name itself: a link there is not followed.
    written = std::rename(QFile::encodeName(part.fileName()).constData(), QFile::encodeName(target).constData()) == 0;
    part.setAutoRemove(!written);
    return written;
}
