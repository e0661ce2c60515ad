#include "APIDeclares.h"
#include "FakeHtmlPane.h"
#include "HelpWindow.h"
#include "PageFixture.h"
#include "PrintRoad.h"
#include "TestSupport.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "frmSummary.h"
#include "modHelp.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <memory>

namespace
{

class SummaryTest : public PageFixture
{
  protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        useCompany(QStringLiteral("normal"));
        m_views = std::make_unique<clsViewMgr>(nullptr);
        m_views->bind();
    }
    void TearDown() override
    {
        delete HelpWindow::current();
        m_views.reset();
        PageFixture::TearDown();
    }
    // A summary window on a fake pane, which the window owns.
    std::unique_ptr<frmSummary> open()
    {
        m_pane = new FakeHtmlPane;
        return std::make_unique<frmSummary>(nullptr, m_pane);
    }
    QString setting(const char *key) const
    {
        return APIDeclares::readSetting(QStringLiteral("Summary"), QLatin1String(key));
    }
    void store(const char *key, const char *value) const
    {
        APIDeclares::writeSetting(QStringLiteral("Summary"), QLatin1String(key), QLatin1String(value));
    }
    static QPoint centred(const QSize &size)
    {
        return QGuiApplication::primaryScreen()->availableGeometry().center() - QRect(QPoint(), size).center();
    }

    std::unique_ptr<clsViewMgr> m_views;
    FakeHtmlPane *m_pane = nullptr;
};

// At its first opening the window shows the whole page, its Close, Print
// and Help included, at the larger text size.
TEST_F(SummaryTest, TheWholePageShowsAtTheFirstOpening)
{
    frmSummary window;
    window.show();
    QCoreApplication::processEvents();
    auto *browser = window.findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(window.size(), QSize(651, 573));
    EXPECT_GT(browser->font().pointSizeF(), 12);
    EXPECT_TRUE(browser->toPlainText().contains(QLatin1String("Items to Check")));
    EXPECT_EQ(browser->verticalScrollBar()->maximum(), 0)
        << "the page is " << browser->document()->size().height() << " px high";
}

TEST_F(SummaryTest, OpensAtTheDesignSizeThenWhereItWasLeftByEitherClose)
{
    auto first = open();
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Things to Check and reasons to buy..."));
    EXPECT_EQ(first->size(), QSize(651, 573));
    EXPECT_EQ(first->pos(), centred(QSize(651, 573)));
    EXPECT_TRUE(m_pane->page.contains(QLatin1String("Reasons to Buy")));
    first->show();
    first->move(100, 80);
    first->resize(700, 500);
    ASSERT_TRUE(m_pane->click(QStringLiteral("close")));
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ((QStringList{setting("OpenLeft"), setting("OpenTop"), setting("OpenHeight"), setting("OpenWidth")}),
              (QStringList{"1500", "1200", "7500", "10500"}));

    auto second = open();
    EXPECT_EQ(second->geometry(), QRect(100, 80, 700, 500));
    second->show();
    second->move(120, 90);
    second->close();
    EXPECT_EQ(setting("OpenLeft"), QStringLiteral("1800"));
    EXPECT_EQ(setting("OpenTop"), QStringLiteral("1350"));
}

TEST_F(SummaryTest, AnUnusableStoredPlaceGivesTheDesignSizeCentred)
{
    struct Case {
        const char *name;
        const char *left, *top, *height, *width;
    };
    const Case cases[] = {
        {"no top", "1500", nullptr, "7500", "10500"},
        {"a width that is no number", "1500", "1200", "7500", "wide"},
        {"no size", "1500", "1200", "0", "0"},
        {"a place on no screen", "-90000", "-90000", "7500", "10500"},
    };
    for (const Case &c : cases) {
        QFile::remove(path(QStringLiteral("qn.ini")));
        const std::pair<const char *, const char *> keys[] = {
            {"OpenLeft", c.left}, {"OpenTop", c.top}, {"OpenHeight", c.height}, {"OpenWidth", c.width}};
        for (const auto &[key, value] : keys)
            if (value)
                store(key, value);
        auto window = open();
        EXPECT_EQ(window->geometry(), QRect(centred(QSize(651, 573)), QSize(651, 573))) << c.name;
    }
    // A size beyond the screen is cut to it.
    store("OpenTop", "0");
    store("OpenLeft", "0");
    store("OpenWidth", "999000");
    store("OpenHeight", "999000");
    auto large = open();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(large->geometry()));
}

