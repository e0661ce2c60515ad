/*
 * Drives the print-options window, frmPrint, through clicks and key presses and checks what
 * reaches the printer returned by frmPrint::printer(), which SetUp points at a PDF file so the
 * output can be read back with PdfReader. PrintTest loads the sample company into a worksheet,
 * makes an out folder for that file, and clears the printer's file name on teardown, because that
 * printer is reached through a static accessor and is not tied to any one window. The painter's
 * calls list shows which page routines ran and on which target, and a name put in its failAt is
 * expected to make that routine fail; RecordingNotifier collects the messages that would have been
 * shown. Later tests install WorksheetDrawing and check the drawn text, the PDF name offered when
 * no printer is usable, and printing onto a full disk.
 */
#include "FixtureCompanies.h"
#include "PdfReader.h"
#include "PrintRoad.h"
#include "SidePainter.h"
#include "TestSupport.h"
#include "WidgetEvents.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsQNSW.h"
#include "frmPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

namespace
{

// Text that every failing page routine is expected to report; a file that cannot be written
// reports its own message instead, as the failure cases show.
const QString kPrinterError = QStringLiteral(
    "There seems to be a problem with your printer.  Please check your printer setup and try your request again.");

class PrintTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        Fixtures::sample().fillAsLoaded(company);
        sheet.setCompany(&company);
        pdf = path(QStringLiteral("out/worksheet.pdf"));
        // Made before any print: without it, every write would fail the same way as the
        // missing-folder case in AFailedPrintSendsNothingAndSaysSo.
        QDir(m_dir.path()).mkdir(QStringLiteral("out"));
        // The same printer is used by every window, so each test sets it up afresh to write a PDF
        // into the out folder.
        QPrinter &p = frmPrint::printer();
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    }
    void TearDown() override
    {
        // Cleared before the base teardown so this test's PDF path does not carry over into the
        // next test through the printer.
        frmPrint::printer().setOutputFileName(QString());
        DataDirTest::TearDown();
    }

    // Opens the window on the worksheet, clicks the buttons given, in order.
    void clickThrough(std::initializer_list<int> buttons, bool formOnly = false)
    {
        // The window lives only for this call, so closed has to be read before it is destroyed; a
        // print or cancel click is expected to hide it.
        frmPrint window;
        window.qnsw = &sheet;
        window.show();
        // Set whether or not the box is shown: the form-only case expects this state alone to drop
        // the printDataOn routines.
        window.ckFormOnly()->setChecked(formOnly);
        for (int b : buttons)
            click(window.picCmd(b));
        // Stays false when the click leaves the window open, as the printer dialog and a cancelled
        // file dialog do.
        closed = !window.isVisible();
    }

    QStringList filesIn(const QString &folder) const
    {
        // Hidden files count too, so any leftover temporary or partial file beside the PDF makes
        // the listing differ.
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    SidePainter painter;
    RecordingNotifier notes;
    clsCompany company;
    clsQNSW sheet;
    QString pdf;
    bool closed = false;
};

} // namespace

TEST_F(PrintTest, OpensOnBothSidesWithTheFormOnlyBoxHidden)
{
    frmPrint window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Options"));
    // Both sides, option 2, is chosen on opening, and the form-only box and picCmd(6) start
    // hidden.
    EXPECT_TRUE(window.rPrintSelect(2)->isChecked());
    EXPECT_FALSE(window.ckFormOnly()->isVisible());
    EXPECT_FALSE(window.ckFormOnly()->isChecked());
    EXPECT_FALSE(window.picCmd(6)->isVisible());
    // A label selects its option as its round mark does.
    const struct {
        int label;
        int option;
    } labels[] = {{4, 1}, {3, 0}, {5, 2}};
    // Label picCmd(3 + n) selects option n; the order 4, 3, 5 changes the selection on every
    // click, starting from Both.
    for (const auto &l : labels) {
        click(window.picCmd(l.label));
        EXPECT_TRUE(window.rPrintSelect(l.option)->isChecked()) << l.label;
    }
    // Clicking a label only selects: it neither prints nor closes.
    EXPECT_TRUE(window.isVisible());
}

