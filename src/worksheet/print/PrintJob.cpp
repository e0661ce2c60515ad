#include "PrintJob.h"

#include "AtomicFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>

PrintJob::Outcome PrintJob::run(QPrinter &printer, const std::function<bool(QPagedPaintDevice &)> &draw)
{
    if (printer.outputFormat() != QPrinter::PdfFormat)
        return {draw(printer) && printer.printerState() != QPrinter::Error, QString()};

    const QString target = printer.outputFileName();
    if (target.isEmpty())
        return {};
    // Not through the printer: its PDF engine tells no failed write, and keeps
    // one for every later job of the run, which then writes nothing. A writer
    // of the job's own draws into memory; the file is written from there.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&document);
        writer.setPageLayout(printer.pageLayout());
        writer.setResolution(printer.resolution());
        writer.setPdfVersion(printer.pdfVersion());
        writer.setCreator(printer.creator());
        writer.setTitle(printer.docName());
        if (!draw(writer))
            return {};
    }
    if (document.data().isEmpty())
        return {};

    AtomicFile file(target);
    // Readable as a file the user saved, not as a private temporary one.
    const QFileInfo info(target);
    file.setPermissions(info.exists() && !info.isSymLink()
                            ? info.permissions()
                            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (file.open() && file.write(document.data()) && file.commit())
        return {true, QString()};
    return {false, file.problem()};
}
