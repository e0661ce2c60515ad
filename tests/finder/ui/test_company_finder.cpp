/*
 * UI tests for frmCompanyFinder. Each test opens the window on a database filled with sample
 * companies and drives it with synthesized keys and mouse events. It then checks the grid's rows
 * and selection, the two text boxes, the industry box, the search delay and the result left in the
 * collector bag. Searches start only when the delay timer fires, and tests fire it themselves
 * through delayElapses instead of waiting. Messages the window shows are recorded in notes, and
 * most tests end by expecting none.
 */
#include "CollectorKeys.h"
#include "DataBoundGrid.h"
#include "DrawnContrast.h"
#include "FinderWindowTest.h"
#include "FocusMark.h"
#include "clsCollector.h"
#include "clsCompanyDBMgr.h"
#include "clsDBGridCtrl.h"
#include "frmCompanyFinder.h"
#include "frmOkCancel.h"
#include "frmPatchCompDB.h"
#include "frmPrompt.h"
#include "frmTimer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSqlQueryModel>

namespace
{

// Shown when Retrieve or Enter finds no ticker to take.
const QString kSupply = "Please supply a ticker symbol.";

// Gives both the local point and its global position, so handlers that use either see the same
// spot.
void mouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
           Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, held, mods);
    QApplication::sendEvent(target, &e);
}

class CompanyFinderTest : public FinderDirTest
{
  protected:
    // The database is filled before the first open, since open reads it.
    void SetUp() override
    {
        FinderDirTest::SetUp();
        fillFinder(db(), finderSamples(), finderSampleExtraIndustries());
        open();
    }
    void TearDown() override
    {
        // The window goes before the bag it was built with, and both before the test directory is
        // torn down.
        form.reset();
        bag.reset();
        FinderDirTest::TearDown();
    }

    QString db() const { return path("Company.mdb"); }
    // Any earlier window is destroyed first, and each open takes a fresh bag; a bag without a true
    // Result stops the test.
    void open()
    {
        form.reset();
        bag = clsCompanyDBMgr().OpenCompanyDB();
        ASSERT_TRUE(bag->itemIsTrue(CollectorKeys::Result));
        form = std::make_unique<frmCompanyFinder>(bag);
        form->show();
    }

    // The listed tickers, in the grid's order, and sorted.
    QStringList rows() const
    {
        QStringList out;
        // Column 0 of Data1 holds the ticker.
        for (int r = 0; r < form->Data1->rowCount(); ++r)
            out << form->Data1->index(r, 0).data().toString();
        return out;
    }
    // Sorted and space-joined, so a result can be compared as one string whatever order the grid
    // uses.
    QString sortedRows() const
    {
        QStringList r = rows();
        r.sort();
        return r.join(' ');
    }
    QList<int> selected() const { return form->lstctrl()->selectedRows(); }
    // The search that the delay would run now.
    void delayElapses()
    {
        ASSERT_TRUE(form->timerform()->isEnabled()) << "no search is waiting";
        // Fires the timer's signal at once instead of waiting; the assert makes a call with no
        // search pending fail.
        emit form->timerform()->timer();
    }
    // The centre of the row's column 1 cell, in the viewport's coordinates that clickRow uses.
    QPoint rowPoint(int row) const { return form->DBGrid1->visualRect(form->Data1->index(row, 1)).center(); }
    QWidget *cells() const { return form->DBGrid1->viewport(); }
    void clickRow(int row)
    {
        mouse(cells(), QEvent::MouseButtonPress, rowPoint(row), Qt::LeftButton, Qt::LeftButton);
        mouse(cells(), QEvent::MouseButtonRelease, rowPoint(row), Qt::LeftButton, Qt::NoButton);
    }
    void clickHeader(int column, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QHeaderView *h = form->DBGrid1->horizontalHeader();
        // The middle of the section in the header's viewport, so Shift can be added for a
        // secondary sort.
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        mouse(h->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, mods);
        mouse(h->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, mods);
    }
    QStringList messages() const { return shownTexts(notes); }

