/*
 * Printing helpers shared by the windows: one printer kept for the whole run, a check that it can
 * take a job, a save dialog and a name for PDF files, the message after a failed job, and a guard
 * that points the printer at a PDF file for one job and then restores it.
 */
#include "PrintRoad.h"

#include "Notifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <memory>

namespace
{

std::unique_ptr<QPrinter> &sharedPrinter()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// Where the last PDF file went in this run.
QString &lastFolder()
{
    static QString folder;
    return folder;
}

} // namespace

QPrinter &PrintRoad::printer()
{
    auto &printer = sharedPrinter();
    if (!printer) {
        // Made on first use and then shared, so page size, orientation and the chosen printer
        // carry from one job to the next within the run.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setPageOrientation(QPageLayout::Portrait);
        // Gone with the application, before the printing support it may hold.
        qAddPostRoutine([] { sharedPrinter().reset(); });
    }
    return *printer;
}

bool PrintRoad::usable(const QPrinter &printer)
{
    // A PDF target needs only a file name; a paper target needs a named printer that Qt reports as
    // valid.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return !printer.printerName().isEmpty() && printer.isValid();
}

QString PrintRoad::askPdfFile(QWidget *parent, const QString &fileName)
{
    // The folder tried is the last one used, then Documents, then home when the one before is
    // empty or missing.
    QString folder = lastFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QFileDialog dialog(parent, QStringLiteral("Save as PDF"), folder, QStringLiteral("PDF files (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.selectFile(fileName);
    // An empty string means the user cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().constFirst();
    lastFolder() = QFileInfo(file).absolutePath();
    return file;
}

QString PrintRoad::pdfFileName(const QString &ticker, const QString &what)
{
    // A record's ticker line comes from outside: only what a ticker is made of
    // goes into a file name.
    static const QRegularExpression tickerLike(QStringLiteral("^[A-Za-z0-9^][A-Za-z0-9.^-]{0,9}$"));
    // The ticker is trimmed and upper-cased first: " abc " becomes "ABC", which matches and gives
    // "ABC <what>.pdf", while a ticker with a slash or an inner space fails and gives
    // "<what>.pdf".
    const QString t = ticker.trimmed().toUpper();
    const QString name = tickerLike.match(t).hasMatch() ? t + QLatin1Char(' ') + what : what;
    return name + QStringLiteral(".pdf");
}

void PrintRoad::tellFailure(const QString &fileProblem)
{
    // The user can free the disk or choose another folder: no printer to check.
    if (!fileProblem.isEmpty()) {
        Msg::box(fileProblem, MsgButtons::Ok, MsgIcon::Critical);
        return;
    }
    Msg::box(QStringLiteral("There seems to be a problem with your printer.  Please check your printer setup and try "
                            "your request again."),
             MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Printer Error"));
}

PrintRoad::PdfForOneJob::PdfForOneJob(QPrinter &printer, const QString &file)
    : m_printer(printer), m_set(!file.isEmpty()), m_format(printer.outputFormat()), m_file(printer.outputFileName())
{
    // An empty file name leaves the printer as it was, and the destructor then restores nothing.
    if (!m_set)
        return;
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setOutputFileName(file);
}

PrintRoad::PdfForOneJob::~PdfForOneJob()
{
    if (!m_set)
        return;
    // The saved file name and format go back, so later jobs find the printer as it was before this
    // one.
    m_printer.setOutputFileName(m_file);
    m_printer.setOutputFormat(static_cast<QPrinter::OutputFormat>(m_format));
}
