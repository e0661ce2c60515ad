#pragma once

#include <QString>

class QPrinter;
class QWidget;

// The one way every print of the program takes: the printer of the run, and
// on a machine without a printer a PDF file the user names.
namespace PrintRoad
{

// The printer every print of the run goes to, on letter paper: the system's
// default printer until the print dialog chooses another, or a PDF file.
QPrinter &printer();
// A printer to print on: a PDF file named, or a printer the system knows.
bool usable(const QPrinter &printer);
// The PDF file to write, asked for in a save dialog that offers `fileName`;
// empty when the user cancels.
QString askPdfFile(QWidget *parent, const QString &fileName);
// The name a PDF file of `what` (a worksheet, a summary) is offered under:
// the company's ticker and `what`, "BRLW worksheet.pdf"; `what` alone without
// a ticker fit for a file name.
QString pdfFileName(const QString &ticker, const QString &what);

// The box of a print that failed: the PDF file's problem when the file could
// not be written, else the "Printer Error" box.
void tellFailure(const QString &fileProblem);

// The printer writing to a PDF file for one job, as it was again afterwards.
// An empty file name leaves the printer alone.
class PdfForOneJob
{
  public:
    PdfForOneJob(QPrinter &printer, const QString &file);
    ~PdfForOneJob();
    PdfForOneJob(const PdfForOneJob &) = delete;
    PdfForOneJob &operator=(const PdfForOneJob &) = delete;

  private:
    QPrinter &m_printer;
    bool m_set;
    int m_format;
    QString m_file;
};

} // namespace PrintRoad