    RecordingNotifier notes;
    std::shared_ptr<clsCollector> bag;
    std::unique_ptr<frmCompanyFinder> form;
};

} // namespace

TEST_F(CompanyFinderTest, OpensOnEveryTickerUpToZ)
{
    EXPECT_EQ(form->windowTitle(), "Company Locator ");
    EXPECT_EQ(form->size(), QSize(483, 345));
    // All ten sample tickers, from AB to Z.
    EXPECT_EQ(sortedRows(), "AB ABC ABCD BNKS CAFE FNBK GENL MNST ONL Z");
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(form->cboIndustry->currentText(), " [All Industries]");
    EXPECT_EQ(form->cboIndustry->itemText(0), " [All Industries]");
    EXPECT_EQ(form->cboIndustry->itemText(1), "Banks");
    EXPECT_EQ(form->cboIndustry->itemData(1).toInt(), 7);
    // The [All Industries] entry plus nine industries.
    EXPECT_EQ(form->cboIndustry->count(), 10);
    EXPECT_EQ(form->lblSortInfo->text(),
              "To sort, click on a column header.\rFor secondary sorts, hold the [Shift] key "
              "down while clicking on another column header.");
    QHeaderView *h = form->DBGrid1->horizontalHeader();
    EXPECT_EQ((QStringList{form->Data1->headerData(0, Qt::Horizontal).toString(),
                           form->Data1->headerData(1, Qt::Horizontal).toString(),
                           form->Data1->headerData(2, Qt::Horizontal).toString(),
                           form->Data1->headerData(3, Qt::Horizontal).toString()}),
              (QStringList{"Ticker", "Industry", "company", "Exchange"}));
    EXPECT_EQ((QList<int>{h->sectionSize(0), h->sectionSize(1), h->sectionSize(3)}), (QList<int>{53, 140, 57}));
    EXPECT_EQ(form->DBGrid1->geometry(), QRect(13, 172, 457, 136));
    EXPECT_FALSE(form->timerform()->isEnabled());
    EXPECT_TRUE(messages().isEmpty());

    // Retrieve is on before the ticker box is first changed, and asks for a ticker.
    EXPECT_TRUE(form->retrieveEnabled());
    // picCmd(0) is Retrieve, and an empty ticker only brings the message.
    clickCentre(form->picCmd(0));
    EXPECT_EQ(messages(), QStringList{kSupply});
    EXPECT_TRUE(form->isVisible());
}

// The grid ends above the shaded bar that holds Cancel: no row runs into it.
TEST_F(CompanyFinderTest, TheGridEndsAboveTheBottomBar)
{
    const QImage shown = form->grab().toImage();
    // The window's ground colour, taken at the grid's top edge.
    const QColor paper = shown.pixelColor(5, form->DBGrid1->y());
    int barTop = shown.height();
    // Walks up from the bottom at x = 5 while each pixel is more than 20 grey levels darker than
    // that ground; barTop ends on the bar's top row. If the bottom row is not darker, barTop stays
    // at the height and the next assert fails.
    for (int y = shown.height() - 1; y > 0 && qGray(shown.pixel(5, y)) < qGray(paper.rgb()) - 20; --y)
        barTop = y;
    ASSERT_LT(barTop, shown.height()) << "there is a bar";
    EXPECT_LE(form->DBGrid1->geometry().bottom(), barTop - 1);
    EXPECT_LE(barTop, form->picCmd(1)->y()) << "the bar holds Cancel";
}

