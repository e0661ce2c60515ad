#include "PageShots.h"

#include "Clock.h"
#include "PrinterSurface.h"
#include "TestSupport.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>

PageShots::PageShots() : m_folder(qEnvironmentVariable("QUARRIN_SHOTS")), m_kept(!m_folder.isEmpty())
{
    if (!m_kept)
        m_folder = m_temp.path();
}

void PageShots::keep(const QImage &image, const QString &name) const
{
    if (m_kept)
        image.save(QDir(m_folder).filePath(name + QStringLiteral(".png")));
}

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

int PageShots::pages(const QString &pdf)
{
    const auto match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n")).match(runProgram(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString PageShots::layoutText(const QString &pdf)
{
    return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}