// Each round mark shows whole and a little apart from its label, level with it.
TEST_F(PrintTest, EachRoundMarkStandsApartFromItsLabel)
{
    frmPrint window;
    window.show();
    for (int i = 0; i < 3; ++i) {
        const QRect mark = window.rPrintSelect(i)->geometry();
        const QRect label = window.picCmd(3 + i)->geometry();
        const QStyle *style = window.rPrintSelect(i)->style();
        // A mark smaller than the style's indicator would be clipped.
        EXPECT_GE(mark.width(), style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth)) << i;
        EXPECT_GE(mark.height(), style->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)) << i;
        // QRect::right is left + width - 1, so a difference of 4 leaves three clear columns: mark
        // ending at 20 and label starting at 24 leave 21, 22 and 23 free.
        EXPECT_GE(label.left() - mark.right(), 4) << i;
        // One pixel of slack allows either centre to round differently when the two heights differ
        // by an odd amount.
        EXPECT_LE(std::abs(label.center().y() - mark.center().y()), 1) << i;
        EXPECT_GE(mark.left(), 0) << i;
    }
}

TEST_F(PrintTest, EachChoicePrintsItsSidesInOneDocument)
{
    // Both sides come out as one two-page document, front first, and each side's draw routine runs
    // before its figures routine.
    const struct {
        int label; // 3 Front, 4 Back, 5 Both
        bool formOnly;
        QStringList pages;
        QStringList calls;
    } cases[] = {
        {3,
         false,
         {QStringLiteral("FRONT PAGE")},
         {QStringLiteral("drawFront@printer"), QStringLiteral("printDataOnFront@printer")}},
        {4,
         false,
         {QStringLiteral("BACK PAGE")},
         {QStringLiteral("drawBack@printer"), QStringLiteral("printDataOnBack@printer")}},
        {5,
         false,
         {QStringLiteral("FRONT PAGE"), QStringLiteral("BACK PAGE")},
         {QStringLiteral("drawFront@printer"), QStringLiteral("printDataOnFront@printer"),
          QStringLiteral("drawBack@printer"), QStringLiteral("printDataOnBack@printer")}},
        {5,
         true,
         {QStringLiteral("FRONT PAGE"), QStringLiteral("BACK PAGE")},
         {QStringLiteral("drawFront@printer"), QStringLiteral("drawBack@printer")}},
    };
    // Each case starts from a removed PDF and an empty call log, so the pages and calls belong to
    // this print alone.
    for (const auto &c : cases) {
        QFile::remove(pdf);
        painter.calls.clear();
        // The side is chosen by its label, then picCmd(0) prints; with formOnly both sides are
        // still drawn but no figures routine runs.
        clickThrough({c.label, 0}, c.formOnly);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(notes.shown.isEmpty());
        EXPECT_EQ(painter.calls, c.calls) << c.label;
        // ASSERT, so that no page is read past the document's end when the count is wrong.
        ASSERT_EQ(PdfReader::pageCount(pdf), c.pages.size()) << c.label;
        for (int page = 1; page <= c.pages.size(); ++page)
            EXPECT_EQ(PdfReader::pageText(pdf, page), c.pages[page - 1]) << c.label << " page " << page;
        // Nothing but the document is left beside it.
        EXPECT_EQ(filesIn(QStringLiteral("out")), QStringList{QStringLiteral("worksheet.pdf")});
        // The worksheet keeps no printer canvas.
        EXPECT_EQ(sheet.FrontCanvas(), nullptr);
        // No printing canvas is left on the worksheet after a successful print.
        EXPECT_EQ(sheet.BackCanvas(), nullptr);
    }
}