// "abc" lists ABC and ABCD and shows ABC chosen; Enter takes the ticker as typed.
TEST_F(CompanyFinderTest, ATypedTickerShowsItsRowChosenAndEnterTakesItAsTyped)
{
    typeText(form->txtTicker, "abc");
    // Still all ten rows: typing alone runs no search.
    EXPECT_EQ(rows().size(), 10) << "nothing is searched before the delay";
    delayElapses();
    EXPECT_EQ(rows(), (QStringList{"ABC", "ABCD"}));
    EXPECT_EQ(selected(), QList<int>{0});
    EXPECT_EQ(form->txtTicker->text(), "abc");
    EXPECT_FALSE(form->timerform()->isEnabled());

    // Enter takes the text as typed, "abc", not the chosen row's ABC.
    sendKey(form->txtTicker, Qt::Key_Return, "\r");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(bag->itemIsTrue(CollectorKeys::Result));
    EXPECT_EQ(bag->item(CollectorKeys::Ticker).toText(), "abc");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CompanyFinderTest, TypingInOneBoxEmptiesTheOtherAndWaitsForTheDelay)
{
    // Both words must match, and only GENL matches them; no row is chosen from a name search.
    typeText(form->txtCompany, "gen gene");
    EXPECT_TRUE(form->timerform()->isEnabled());
    delayElapses();
    EXPECT_EQ(rows(), QStringList{"GENL"});
    EXPECT_TRUE(selected().isEmpty());

    // Choosing a row fills the ticker box from code: the name stays, no search waits.
    clickRow(0);
    EXPECT_EQ(selected(), QList<int>{0});
    EXPECT_EQ(form->txtTicker->text(), "GENL");
    EXPECT_EQ(form->txtCompany->text(), "gen gene");
    EXPECT_FALSE(form->timerform()->isEnabled());

    // Typing in the ticker box empties the name box and starts the delay; GENLx matches no ticker.
    typeText(form->txtTicker, "x");
    EXPECT_EQ(form->txtCompany->text(), "");
    EXPECT_EQ(form->txtTicker->text(), "GENLx");
    EXPECT_TRUE(form->timerform()->isEnabled());
    delayElapses();
    EXPECT_TRUE(rows().isEmpty());

    // The apostrophe is searched for as a letter and finds ONL, and emptying the ticker box turns
    // Retrieve off.
    typeText(form->txtCompany, "o'neil");
    EXPECT_EQ(form->txtTicker->text(), "");
    EXPECT_FALSE(form->retrieveEnabled());
    delayElapses();
    EXPECT_EQ(rows(), QStringList{"ONL"});

    // Four words search by the first three.
    form->txtCompany->clear();
    // zzz is the fourth word and is ignored, so MNST still matches.
    typeText(form->txtCompany, "mountain state power zzz");
    delayElapses();
    EXPECT_EQ(rows(), QStringList{"MNST"});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CompanyFinderTest, EnterWithAnEmptyTickerAsksAndStillReachesTheBox)
{
    typeText(form->txtCompany, "bank");
    // Stopped here so each pass shows that the Enter itself starts the delay again.
    form->timerform()->setEnabled(false);
    // Spaces only count as no ticker, just like an empty box.
    for (const QString &blank : {QString(), QString("  ")}) {
        form->txtTicker->setText(blank);
        notes.shown.clear();
        sendKey(form->txtTicker, Qt::Key_Return, "\r");
        EXPECT_EQ(messages(), QStringList{kSupply});
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->txtCompany->text(), "") << "the key went on to the ticker box";
        EXPECT_TRUE(form->timerform()->isEnabled());
    }
}

TEST_F(CompanyFinderTest, ArrowKeysMoveTheCurrentRowButChooseNothing)
{
    form->DBGrid1->setFocus();
    for (int i = 0; i < 3; ++i)
        sendKey(form->DBGrid1, Qt::Key_Down);
    // Three Downs from the top leave row 3 current while nothing is chosen.
    EXPECT_EQ(form->DBGrid1->currentIndex().row(), 3);
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_EQ(form->txtTicker->text(), "");

    clickRow(1);
    sendKey(form->DBGrid1, Qt::Key_Down);
    sendKey(form->DBGrid1, Qt::Key_End);
    // After the click, Down and End move only the current row; row 1 stays chosen and its ticker
    // stays in the box.
    EXPECT_EQ(selected(), QList<int>{1});
    EXPECT_EQ(form->txtTicker->text(), rows().at(1));
}

