/*
 * Tests frmView, the window that shows one side of the worksheet as a PageBox picture for the
 * sample company. The tests cover which side and regions each view key lights, the help topic it
 * opens, mouse handling inside and outside advanced mode, page proportions and scrolling, the
 * saved place and size, and the rules at the back page's right edge. Points on the page are given
 * in twips and turned into pixels at 15 twips each by pixelOf. ViewTest replaces clsQNSW's static
 * region actions with recorders, judgments for tabs and prices for tickers, and switches advanced
 * mode through setAdvancedModeSource. Because these settings and the current help window are not
 * tied to one window, its TearDown undoes them all.
 */
#include "FixtureCompanies.h"
#include "HelpWindow.h"
#include "PageBox.h"
#include "PdfReader.h"
#include "SettingsKeys.h"
#include "SidePainter.h"
#include "TestSupport.h"
#include "WidgetEvents.h"
#include "clsCanvas.h"
#include "clsQNSW.h"
#include "frmPrint.h"
#include "frmView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <vector>

namespace
{

constexpr QRgb kDimmed = 0xffb9b9b9; // white AND NOT 70
constexpr QRgb kWhite = 0xffffffff;

// The page's pixel at a point in twips.
QPoint pixelOf(QPoint twips)
{
    // Integer division truncates, so twips (3000, 300) land on pixel (200, 20), and twips 0 to 14
    // all fall in pixel 0.
    return QPoint(twips.x() / 15, twips.y() / 15);
}

QPoint centreOf(const clsRectangle &r)
{
    // Integer midpoint of a region's rectangle in twips, well inside its borders, where clicks and
    // samples are taken.
    return QPoint((r.x1 + r.x2) / 2, (r.Y1 + r.y2) / 2);
}

void mouseAt(PageBox *page, QPoint twips, QEvent::Type type)
{
    const QPointF at = pixelOf(twips);
    // A move carries no button; press and release both name the left button, but only the press
    // lists it as held, since Qt reports the buttons as they are after the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    // Sent straight to the page, so its mouse handlers run before this returns.
    QMouseEvent e(type, at, page->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(page, &e);
}

void clickAt(PageBox *page, QPoint twips)
{
    // The move comes first so that hover handling sees the point before the click.
    mouseAt(page, twips, QEvent::MouseMove);
    mouseAt(page, twips, QEvent::MouseButtonPress);
    mouseAt(page, twips, QEvent::MouseButtonRelease);
}

class ViewTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        Fixtures::sample().fillAsLoaded(company);
        sheet.setCompany(&company);
        // These actions are static on clsQNSW and outlive the test unless TearDown clears them;
        // here they only record.
        clsQNSW::setRegionActions({[this](clsQNSW &, int16_t tab) { judgments.push_back(tab); },
                                   [this](clsCompany &c) { prices << c.Ticker(); }});
    }
    void TearDown() override
    {
        clsQNSW::setRegionActions({});
        clsQNSW::setAdvancedModeSource(nullptr);
        // HelpWindow::current is not tied to one window; deleting it keeps one test's help window
        // out of the next helpShown.
        delete HelpWindow::current();
        DataDirTest::TearDown();
    }
    void setAdvanced(bool on)
    {
        clsQNSW::setAdvancedModeSource([on] { return on; });
    }
    // Reads the page picture's own image, not a screen grab, at the pixel that holds the twip
    // point.
    QRgb at(frmView &w, QPoint twips) const { return w.picCanvas()->surface().image().pixel(pixelOf(twips)); }
    QUrl helpShown(frmView &w) const
    {
        click(w.picHelp());
        // Empty when clicking help opened no window.
        return HelpWindow::current() ? HelpWindow::current()->source() : QUrl();
    }
    static QUrl topic(int n) { return QUrl(QStringLiteral("qrc:/Quarrin.chm/%1.html").arg(n)); }

    SidePainter painter;
    RecordingNotifier notes;
    clsCompany company;
    clsQNSW sheet;
    std::vector<int16_t> judgments; // the tabs the judgment screen was asked for
    QStringList prices;
};

} // namespace

