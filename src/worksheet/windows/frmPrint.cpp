#include "frmPrint.h"

#include "BlockingWork.h"
#include "DialogPlace.h"
#include "FocusMark.h"
#include "PictureWindow.h"
#include "PrintRecording.h"
#include "PrintRoad.h"
#include "ResourcePicture.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsMouseTracker.h"
#include "clsQNSW.h"
#include "formView.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

namespace
{

// Places as the background picture draws them, in twips.
const QRect kCmd[7] = {{1920, 3105, 1095, 390}, {3225, 3105, 1110, 405}, {4560, 3105, 1095, 405},
                       {2280, 1605, 540, 180},  {2295, 1980, 480, 180},  {2295, 2355, 480, 180},
                       {2655, 2670, 3135, 210}};
const char *const kCaptions[7] = {"Print", "Cancel", "Print Setup", "Front", "Back", "Both", "Form only"};
// Pixels between an option's round mark and its label.
constexpr int kMarkGap = 4;
const char *const kSelectTexts[3] = {"Front", "Back", "Print Both Sides"};
const QRect kFormOnly(2355, 2655, 210, 210);

QRect pixels(const QRect &twips)
{
    return QRect(PictureWindow::px(twips.left()), PictureWindow::px(twips.top()), PictureWindow::px(twips.width()),
                 PictureWindow::px(twips.height()));
}

std::shared_ptr<clsCanvas> printerCanvas(Surface &sheet, int32_t fontScaleFactor)
{
    auto canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = fontScaleFactor;
    canvas->RegisterCanvasScaleAndMargins(sheet, 0, 0.25f, 0, 0.25f);
    return canvas;
}

// The sides drawn on printer canvases of the pages; false when a page
// routine failed. The worksheet is left with those canvases.
bool drawSides(formView &sheet, PrintRecording &pages, bool front, bool back, bool figures)
{
    sheet.setFrontCanvas(printerCanvas(pages, 11000));
    sheet.setBackCanvas(printerCanvas(pages, 11800));
    try {
        if (front) {
            sheet.drawFront();
            if (figures)
                sheet.printDataOnFront();
        }
        // A new sheet only between the sides: never an empty last one.
        if (front && back)
            pages.newPage();
        if (back) {
            sheet.drawBack();
            if (figures)
                sheet.printDataOnBack();
        }
    } catch (const std::exception &e) {
        qWarning().noquote() << QStringLiteral("The worksheet could not be drawn for printing: %1")
                                    .arg(QString::fromLocal8Bit(e.what()));
        return false;
    } catch (...) {
        qWarning("The worksheet could not be drawn for printing: an unknown error");
        return false;
    }
    return true;
}

} // namespace

frmPrint::frmPrint(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedNoControlBox))
{
    setWindowTitle(QStringLiteral("Print Options"));
    const QImage background = Module1::loadResourcePicture(QStringLiteral("frmprint.jpg"));
    const QImage highlighted = Module1::loadResourcePicture(QStringLiteral("print_on.jpg"));
    PictureWindow::setBackground(this, QPixmap::fromImage(background), QSize(7125, 4380));

    const QFont font = WindowFont::make("MS Sans Serif", 9.75);
    for (int i = 0; i < 3; ++i) {
        m_select[i] = new QRadioButton(QLatin1String(kSelectTexts[i]), this);
        m_select[i]->setObjectName(QStringLiteral("rPrintSelect%1").arg(i));
        m_select[i]->setFont(font);
        // Only the round mark shows: its text is part of the picture beside
        // it. The mark is whole and stands a little apart from that label.
        const QStyle *style = m_select[i]->style();
        const QSize mark(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, m_select[i]),
                         style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, m_select[i]));
        const QRect label = pixels(kCmd[3 + i]);
        m_select[i]->setGeometry(
            QRect(QPoint(label.left() - kMarkGap - mark.width(), label.center().y() - mark.height() / 2), mark));
    }
    m_select[2]->setChecked(true);
    m_formOnly = new QCheckBox(this);
    m_formOnly->setObjectName(QStringLiteral("ckFormOnly"));
    m_formOnly->setGeometry(pixels(kFormOnly));
    m_formOnly->hide();

    clsMouseTracker *tracker = clsMouseTracker::shared();
    for (int i = 0; i < 7; ++i) {
        m_buttons[i].make(
            this, QStringLiteral("Print"), kCmd[i], DialogButton::cut(background, kCmd[i]),
            DialogButton::cut(highlighted, kCmd[i]), tracker, [this, i] { picCmd_Click(i); },
            QLatin1String(kCaptions[i]));
        m_buttons[i].box->setObjectName(QStringLiteral("picCmd%1").arg(i));
    }
    m_buttons[6].box->hide();
    // A style frames a focused option's text, which the picture holds instead:
    // the mark goes round the option's round mark and the label beside it.
    for (int i = 0; i < 3; ++i) {
        auto *area = new QWidget(this);
        area->setAttribute(Qt::WA_TransparentForMouseEvents);
        area->setGeometry(m_select[i]
                              ->geometry()
                              .united(m_buttons[static_cast<std::size_t>(3 + i)].box->geometry())
                              .adjusted(-3, -3, 3, 3));
        FocusMark::follow(m_select[i], area);
    }
    // The keyboard starts on the side chosen, "Print Both Sides", shown.
    m_select[2]->setFocus();
    FocusMark::showFromStart(this);

    DialogPlace::centreOnOwner(this, parent ? parent->window() : nullptr);
}