// Tab from the Industry box reaches the grid, which marks no row of its own:
// a dotted frame round it shows that the keyboard is there, not after a click.
TEST_F(CompanyFinderTest, TheGridShowsWhenTabBringsTheKeyboardThere)
{
    // Made active first, so the focus changes below take effect.
    QApplication::setActiveWindow(form.get());
    const auto framed = [this] {
        // The frame is a direct child of the grid, found by type.
        const auto *frame = form->DBGrid1->findChild<FocusFrame *>(QString(), Qt::FindDirectChildrenOnly);
        return frame && frame->isVisible();
    };
    form->cboIndustry->setFocus(Qt::TabFocusReason);
    sendKey(form->cboIndustry, Qt::Key_Tab);
    ASSERT_TRUE(form->DBGrid1->hasFocus());
    EXPECT_TRUE(framed());
    sendKey(form->DBGrid1, Qt::Key_Down);
    EXPECT_TRUE(framed());
    sendKey(form->DBGrid1, Qt::Key_Tab);
    EXPECT_FALSE(form->DBGrid1->hasFocus());
    EXPECT_FALSE(framed());

    // As a click gives it.
    form->DBGrid1->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(form->DBGrid1->hasFocus());
    EXPECT_FALSE(framed());
}

// A double click on a chosen row takes its ticker; a press where no row is
// lets go of the chosen row, and a double click there does nothing.
TEST_F(CompanyFinderTest, ADoubleClickOnAChosenRowTakesItsTicker)
{
    typeText(form->txtTicker, "ab");
    delayElapses();
    ASSERT_EQ(rows(), (QStringList{"AB", "ABC", "ABCD"}));
    EXPECT_EQ(selected(), QList<int>{0});
    // Two pixels above the viewport's bottom, below the last of the three rows.
    const QPoint below(cells()->width() / 2, cells()->height() - 2);
    mouse(cells(), QEvent::MouseButtonPress, below, Qt::LeftButton, Qt::LeftButton);
    mouse(cells(), QEvent::MouseButtonRelease, below, Qt::LeftButton, Qt::NoButton);
    mouse(cells(), QEvent::MouseButtonDblClick, below, Qt::LeftButton, Qt::LeftButton);
    // A press there lets go of the chosen row, and the double click neither closes the window nor
    // changes the box.
    EXPECT_TRUE(selected().isEmpty());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->txtTicker->text(), "ab");

    clickRow(2);
    mouse(cells(), QEvent::MouseButtonDblClick, rowPoint(2), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(bag->itemIsTrue(CollectorKeys::Result));
    EXPECT_EQ(bag->item(CollectorKeys::Ticker).toText(), "ABCD");
}