TEST_F(ViewTest, EachViewKeyShowsItsSideLightsItsRegionsAndOpensItsHelp)
{
    const struct {
        const char *key;
        int16_t side;
        bool dimmed;
        QList<int> lit;
        int help;
    } cases[] = {
        {"FRONT", 0, false, {}, 3100},      {"BACK", 1, false, {}, 3200},   {"GROWTH", 0, true, {0, 1}, 3101},
        {"EFFICIENCY", 1, true, {2}, 3201}, {"RISK", 1, true, {4}, 3203},   {"REWARD", 1, true, {10}, 3202},
        {"MOOD", 1, true, {12}, 3200},      {"SUMMARY", 1, true, {}, 3200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        frmView w;
        w.initialize(QLatin1String(c.key), &sheet);
        w.show();
        EXPECT_EQ(w.side(), c.side);
        EXPECT_EQ(w.windowTitle(), company.name());
        EXPECT_EQ(w.picBack()->isVisible(), c.side == 0);
        EXPECT_EQ(w.picFront()->isVisible(), c.side == 1);
        // Regions drawn on each side: 0 and 1 on the front; 2, 4, 10, 11, 12 and 17 on the back.
        const QList<int> written = c.side == 0 ? QList<int>{0, 1} : QList<int>{2, 4, 10, 11, 12, 17};
        for (int region : written) {
            // In a topic's view only its lit regions stay white; in a plain side's view nothing is
            // dimmed.
            const QRgb expected = c.lit.contains(region) || !c.dimmed ? kWhite : kDimmed;
            EXPECT_EQ(at(w, centreOf(sheet.getRegionRect(static_cast<int16_t>(region)))), expected) << region;
        }
        // Away from every region: paper, dimmed in a topic's view.
        EXPECT_EQ(at(w, QPoint(3000, 300)), c.dimmed ? kDimmed : kWhite);
        // The last region lit is scrolled into view once.
        if (!c.lit.isEmpty()) {
            // The region's top in viewport pixels: the picture's offset, which is negative once
            // scrolled, plus the region's Y1 / 15.
            const int top = w.picCanvas()->y() + sheet.getRegionRect(static_cast<int16_t>(c.lit.back())).Y1 / 15;
            EXPECT_GE(top, 0);
            EXPECT_LT(top, w.picViewPort()->height());
        }
        // MOOD and SUMMARY open 3200, the same topic as BACK.
        EXPECT_EQ(helpShown(w), topic(c.help));
        w.reject();
    }
}

// Print Options opens over the page as it was: dimmed, its region lit.
TEST_F(ViewTest, PrintOptionsOpenOverTheHighlightedPage)
{
    frmView w;
    w.initialize(QStringLiteral("RISK"), &sheet);
    w.show();
    const QPoint lit = pixelOf(centreOf(sheet.getRegionRect(4)));
    // Paper outside every region, at pixel (200, 20).
    const QPoint away = pixelOf(QPoint(3000, 300));
    QRgb litShown = 0, awayShown = 0;
    bool seen = false;
    // frmPrint is modal, so the canvas is grabbed inside the callback while the options are still
    // open over the page.
    answerNextModal([&](QWidget *dialog) {
        seen = qobject_cast<frmPrint *>(dialog) != nullptr;
        const QImage shown = w.picCanvas()->grab().toImage();
        litShown = shown.pixel(lit);
        awayShown = shown.pixel(away);
        dialog->close();
    });
    click(w.picPrint());
    EXPECT_TRUE(seen);
    EXPECT_EQ(litShown, kWhite);
    EXPECT_EQ(awayShown, kDimmed);
}

TEST_F(ViewTest, SwitchingSidesLightsOnlyTheTopicsSide)
{
    frmView w;
    w.initialize(QStringLiteral("GROWTH"), &sheet);
    w.show();
    const QPoint chart = centreOf(sheet.getRegionRect(0));
    EXPECT_EQ(at(w, chart), kWhite);
    const int scrolled = w.vScroll()->value();

    click(w.picBack());
    EXPECT_EQ(w.side(), 1);
    // GROWTH lights only front regions, so on the back even these regions are dimmed.
    EXPECT_EQ(at(w, centreOf(sheet.getRegionRect(2))), kDimmed);
    EXPECT_EQ(at(w, centreOf(sheet.getRegionRect(10))), kDimmed);
    EXPECT_EQ(w.vScroll()->value(), scrolled); // once per window

    click(w.picFront());
    EXPECT_EQ(w.side(), 0);
    EXPECT_EQ(at(w, chart), kWhite);
    // Region 1, the other GROWTH region, is lit again once the front returns.
    EXPECT_EQ(at(w, centreOf(sheet.getRegionRect(1))), kWhite);

    // A plain side's help follows the side shown.
    frmView plain;
    plain.initialize(QStringLiteral("BACK"), &sheet);
    plain.show();
    EXPECT_EQ(helpShown(plain), topic(3200));
    click(plain.picFront());
    // Front's topic now, though the window was opened on BACK.
    EXPECT_EQ(helpShown(plain), topic(3100));
}

TEST_F(ViewTest, OutsideAdvancedModeTheMouseIsOnlyRecorded)
{
    setAdvanced(false);
    frmView w;
    w.initialize(QStringLiteral("BACK"), &sheet);
    w.show();
    painter.calls.clear();
    // Region 2 on the back is the price cell; a hit there would add the ticker to prices.
    const QPoint price = centreOf(sheet.clickRegion[2]);
    clickAt(w.picCanvas(), price);
    // The point is kept in twips, rebuilt from the pixel, so it is rounded down to a multiple of
    // 15.
    EXPECT_EQ(w.lastMousePosition(), pixelOf(price) * 15);
    EXPECT_TRUE(w.picCanvas()->toolTip().isEmpty());
    // WA_SetCursor is set only when a cursor has been set on the widget, so false means no hand
    // cursor.
    EXPECT_FALSE(w.picCanvas()->testAttribute(Qt::WA_SetCursor));
    EXPECT_TRUE(prices.isEmpty());
    EXPECT_TRUE(painter.calls.isEmpty()); // not even a redraw
}

TEST_F(ViewTest, AdvancedModeTipsAndOpensCellsThenRedraws)
{
    setAdvanced(true);
    frmView w;
    w.initialize(QStringLiteral("FRONT"), &sheet);
    w.show();
    PageBox *page = w.picCanvas();

    // The first region entered, region 0, shows its tip and the hand.
    mouseAt(page, centreOf(sheet.clickRegion[0]), QEvent::MouseMove);
    EXPECT_EQ(page->toolTip(), QStringLiteral("Eliminate outlers and modify sales and EPS growth rates."));
    EXPECT_TRUE(page->testAttribute(Qt::WA_SetCursor));
    // A point outside every region clears the tip and unsets the cursor.
    mouseAt(page, QPoint(3000, 300), QEvent::MouseMove);
    EXPECT_TRUE(page->toolTip().isEmpty());
    EXPECT_FALSE(page->testAttribute(Qt::WA_SetCursor));

    const struct {
        QPoint where;
        std::vector<int16_t> judgments; // the tabs the judgment screen was asked for
    } clicks[] = {{centreOf(sheet.clickRegion[1]), {0}}, {QPoint(3000, 300), {}}};
    for (const auto &c : clicks) {
        judgments.clear();
        painter.calls.clear();
        // Region 1 on the front asks for judgment tab 0; the empty spot asks for nothing.
        clickAt(page, c.where);
        EXPECT_EQ(judgments, c.judgments);
        // Hit or not, the page is drawn again.
        EXPECT_EQ(painter.calls,
                  (QStringList{QStringLiteral("drawFront@screen"), QStringLiteral("printDataOnFront@screen")}));
    }
}

TEST_F(ViewTest, AfterPrintingAClickHitsTheScreensCell)
{
    setAdvanced(true);
    const QString pdf = path(QStringLiteral("sheet.pdf"));
    frmPrint::printer().setOutputFormat(QPrinter::PdfFormat);
    frmPrint::printer().setOutputFileName(pdf);
    frmView w;
    w.initialize(QStringLiteral("BACK"), &sheet);
    w.show();
    // Where the price cell lies on the screen's back page.
    const clsRectangle r = sheet.BackCanvas()->getCanvasRect();
    // Taken from the screen's back canvas before printing, so the click below tests that the
    // screen's geometry is in place after the print.
    const QPoint cell(static_cast<int>(r.x1 + (r.x2 - r.x1) * 0.525), static_cast<int>(r.Y1 + (r.y2 - r.Y1) * 0.46));

    // Fires inside the modal print options opened by the next click and presses their Print
    // button.
    QTimer::singleShot(0, [] {
        if (auto *options = qobject_cast<frmPrint *>(QApplication::activeModalWidget()))
            click(options->picCmd(0));
    });
    click(w.picPrint());
    EXPECT_EQ(PdfReader::pageCount(pdf), 2);
    ASSERT_NE(sheet.BackCanvas(), nullptr);
    // After the print the worksheet's back canvas belongs to the screen again, not to the printer.
    EXPECT_FALSE(sheet.BackCanvas()->Canvas()->isPrinter());

    clickAt(w.picCanvas(), cell);
    // The hit ran the price action once, for the sample company's ticker.
    EXPECT_EQ(prices, QStringList{company.Ticker()});
    frmPrint::printer().setOutputFileName(QString());
}

TEST_F(ViewTest, PageKeepsLetterProportionsAndScrollsOnlyWhenTaller)
{
    frmView w;
    w.initialize(QStringLiteral("FRONT"), &sheet);
    w.show();
    // A viewport 510 pixels wide and 660 high is exactly a letter page: no scroll bar.
    const struct {
        QSize client;
        bool scrolls;
    } cases[] = {{{514, 695}, false}, {{514, 694}, true}, {{800, 600}, true}};
    // The first two windows differ by one pixel of height: exactly a letter page, 510 * 11 / 8.5 =
    // 660, and then one pixel short, which needs the bar; 800 x 600 is far too short.
    for (const auto &c : cases) {
        w.resize(c.client);
        EXPECT_EQ(w.vScroll()->isVisible(), c.scrolls) << c.client.width() << "x" << c.client.height();
        const QSize page = w.picCanvas()->size();
        // When the bar shows, the page gives up its width rather than sitting beside it.
        EXPECT_EQ(page.width(), w.picViewPort()->width() - (c.scrolls ? w.vScroll()->width() : 0));
        // One pixel of slack allows for rounding the height; the canvas rectangle is in twips, so
        // a 510-pixel page ends at x2 = 7650.
        EXPECT_NEAR(page.height(), page.width() * 11 / 8.5, 1);
        // The page's canvases follow the picture.
        EXPECT_EQ(sheet.FrontCanvas()->getCanvasRect().x2, page.width() * 15);
    }
    // Never smaller than 5400 x 7230 twips.
    w.resize(100, 100);
    // 5400 / 15 = 360 and 7230 / 15 = 482 pixels.
    EXPECT_GE(w.width(), 360);
    EXPECT_GE(w.height(), 482);
}

// The wheel over the page itself, and Page Down / Page Up from the window,
// move the page as its scroll bar does.
TEST_F(ViewTest, TheWheelAndPageKeysScrollThePage)
{
    frmView w;
    w.initialize(QStringLiteral("FRONT"), &sheet);
    w.show();
    w.resize(800, 600);
    ASSERT_TRUE(w.vScroll()->isVisible());
    ASSERT_EQ(w.vScroll()->value(), 0);
    PageBox *page = w.picCanvas();
    // The page's place in the viewport, which moves up as the view scrolls down.
    const int top = page->y();

    const auto wheel = [&](int delta) {
        // A quarter of the way down keeps the wheel over the page picture itself.
        const QPointF at(page->width() / 2.0, page->height() / 4.0);
        QWheelEvent e(at, page->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(page, &e);
    };
    // A negative delta turns the wheel toward the user, scrolling down.
    wheel(-120);
    const int wheeled = w.vScroll()->value();
    EXPECT_GT(wheeled, 0);
    EXPECT_LT(page->y(), top);
    wheel(120);
    // One notch up undoes one notch down exactly.
    EXPECT_EQ(w.vScroll()->value(), 0);

    const auto key = [&](Qt::Key k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        // Goes to whatever holds the focus, or to the window if nothing does, as a real key press
        // would.
        QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &w, &press);
    };
    w.activateWindow();
    key(Qt::Key_PageDown);
    // From the top, one Page Down moves one page step; the second is expected to stop at the
    // maximum.
    EXPECT_EQ(w.vScroll()->value(), w.vScroll()->pageStep());
    key(Qt::Key_PageDown);
    EXPECT_EQ(w.vScroll()->value(), w.vScroll()->maximum());
    key(Qt::Key_PageUp);
    // Page Up then moves back one step from the bottom.
    EXPECT_EQ(w.vScroll()->value(), w.vScroll()->maximum() - w.vScroll()->pageStep());
}

TEST_F(ViewTest, PlaceAndSizeAreKeptAndCheckedAgainstTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize designed(786, 549);
    // Stored values are twips, 15 per pixel: left 1500 and top 900 give (100, 60), and width 7500
    // and height 8100 give 500 x 540. A missing left, a width that is not a number, a place far
    // off screen and a size larger than the screen are each expected to be corrected.
    const struct {
        const char *left, *top, *height, *width;
        QRect expected; // place and inside size; an empty one: the designed size, centred
    } cases[] = {
        {"1500", "900", "8100", "7500", QRect(100, 60, 500, 540)},
        {nullptr, "900", "8100", "7500", QRect()},
        {"1500", "900", "8100", "abc", QRect()},
        {"-90000", "-90000", "8100", "7500", QRect(screen.left(), screen.top(), 500, 540)},
        {"1500", "900", "900000", "900000", QRect(screen.topLeft(), screen.size())},
    };
    using namespace SettingsKeys;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.left ? c.left : "none");
        const Key *keys[] = {&ViewFormOpenLeft, &ViewFormOpenTop, &ViewFormOpenHeight, &ViewFormOpenWidth};
        const char *values[] = {c.left, c.top, c.height, c.width};
        for (int i = 0; i < 4; ++i)
            write(*keys[i], values[i] ? QLatin1String(values[i]) : QString());
        // A missing left is stored as the text Empty, not as a blank value.
        if (!c.left)
            write(ViewFormOpenLeft, QStringLiteral("Empty"));
        frmView w;
        w.initialize(QStringLiteral("FRONT"), &sheet);
        w.show();
        if (c.expected.isEmpty()) {
            // Falls back to the designed 786 x 549, shrunk to fit the screen if needed, and
            // centred on it.
            EXPECT_EQ(w.size(), designed.boundedTo(screen.size()));
            EXPECT_TRUE(screen.contains(w.geometry().center()));
        } else {
            // Compared as position and inside size, since w.geometry excludes the frame.
            EXPECT_EQ(QRect(w.pos(), w.size()), c.expected);
        }
        w.move(45, 30);
        w.resize(600, 500);
        // Closing saves place and size in twips: 45 and 30 pixels become 675 and 450, and 600 x
        // 500 becomes width 9000 and height 7500.
        w.reject();
        EXPECT_EQ(number(ViewFormOpenLeft), 675);
        EXPECT_EQ(number(ViewFormOpenTop), 450);
        EXPECT_EQ(number(ViewFormOpenHeight), 7500);
        EXPECT_EQ(number(ViewFormOpenWidth), 9000);
    }
}

