// The printed half of PageShots, in the printing tests' program only: the
// rest of the worksheet's tests run without a printer.
#include "Clock.h"
#include "PageShots.h"
#include "PrinterSurface.h"
#include "TestSupport.h"

#include <QDir>
#include <QPrinter>

QString PageShots::printLetter(const QString &name, const std::function<void(Surface &)> &draw) const
{
    const QString file = QDir(m_folder).filePath(name + QStringLiteral(".pdf"));
    bool ok = false;
    {
        const ManualClock clock(QDateTime(QDate(2008, 2, 29), QTime(16, 45)));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        PrinterSurface sheet(printer);
        draw(sheet);
        sheet.endDoc();
        ok = sheet.ok();
    }
    if (ok && m_kept)
        runProgram(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                    file, QDir(m_folder).filePath(name + QStringLiteral("-print"))});
    return ok ? file : QString();
}