// Each sorted column shows the sort mark on its own heading.
TEST_F(CompanyFinderTest, HeadingClicksSortAndShiftAddsAColumn)
{
    QHeaderView *header = form->DBGrid1->horizontalHeader();
    // A picture of one heading only, compared before and after sorting to see its mark.
    const auto heading = [header](int c) {
        return header->grab(QRect(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height()))
            .toImage();
    };
    const QImage unmarked[] = {heading(2), heading(3)};
    EXPECT_TRUE(form->DBGrid1->sortedColumns().isEmpty());

    // A plain click replaces the sort; Shift adds the column after those already sorted.
    clickHeader(2);
    EXPECT_EQ(form->sortList(), QStringList{"company"});
    EXPECT_EQ(rows().join(' '), "AB ABC ABCD BNKS CAFE FNBK GENL MNST ONL Z");
    EXPECT_EQ(form->DBGrid1->sortedColumns(), QList<int>{2});
    EXPECT_NE(heading(2), unmarked[0]);
    EXPECT_EQ(heading(3), unmarked[1]);
    clickHeader(3);
    EXPECT_EQ(form->sortList(), QStringList{"Exchange"});
    EXPECT_EQ(form->DBGrid1->sortedColumns(), QList<int>{3});
    EXPECT_NE(heading(3), unmarked[1]);
    clickHeader(2, Qt::ShiftModifier);
    EXPECT_EQ(form->sortList(), (QStringList{"Exchange", "company"}));
    // Sorted by exchange first: AB, ABCD, CAFE, FNBK and ONL share one exchange, and within each
    // exchange rows go by name.
    EXPECT_EQ(rows().join(' '), "AB ABCD CAFE FNBK ONL ABC BNKS GENL MNST Z");
    EXPECT_EQ(form->DBGrid1->sortedColumns(), (QList<int>{3, 2}));
    EXPECT_NE(heading(2), unmarked[0]);
    EXPECT_NE(heading(3), unmarked[1]);
    // The narrow Exchange column makes room for its mark beside its caption.
    EXPECT_GE(header->sectionSize(3), header->sectionSizeHint(3));
    // Shift on a column already sorted adds it to sortList again, but neither the marked columns
    // nor the row order change.
    clickHeader(2, Qt::ShiftModifier);
    EXPECT_EQ(form->sortList(), (QStringList{"Exchange", "company", "company"}));
    EXPECT_EQ(rows().join(' '), "AB ABCD CAFE FNBK ONL ABC BNKS GENL MNST Z");
    EXPECT_EQ(form->DBGrid1->sortedColumns(), (QList<int>{3, 2}));
    // The sort stays for later searches, with two words too.
    typeText(form->txtCompany, "ban na");
    delayElapses();
    // Two words give FNBK and BNKS, still in the exchange and name order.
    EXPECT_EQ(rows().join(' '), "FNBK BNKS");
    EXPECT_TRUE(messages().isEmpty());
}