// The back page runs past the picture's sides, yet the P/E table's right
// border, which lies within half a pixel of the picture's edge, is drawn on
// its last pixel: not under the scroll bar, nor past the window's edge.
TEST_F(ViewTest, TheBackPagesRightRulesStayInView)
{
    // Installed so that the back page's table rules are actually drawn.
    WorksheetDrawing::install();
    frmView w;
    w.initialize(QStringLiteral("BACK"), &sheet);
    w.show();
    // Several window sizes, narrower, taller and wider than the designed 786 x 549.
    const QSize sizes[] = {{786, 549}, {470, 549}, {470, 900}, {661, 700}, {1000, 800}};
    for (const QSize &size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        w.resize(size);
        const QImage &page = w.picCanvas()->surface().image();
        const clsRectangle r = sheet.BackCanvas()->getCanvasRect();
        // Maps a fraction of the back canvas rectangle, given in twips, to a page pixel.
        const auto pixelX = [&](double f) { return static_cast<int>((r.x1 + (r.x2 - r.x1) * f) / 15); };
        const auto pixelY = [&](double f) { return static_cast<int>((r.Y1 + (r.y2 - r.Y1) * f) / 15); };
        // A form-green column across the whole table, right of its last divider.
        const int top = pixelY(0.17), bottom = pixelY(0.36);
        int border = -1;
        // Scans right from 90% across and keeps the last column that is pure qRgb(0, 128, 0) on
        // every row from 17% to 36% down.
        for (int x = pixelX(0.9); x < page.width(); ++x) {
            int green = 0;
            for (int y = top; y < bottom; ++y)
                green += page.pixel(x, y) == qRgb(0, 128, 0);
            if (green == bottom - top)
                border = x;
        }
        // The border must fall on the picture's last pixel column.
        EXPECT_EQ(border, page.width() - 1);
        EXPECT_EQ(w.picCanvas()->width(), page.width());
        // The picture's right edge may not reach under the scroll bar, or past the viewport when
        // no bar is shown.
        EXPECT_LE(w.picCanvas()->x() + page.width(),
                  w.vScroll()->isVisible() ? w.vScroll()->x() : w.picViewPort()->width());
    }
}