TEST_F(PrintTest, AFailedPrintSendsNothingAndSaysSo)
{
    // Its folder is never made, so the printer cannot create the file there.
    const QString missing = path(QStringLiteral("missing/worksheet.pdf"));
    const struct {
        const char *what;
        QString file;   // the PDF the printer writes to
        QString failAt; // the page routine that fails
        QString text;
        QString title;
    } cases[] = {
        // The file's problem is the user's to mend, not the printer's.
        {"a folder that is not there", missing, QString(),
         missing + QStringLiteral(" could not be written: no such file or directory"), Msg::appTitle()},
        {"the back's figures fail", pdf, QStringLiteral("printDataOnBack@printer"), kPrinterError,
         QStringLiteral("Printer Error")},
        {"the front fails", pdf, QStringLiteral("drawFront@printer"), kPrinterError, QStringLiteral("Printer Error")},
    };
    for (const auto &c : cases) {
        notes.shown.clear();
        frmPrint::printer().setOutputFileName(c.file);
        frmPrint::printer().setOutputFormat(QPrinter::PdfFormat);
        // An empty failAt lets every routine succeed, so in the first case only the file fails.
        painter.failAt = c.failAt;
        clickThrough({0});
        EXPECT_TRUE(closed) << c.what;
        // A single critical message with an OK button is expected for each failed print, whichever
        // step failed.
        ASSERT_EQ(notes.shown.size(), 1) << c.what;
        EXPECT_EQ(notes.shown[0].text, c.text);
        EXPECT_EQ(notes.shown[0].title, c.title);
        EXPECT_EQ(notes.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(notes.shown[0].buttons, MsgButtons::Ok);
        // Even when the front was already drawn before the failure, no partial PDF is left in the
        // out folder.
        EXPECT_TRUE(filesIn(QStringLiteral("out")).isEmpty()) << c.what;
        EXPECT_EQ(sheet.FrontCanvas(), nullptr) << c.what;
    }
}

// On a machine without a printer, Print offers the PDF file at once; the
// next print asks again.
TEST_F(PrintTest, WithoutAPrinterPrintAsksForThePdfFile)
{
    // With no output file the printer counts as unusable, and that is what sends Print straight to
    // the file dialog.
    frmPrint::printer().setOutputFileName(QString());
    ASSERT_FALSE(PrintRoad::usable(frmPrint::printer()));

    // Cancelled: the options stay open, nothing drawn or said. The file
    // offered is named after the company.
    {
        frmPrint window;
        window.qnsw = &sheet;
        window.show();
        QString offered;
        // The callback handles the file dialog that Print opens; rejecting it is the user's
        // cancel.
        answerNextModal([&offered](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            // Only the file part of the offered name is compared, not its folder.
            offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->reject();
        });
        click(window.picCmd(0));
        EXPECT_TRUE(window.isVisible());
        // For the sample company this is its ticker, a space and worksheet.pdf, the form
        // PdfFileNameTest checks.
        EXPECT_EQ(offered, company.Ticker() + QStringLiteral(" worksheet.pdf"));
    }
    // Checked after the window is gone: a cancelled file dialog drew nothing at all.
    EXPECT_TRUE(painter.calls.isEmpty());

    answerNextModal([this](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        // Choosing the fixture's path puts the output in the out folder checked below.
        dialog->selectFile(pdf);
        static_cast<QDialog *>(dialog)->accept();
    });
    clickThrough({0});
    EXPECT_TRUE(closed);
    EXPECT_TRUE(notes.shown.isEmpty());
    // Both sides are chosen by default, so two pages.
    EXPECT_EQ(PdfReader::pageCount(pdf), 2);
    EXPECT_EQ(filesIn(QStringLiteral("out")), QStringList{QStringLiteral("worksheet.pdf")});
    // The chosen file does not stay as the printer's output, so the next print asks again.
    EXPECT_FALSE(PrintRoad::usable(frmPrint::printer()));
}

// A ticker names the file only as far as it is a ticker.
TEST(PdfFileNameTest, TheCompanysTickerLeadsTheName)
{
    // Lower case is raised and outer spaces are trimmed; a ticker with a slash, a leading dot or
    // dash, an inner space or newline, eleven letters, or none at all leaves only the base name
    // plus .pdf.
    const struct {
        const char *ticker;
        const char *name;
    } cases[] = {
        {"BRLW", "BRLW worksheet.pdf"},
        {"orvk.b", "ORVK.B worksheet.pdf"},
        {" HSAL ", "HSAL worksheet.pdf"},
        {"^DJI", "^DJI worksheet.pdf"},
        {"", "worksheet.pdf"},
        {"../x", "worksheet.pdf"},
        {"A/B", "worksheet.pdf"},
        {".HID", "worksheet.pdf"},
        {"-rf", "worksheet.pdf"},
        {"ABCDEFGHIJK", "worksheet.pdf"},
        {"A B", "worksheet.pdf"},
        {"A\nB", "worksheet.pdf"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrintRoad::pdfFileName(QString::fromUtf8(c.ticker), QStringLiteral("worksheet")),
                  QString::fromUtf8(c.name))
            << c.ticker;
}

TEST_F(PrintTest, CancelInEitherWindowSendsNothing)
{
    // Cancel in the print options: closed, nothing drawn or written.
    clickThrough({1});
    EXPECT_TRUE(closed);
    // No page routine ran, so neither side was drawn.
    EXPECT_TRUE(painter.calls.isEmpty());

    // Cancel in the printer dialog: the options stay open and the printer as it was.
    frmPrint window;
    window.qnsw = &sheet;
    window.show();
    bool dialogSeen = false;
    // A zero-delay timer fires once the event loop runs, which is inside the modal printer dialog
    // that the click below opens; closing it is the same as cancelling.
    QTimer::singleShot(0, [&] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            dialogSeen = true;
            dialog->close();
        }
    });
    click(window.picCmd(2));
    // Makes sure a dialog really opened, so the checks that follow are not passed by default.
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(window.isVisible());
    // The printer's file is still the one SetUp chose: a cancelled dialog leaves it unchanged.
    EXPECT_EQ(frmPrint::printer().outputFileName(), pdf);
    EXPECT_TRUE(filesIn(QStringLiteral("out")).isEmpty());
    EXPECT_TRUE(notes.shown.isEmpty());
}