frmPrint::~frmPrint() = default;

QPrinter &frmPrint::printer()
{
    return PrintRoad::printer();
}

QLabel *frmPrint::picCmd(int index) const
{
    return index >= 0 && index < 7 ? m_buttons[static_cast<std::size_t>(index)].box : nullptr;
}

QRadioButton *frmPrint::rPrintSelect(int index) const
{
    return index >= 0 && index < 3 ? m_select[static_cast<std::size_t>(index)] : nullptr;
}

void frmPrint::picCmd_Click(int index)
{
    switch (index) {
    case 0:
        printWorksheet();
        break;
    case 1:
        reject();
        break;
    case 2:
        PrinterSet(64);
        break;
    case 3:
    case 4:
    case 5:
        m_select[static_cast<std::size_t>(index - 3)]->setChecked(true);
        break;
    case 6:
        m_formOnly->setChecked(!m_formOnly->isChecked());
        break;
    default:
        break;
    }
}

void frmPrint::keyPressEvent(QKeyEvent *event)
{
    // Enter is Print from any choice; a picture button with the focus takes
    // its own Enter before it gets here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        picCmd_Click(0);
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPrint::warmUp()
{
    // A company without figures draws every form and most page fonts; its
    // worksheet writes no view data.
    clsCompany blank;
    clsQNSW sheet;
    sheet.setCompany(&blank);
    PrintRecording pages(printer());
    if (!drawSides(sheet, pages, true, true, true))
        return;
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return;
    QPrinter file(QPrinter::HighResolution);
    file.setOutputFormat(QPrinter::PdfFormat);
    file.setOutputFileName(scratch.filePath(QStringLiteral("warm-up.pdf")));
    pages.print(file);
}

void frmPrint::PrinterSet(int16_t vflags)
{
    // The platform has one dialog for choosing and setting up a printer.
    Q_UNUSED(vflags);
    QPrintDialog dialog(&printer(), this);
    dialog.exec();
}

void frmPrint::printWorksheet()
{
    // Without a printer the pages go to a PDF file the user names; without
    // one named the options stay open.
    QString pdf;
    if (qnsw && !PrintRoad::usable(printer())) {
        const clsCompany *company = qnsw->company();
        pdf = PrintRoad::askPdfFile(
            this, PrintRoad::pdfFileName(company ? company->Ticker() : QString(), QStringLiteral("worksheet")));
        if (pdf.isEmpty())
            return;
    }
    const PrintRoad::PdfForOneJob file(printer(), pdf);
    PrintJob::Outcome job;
    {
        const BlockingWork busy;
        hide();
        job = printPages();
    }
    if (!job.printed)
        PrintRoad::tellFailure(job.fileProblem);
    done(job.printed ? QDialog::Accepted : QDialog::Rejected);
}

PrintJob::Outcome frmPrint::printPages()
{
    QPrinter &sheetPrinter = printer();
    if (!qnsw || !PrintRoad::usable(sheetPrinter))
        return {};
    const bool front = m_select[0]->isChecked() || m_select[2]->isChecked();
    const bool back = m_select[1]->isChecked() || m_select[2]->isChecked();
    const bool figures = !m_formOnly->isChecked();

    PrintRecording pages(sheetPrinter);
    const auto screenFront = qnsw->FrontCanvas();
    const auto screenBack = qnsw->BackCanvas();
    const bool drawn = drawSides(*qnsw, pages, front, back, figures);
    // No printer canvas stays with the worksheet.
    qnsw->setFrontCanvas(screenFront);
    qnsw->setBackCanvas(screenBack);
    if (!drawn)
        return {};
    return pages.print(sheetPrinter);
}

void frmPrint::done(int result)
{
    for (DialogButton &b : m_buttons)
        b.unregister();
    QDialog::done(result);
}