// Industry completion: typed text, then the box's text, its chosen part, the
// filter and the listed tickers.
TEST_F(CompanyFinderTest, TheIndustryBoxCompletesAndFilters)
{
    QLineEdit *edit = form->cboIndustry->lineEdit();
    const struct {
        const char *what;
        std::function<void()> act;
        QString text, chosen;
        std::optional<qint64> filter;
        QString rows;
    } steps[] = {
        {"ba: the first at or above",
         [&] {
             edit->selectAll();
             typeText(form->cboIndustry, "ba");
         },
         "Banks", "nks", 7, "BNKS"},
        {"n replaces the tail", [&] { typeText(form->cboIndustry, "n"); }, "Banks", "ks", 7, "BNKS"},
        {"Backspace takes the tail and a letter", [&] { sendKey(form->cboIndustry, Qt::Key_Backspace, "\b"); }, "Banks",
         "nks", 7, "BNKS"},
        {"above every industry: the last completed",
         [&] {
             edit->selectAll();
             typeText(form->cboIndustry, "zz");
         },
         "Banks", "Banks", 7, "BNKS"},
        {"re",
         [&] {
             edit->selectAll();
             typeText(form->cboIndustry, "re");
         },
         "Regional Banks", "gional Banks", 2, "ABCD FNBK ONL"},
        {"nothing: all industries",
         [&] {
             edit->selectAll();
             sendKey(form->cboIndustry, Qt::Key_Backspace, "\b");
         },
         " [All Industries]",
         " [All Industries]",
         {},
         "AB ABC ABCD BNKS CAFE FNBK GENL MNST ONL Z"},
        {"chosen from the list", [&] { form->cboIndustry->activated(form->cboIndustry->findText("Software")); },
         " [All Industries]", " [All Industries]", 8, "Z"},
        {"[All Industries] chosen from the list",
         [&] { form->cboIndustry->activated(0); },
         " [All Industries]",
         " [All Industries]",
         {},
         "AB ABC ABCD BNKS CAFE FNBK GENL MNST ONL Z"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(form->cboIndustry->currentText(), s.text);
        EXPECT_EQ(edit->selectedText(), s.chosen);
        EXPECT_EQ(form->industryFilter(), s.filter);
        EXPECT_EQ(sortedRows(), s.rows);
    }

    // With no industry completed yet, a text above every one gives the last.
    open();
    form->cboIndustry->lineEdit()->selectAll();
    typeText(form->cboIndustry, "zz");
    // With nothing completed yet, "zz" gives Steel, the last industry, whose id is 1.
    EXPECT_EQ(form->cboIndustry->currentText(), "Steel");
    EXPECT_EQ(form->cboIndustry->lineEdit()->selectedText(), "Steel");
    EXPECT_EQ(form->industryFilter(), 1);
    EXPECT_EQ(sortedRows(), "ABC");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(CompanyFinderTest, CancelEscAndClosingAreCancel)
{
    const struct {
        const char *what;
        std::function<void()> act;
    } ways[] = {
        {"the Cancel picture", [&] { clickCentre(form->picCmd(1)); }},
        {"Esc", [&] { sendKey(form->txtCompany, Qt::Key_Escape); }},
        {"closing the window", [&] { form->close(); }},
    };
    // Each way opens a fresh window and types a ticker first, so cancelling must drop it: Result
    // goes false and no Ticker key is left.
    for (const auto &w : ways) {
        SCOPED_TRACE(w.what);
        open();
        form->txtTicker->setText("ABC");
        w.act();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
        EXPECT_FALSE(bag->itemIsTrue(CollectorKeys::Result));
        EXPECT_TRUE(bag->keyIsMissing(CollectorKeys::Ticker));
    }
}

// Whatever is typed is a value to look for: one search, no error, and the
// database file as it was.
TEST_F(CompanyFinderTest, TypedTextIsOnlyEverSearchedFor)
{
    // The database's bytes before any search, compared at the end.
    const QByteArray before = [&] {
        QFile f(db());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    const struct {
        QString text;
        QString byName, byTicker;
    } cases[] = {
        {"'", "", ""},
        {"\"", "", ""},
        {"%", "", ""},
        {"_", "", ""},
        {"\\", "", ""},
        {"--", "", ""},
        {";", "", ""},
        {"' OR 1=1 --", "", ""},
        {"'); DROP TABLE Company; --", "", ""},
        {"caf\xc3\xa9 lumi\xc3\xa8re", "CAFE", ""},
        {"CAF\xc3\x89", "", ""}, // only ASCII letters match without regard to case
        {"abcdefghijklmnopqrstuvwxy", "", ""},
        {"   ", "AB ABC ABCD BNKS CAFE FNBK GENL MNST ONL Z", ""},
    };
    // Each text is searched once by name and once by ticker, each box emptied first.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        form->txtCompany->clear();
        typeText(form->txtCompany, c.text);
        delayElapses();
        EXPECT_EQ(sortedRows(), c.byName);
        form->txtTicker->clear();
        typeText(form->txtTicker, c.text);
        delayElapses();
        EXPECT_EQ(sortedRows(), c.byTicker);
    }
    EXPECT_TRUE(messages().isEmpty());
    // Window and bag are released before the file is read again.
    form.reset();
    bag.reset();
    QFile f(db());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// The database damaged after it was opened: the message with the engine's
// words, no rows, and the window goes on.
TEST_F(CompanyFinderTest, AFailingSearchSaysWhyAndLeavesTheWindowUsable)
{
    // LineWords is dropped after the window opened. The name search uses it and fails, while the
    // ticker search does not.
    ASSERT_TRUE(execOn(db(), {"DROP TABLE LineWords"}));
    typeText(form->txtCompany, "bank");
    delayElapses();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().at(0).startsWith("An error occurred searching the Company Finder database.  "))
        << messages().at(0).toStdString();
    EXPECT_TRUE(messages().at(0).contains("no such table")) << messages().at(0).toStdString();
    EXPECT_TRUE(rows().isEmpty());

    form->txtCompany->clear();
    typeText(form->txtTicker, "abc");
    delayElapses();
    EXPECT_EQ(rows(), (QStringList{"ABC", "ABCD"}));
    // Key_Enter accepts as Return does, taking the ticker as typed.
    sendKey(form->txtTicker, Qt::Key_Enter, "\r");
    EXPECT_EQ(bag->item(CollectorKeys::Ticker).toText(), "abc");
}

// On a dark desktop scheme every row of the list in view, a chosen one too,
// its headings and the sort hint stand apart from their grounds; so do the
// finder's prompts and the update's log.
TEST_F(CompanyFinderTest, TheFinderWindowsReadOnADarkScheme)
{
    // Opened again so the window is built under the dark scheme, which lasts for this test.
    const ScopedDarkScheme dark;
    open();
    DataBoundGrid *grid = form->DBGrid1;
    // A row is chosen so its colours are measured too.
    clickRow(1);
    int rowsSeen = 0;
    for (int row = 0; row < form->Data1->rowCount(); ++row) {
        for (int col = 0; col < 4; ++col) {
            const QRect cell = grid->visualRect(form->Data1->index(row, col));
            // Only cells fully in view are measured; rowsSeen counts one per row through column 0
            // and must reach 5.
            if (!cells()->rect().contains(cell))
                continue;
            rowsSeen += col == 0;
            EXPECT_GE(drawnContrast(cells(), cell), 3.0) << "row " << row << " column " << col;
        }
    }
    EXPECT_GE(rowsSeen, 5);
    QHeaderView *h = grid->horizontalHeader();
    for (int col = 0; col < 4; ++col)
        EXPECT_GE(
            drawnContrast(h->viewport(), QRect(h->sectionViewportPosition(col), 0, h->sectionSize(col), h->height())),
            3.0)
            << "heading " << col;
    // 3.0 is the least contrast accepted for every text measured here.
    EXPECT_GE(drawnContrast(form->lblSortInfo), 3.0);

    frmOkCancel okCancel;
    okCancel.lblInstructions->setText(QStringLiteral("Your current Company Database is invalid."));
    frmPrompt media;
    media.Label1->setText(QStringLiteral("Please place your Quarrin CD in your CD Drive."));
    frmPatchCompDB log;
    log.setLogText(QStringLiteral("Checking Version Information...\r\nProcessing Additions\r\n"));
    // Shown so that grabs and contrast are taken from drawn windows.
    for (QWidget *w : {static_cast<QWidget *>(&okCancel), static_cast<QWidget *>(&media), static_cast<QWidget *>(&log)})
        w->show();
    shoot(form.get(), QStringLiteral("frmCompanyFinder-dark"));
    shoot(&okCancel, QStringLiteral("frmOkCancel-dark"));
    shoot(&media, QStringLiteral("frmPrompt-dark"));
    shoot(&log, QStringLiteral("frmPatchCompDB-dark"));
    EXPECT_GE(drawnContrast(okCancel.lblInstructions), 3.0);
    EXPECT_GE(drawnContrast(media.Label1), 3.0);
    QPlainTextEdit *text = log.rtxtInfo;
    // Measures the log's first line, from the top left corner to where that line ends.
    QTextCursor first(text->document());
    first.movePosition(QTextCursor::EndOfLine);
    EXPECT_GE(
        drawnContrast(text->viewport(), QRect(0, 0, text->cursorRect(first).right(), text->cursorRect(first).bottom())),
        3.0);
}