// The picture buttons take no focus: Enter is Print, Esc is Cancel, from
// whichever choice has the focus.
TEST_F(PrintTest, TheKeyboardPrintsTheChosenSideOrCancels)
{
    const struct {
        Qt::Key key;
        QStringList pages;
    } cases[] = {
        {Qt::Key_Return, {QStringLiteral("BACK PAGE")}},
        {Qt::Key_Enter, {QStringLiteral("BACK PAGE")}},
        {Qt::Key_Escape, {}},
    };
    for (const auto &c : cases) {
        QFile::remove(pdf);
        frmPrint window;
        window.qnsw = &sheet;
        window.show();
        // Back is chosen in code and the key goes straight to that radio button, so the keys work
        // from the focused choice and not only from the window.
        window.rPrintSelect(1)->setChecked(true);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(window.rPrintSelect(1), &press);
        EXPECT_FALSE(window.isVisible()) << c.key;
        // The PDF was removed first, so after Escape a page count of zero is expected.
        EXPECT_EQ(PdfReader::pageCount(pdf), c.pages.size()) << c.key;
        if (!c.pages.isEmpty()) {
            EXPECT_EQ(PdfReader::pageText(pdf, 1), c.pages[0]) << c.key;
        }
    }
    EXPECT_TRUE(notes.shown.isEmpty());
}

TEST_F(DataDirTest, BothPagesAsDrawnForACompanyWithOrWithoutItsFigures)
{
    // Installed first, so the pages carry the worksheet's own text, checked here by phrases rather
    // than by whole pages.
    WorksheetDrawing::install();
    RecordingNotifier notes;
    const QString pdf = path(QStringLiteral("both.pdf"));
    frmPrint::printer().setOutputFormat(QPrinter::PdfFormat);
    frmPrint::printer().setOutputFileName(pdf);
    FixtureCompany bare; // a name and a ticker, no price and no figures
    bare.name = QStringLiteral("Bare Holdings");
    bare.ticker = QStringLiteral("BARE");
    for (const FixtureCompany &fixture : {Fixtures::sample(), bare}) {
        SCOPED_TRACE(fixture.ticker.toStdString());
        QFile::remove(pdf);
        clsCompany company;
        fixture.fillAsLoaded(company);
        clsQNSW sheet;
        sheet.setCompany(&company);
        frmPrint window;
        window.qnsw = &sheet;
        // printWorksheet prints both sides without showing the window or clicking Print.
        window.printWorksheet();
        EXPECT_TRUE(notes.shown.isEmpty());
        ASSERT_EQ(PdfReader::pageCount(pdf), 2);
        const QString front = PdfReader::pageText(pdf, 1);
        EXPECT_TRUE(front.contains(fixture.name)) << front.toStdString();
        EXPECT_TRUE(front.contains(QStringLiteral("Printed: "))) << front.toStdString();
        EXPECT_TRUE(PdfReader::pageText(pdf, 2).contains(QStringLiteral("EVALUATING MANAGEMENT")));
    }
    // Cleared by hand because this test uses DataDirTest, not PrintTest's TearDown.
    frmPrint::printer().setOutputFileName(QString());
}