TEST_F(SummaryTest, PageElementsCloseHelpAndPrintButThePriceCellIsInert)
{
    auto window = open();
    window->show();
    EXPECT_EQ(m_pane->textSize(), 3);

    ASSERT_TRUE(m_pane->click(QStringLiteral("CPRICE")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(HelpWindow::current(), nullptr);

    ASSERT_TRUE(m_pane->click(QStringLiteral("summaryhelp")));
    ASSERT_NE(HelpWindow::current(), nullptr);
    EXPECT_EQ(HelpWindow::current()->source(), modHelp::topicPage(10));

    // With a printer to print on, the print dialog.
    PrintRoad::printer().setOutputFormat(QPrinter::PdfFormat);
    PrintRoad::printer().setOutputFileName(path(QStringLiteral("setup.pdf")));
    for (const bool accept : {false, true}) {
        answerNextModal([accept](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            accept ? dialog->accept() : dialog->reject();
        });
        ASSERT_TRUE(m_pane->click(QStringLiteral("print")));
    }
    PrintRoad::printer().setOutputFileName(QString());
    EXPECT_EQ(m_pane->prints, 1);

    // A new page and a refresh of it: the text size again, the elements still bound.
    m_pane->setTextSize(1);
    m_views->RequestView(QStringLiteral("SUMMARY"));
    EXPECT_EQ(m_pane->textSize(), 3);
    m_pane->refresh();
    ASSERT_TRUE(m_pane->click(QStringLiteral("close")));
    EXPECT_FALSE(window->isVisible());
}

// Without a printer, Print asks for a PDF file and writes the page into it
// on the worksheet's paper: beside the name first, so that a link at the name
// is replaced and what it points to is left alone.
TEST_F(SummaryTest, WithoutAPrinterPrintWritesThePdfFileNamed)
{
    ASSERT_FALSE(PrintRoad::usable(PrintRoad::printer()));
    // The program's view manager, as the fixture's, but told of a loaded company.
    clsCompanies companies;
    m_views.reset();
    m_views = std::make_unique<clsViewMgr>(&companies);
    m_views->bind();
    clsCompany loaded;
    loaded.setTicker(QStringLiteral("BRLW"));
    emit companies.companyLoaded(&loaded);
    auto window = open();
    window->show();
    const QString pdf = path(QStringLiteral("summary.pdf"));
    const QString elsewhere = path(QStringLiteral("elsewhere.txt"));
    {
        QFile other(elsewhere);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("keep");
    }
    ASSERT_TRUE(QFile::link(elsewhere, pdf));

    // Cancelled: nothing printed. The file offered is named after the company.
    QString offered;
    answerNextModal([&offered](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        dialog->reject();
    });
    ASSERT_TRUE(m_pane->click(QStringLiteral("print")));
    EXPECT_EQ(m_pane->prints, 0);
    EXPECT_EQ(offered, QStringLiteral("BRLW summary.pdf"));

    answerNextModal([&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(pdf);
        // The name is taken: yes, replace it.
        answerNextModal([](QWidget *box) {
            auto *question = qobject_cast<QMessageBox *>(box);
            ASSERT_NE(question, nullptr);
            question->button(QMessageBox::Yes)->click();
        });
        static_cast<QDialog *>(dialog)->accept();
    });
    ASSERT_TRUE(m_pane->click(QStringLiteral("print")));
    EXPECT_EQ(m_pane->prints, 1);
    EXPECT_EQ(m_pane->printedPaper, QPageSize::Letter);
    EXPECT_FALSE(QFileInfo(pdf).isSymLink());
    EXPECT_TRUE(runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains("printed"));
    QFile other(elsewhere);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("keep"));
    // The printer is as it was: the next print asks again.
    EXPECT_FALSE(PrintRoad::usable(PrintRoad::printer()));
}

// A PDF file that does not fit on the disk is named with the cause and not
// left half written; the next print of the run writes a whole file.
TEST_F(SummaryTest, APdfFileThatDoesNotFitIsNamedAndTheNextIsWhole)
{
    RecordingNotifier notes;
    auto window = open();
    window->show();
    const auto printTo = [this](const QString &pdf) {
        answerNextModal([pdf](QWidget *w) {
            auto *dialog = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(pdf);
            static_cast<QDialog *>(dialog)->accept();
        });
        ASSERT_TRUE(m_pane->click(QStringLiteral("print")));
    };
    const QString first = path(QStringLiteral("first.pdf"));
    {
        const FileSizeLimit full(2048);
        printTo(first);
    }
    ASSERT_EQ(notes.shown.size(), 1);
    EXPECT_EQ(notes.shown[0].text, first + QStringLiteral(" could not be written: file too large"));
    EXPECT_EQ(notes.shown[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(QFileInfo::exists(first));

    notes.shown.clear();
    const QString second = path(QStringLiteral("second.pdf"));
    printTo(second);
    EXPECT_TRUE(notes.shown.isEmpty());
    EXPECT_TRUE(runProgram(QStringLiteral("pdftotext"), {second, QStringLiteral("-")}).contains("printed"));
    EXPECT_EQ(m_pane->prints, 2);
}

TEST_F(SummaryTest, WithoutAPageTheWindowStillOpensAndCloses)
{
    for (const bool handMade : {false, true}) {
        QFile::remove(path(QStringLiteral("companyviews/Company.txt")));
        if (handMade)
            APIDeclares::writeSetting(QStringLiteral("TESTING"), QStringLiteral("HTML"), QStringLiteral("TRUE"));
        auto window = open();
        window->show();
        EXPECT_EQ(m_pane->page, QString()) << handMade;
        EXPECT_TRUE(m_pane->elementIds().isEmpty());
        window->close();
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(setting("OpenWidth"), QStringLiteral("9765"));
    }
}

// Tab walks the page's links and comes back to the page itself, each stop
// marked on the screen: the page framed all round, a link selected.
TEST_F(SummaryTest, TabRoundThePageShowsEachStopOnTheScreen)
{
    frmSummary window;
    window.show();
    QApplication::setActiveWindow(&window);
    auto *browser = window.findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(browser->hasFocus());
    // What the screen was given to repaint since the last key.
    struct Painted : QObject {
        QRegion region;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                region += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } painted;
    browser->viewport()->installEventFilter(&painted);
    const QRect all = browser->viewport()->rect();
    const auto framed = [browser] { return !browser->textCursor().hasSelection(); };
    int pageStops = 0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool wasFramed = framed();
        painted.region = QRegion();
        QTest::keyClick(browser, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_TRUE(browser->hasFocus());
        pageStops += framed();
        // The frame comes or goes at the page's edge, far from the link.
        if (framed() != wasFramed) {
            EXPECT_EQ(painted.region.intersected(all), QRegion(all));
        }
    }
    EXPECT_EQ(pageStops, 1);
}

} // namespace
