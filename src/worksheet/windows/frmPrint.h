#pragma once

#include "DialogButton.h"
#include "PrintJob.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QCheckBox;
class QLabel;
class QPrinter;
class QRadioButton;
class formView;

// "Print Options": prints the worksheet's front, back or both sides (the
// default) on the printer of the run, each page drawn by the worksheet on a
// printer canvas. The pages are drawn whole before the job starts, so a
// failure sends nothing; it is told in the "Printer Error" box, or, for a PDF
// file that cannot be written, by the file's name and the cause. Without a
// printer to print on, Print asks for the PDF file to write. The window closes
// itself after printing, after an error and on Cancel.
class frmPrint : public QDialog
{
    Q_OBJECT
  public:
    explicit frmPrint(QWidget *parent = nullptr);
    ~frmPrint() override;

    // The worksheet to print; set before the window is shown. Its canvases
    // are as they were once the window has printed.
    formView *qnsw = nullptr;

    // The printer every print of the run goes to: the system's default printer
    // until Print Setup chooses another, or a PDF file.
    static QPrinter &printer();
    // The platform's print dialog on the printer of the run (64 asks for the
    // setup form; the dialog is the same). Cancel changes nothing.
    void PrinterSet(int16_t vflags);
    // Loads ahead what the first print of a run would otherwise wait for: the
    // printer of the run, the page fonts at its sizes and the PDF writer's own
    // start. Both sides of a company without figures are drawn for it and
    // written to a scratch PDF file that is then removed; nothing is printed.
    static void warmUp();
    // Prints the sides the options select, then closes.
    void printWorksheet();

    // 0 Print, 1 Cancel, 2 Print Setup, 3..5 the labels Front, Back and Both,
    // 6 the (hidden) label of the form-only box.
    QLabel *picCmd(int index) const;
    QRadioButton *rPrintSelect(int index) const;
    QCheckBox *ckFormOnly() const { return m_formOnly; }

    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void picCmd_Click(int index);
    PrintJob::Outcome printPages();

    std::array<DialogButton, 7> m_buttons;
    std::array<QRadioButton *, 3> m_select{};
    QCheckBox *m_formOnly = nullptr;
};