// A PDF file that does not fit on the disk is named with the cause and not
// left half written; every later print of the run, into any folder, is whole.
TEST_F(DataDirTest, AWorksheetThatDoesNotFitIsNamedAndTheNextPrintIsWhole)
{
    WorksheetDrawing::install();
    RecordingNotifier notes;
    clsCompany company;
    Fixtures::sample().fillAsLoaded(company);
    clsQNSW sheet;
    sheet.setCompany(&company);
    // Each print sets the printer afresh and clicks Print on a new window, as a user would.
    const auto print = [&](const QString &pdf) {
        frmPrint::printer().setOutputFormat(QPrinter::PdfFormat);
        frmPrint::printer().setOutputFileName(pdf);
        frmPrint window;
        window.qnsw = &sheet;
        window.show();
        click(window.picCmd(0));
    };
    QDir(m_dir.path()).mkdir(QStringLiteral("full"));
    QDir(m_dir.path()).mkdir(QStringLiteral("roomy"));
    const QString first = path(QStringLiteral("full/worksheet.pdf"));
    {
        // While full lives, no file may grow past 32 * 1024 = 32768 bytes; the two-page worksheet
        // is expected to exceed that.
        const FileSizeLimit full(32 * 1024);
        print(first);
    }
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text, first + QStringLiteral(" could not be written: file too large"));
    EXPECT_EQ(notes.shown[0].icon, MsgIcon::Critical);
    // Hidden entries count, so not even a temporary or partial file may remain in full.
    EXPECT_TRUE(QDir(path(QStringLiteral("full"))).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    notes.shown.clear();
    // Prints into another folder first, then back into the folder that failed, now without the
    // limit.
    for (const QString &pdf : {path(QStringLiteral("roomy/worksheet.pdf")), first}) {
        print(pdf);
        EXPECT_TRUE(notes.shown.isEmpty());
        ASSERT_EQ(PdfReader::pageCount(pdf), 2) << pdf.toStdString();
        EXPECT_TRUE(PdfReader::pageText(pdf, 1).contains(Fixtures::sample().name));
        EXPECT_TRUE(PdfReader::pageText(pdf, 2).contains(QStringLiteral("EVALUATING MANAGEMENT")));
        // A document the user saved, readable as such.
        EXPECT_EQ(fileMode(pdf), 0644);
    }
    frmPrint::printer().setOutputFileName(QString());
}

// The keyboard's mark is drawn round the chosen side's label, whichever style
// the desktop gives the program: the window's picture there is not the label's own.
TEST_F(PrintTest, TheKeyboardsMarkShowsOnTheSideItIsOnInEveryStyle)
{
    // The starting style is restored at the end so that later tests draw as before.
    const QString before = QApplication::style()->name();
    for (const QString &name : QStyleFactory::keys()) {
        QApplication::setStyle(QStyleFactory::create(name));
        frmPrint window;
        window.show();
        // The window has to be active for focus, and so the keyboard mark, to be drawn.
        QApplication::setActiveWindow(&window);
        // The mark's dots, dark on the light picture, just outside the label.
        auto marked = [&window](int side) {
            const QRect label = window.picCmd(3 + side)->geometry();
            // Grows the label's box 3 pixels up, down and right but not left, keeping out the
            // round mark that sits to its left.
            const QRect around = label.adjusted(0, -3, 3, 3);
            const QImage shown = window.grab(around).toImage();
            int dark = 0;
            // Only pixels outside the label count, and only those with a grey below 64 of 255;
            // more than eight of them is taken as the mark.
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    dark += !label.contains(around.topLeft() + QPoint(x, y)) && qGray(shown.pixel(x, y)) < 64;
            return dark > 8;
        };
        // Both is chosen on opening, so its label carries the mark and Back's does not.
        EXPECT_TRUE(marked(2)) << qPrintable(name);
        EXPECT_FALSE(marked(1)) << qPrintable(name);
        // Up moves the choice from Both to Back, and the mark has to move with it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_TRUE(marked(1)) << qPrintable(name);
        EXPECT_FALSE(marked(2)) << qPrintable(name);
    }
    QApplication::setStyle(QStyleFactory::create(before));
}

TEST_F(PrintTest, OpensWithTheKeyboardOnTheChosenSideShown)
{
    frmPrint window;
    window.show();
    QApplication::setActiveWindow(&window);
    QRadioButton *both = window.rPrintSelect(2);
    // The checked choice takes the focus on opening.
    ASSERT_EQ(QApplication::focusWidget(), both);
    QStyleOptionButton look;
    look.initFrom(both);
    EXPECT_TRUE(look.state & QStyle::State_HasFocus);
    // With both flags set, the style draws the focus mark before any key has been pressed.
    EXPECT_TRUE(look.state & QStyle::State_KeyboardFocusChange);
    // Up chooses the side before, and Enter prints it.
    window.qnsw = &sheet;
    QTest::keyClick(both, Qt::Key_Up);
    EXPECT_TRUE(window.rPrintSelect(1)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(window.isVisible());
    // SetUp points the printer at pdf and only Back is printed, so page one is the back.
    EXPECT_EQ(PdfReader::pageText(pdf, 1), QStringLiteral("BACK PAGE"));
}
