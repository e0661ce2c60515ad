#include "FixtureCompanies.h"
#include "PageBox.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsQNSW.h"
#include "frmView.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QtMath>
#include <memory>
#include <vector>

namespace
{

// This program's windows stand on a screen of one and a half device pixels
// to a window's pixel, as under QT_SCALE_FACTOR=1.5: set before the
// application starts.
const bool scaled = qputenv("QT_SCALE_FACTOR", "1.5");

constexpr double Ratio = 1.5;

// A press and a release of the left button at a point of the page in twips,
// where the window's pixels (15 twips) place it.
void clickAt(PageBox *page, QPoint twips)
{
    const QPointF at(twips.x() / 15.0, twips.y() / 15.0);
    for (const QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, at, page->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(page, &e);
    }
}

class ScaledViewTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        ASSERT_TRUE(scaled);
        // Installed before the worksheet is made, which takes its chart grid from it.
        WorksheetDrawing::install();
        Fixtures::sample().fillAsLoaded(company);
        sheet = std::make_unique<clsQNSW>();
        sheet->setCompany(&company);
        clsQNSW::setAdvancedModeSource([] { return true; });
        clsQNSW::setRegionActions({[this](clsQNSW &, int16_t tab) { opened.push_back(tab); },
                                   [this](clsCompany &) { opened.push_back(-1); }});
    }
    void TearDown() override
    {
        clsQNSW::setRegionActions({});
        clsQNSW::setAdvancedModeSource(nullptr);
        sheet.reset();
        DataDirTest::TearDown();
    }

    clsCompany company;
    std::unique_ptr<clsQNSW> sheet;
    std::vector<int16_t> opened; // the judgment screen's tabs, -1 the price
};

} // namespace

// Both sides are drawn in the screen's own pixels and shown one to one, and
// a click on a yellow cell, where the window's pixels place it, opens that
// cell: the cell is drawn yellow in the device pixels under the click.
TEST_F(ScaledViewTest, ThePageIsDrawnInTheScreensPixelsAndClicksOpenTheCellsShown)
{
    const struct {
        const char *key;
        std::vector<int> cells;
    } sides[] = {{"FRONT", {0, 1}}, {"BACK", {2, 3, 4, 5, 6}}};
    for (const auto &side : sides) {
        SCOPED_TRACE(side.key);
        frmView w;
        w.initialize(QLatin1String(side.key), sheet.get());
        w.show();
        PageBox *page = w.picCanvas();
        ASSERT_EQ(page->devicePixelRatioF(), Ratio);
        const QImage &picture = page->surface().image();
        EXPECT_EQ(picture.size(), QSize(qCeil(page->width() * Ratio), qCeil(page->height() * Ratio)));

        // What the window shows is the picture, pixel for pixel.
        const QImage shown = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize common = shown.size().boundedTo(picture.size());
        ASSERT_GE(common.width(), picture.width() - 1);
        int differ = 0;
        for (int y = 0; y < common.height(); y += 3)
            for (int x = 0; x < common.width(); ++x)
                differ += (shown.pixel(x, y) & 0xffffff) != (picture.pixel(x, y) & 0xffffff);
        EXPECT_EQ(differ, 0);

        for (int cell : side.cells) {
            SCOPED_TRACE(cell);
            const clsRectangle r = sheet->clickRegion[static_cast<std::size_t>(cell)];
            const QPoint centre((r.x1 + r.x2) / 2, (r.Y1 + r.y2) / 2);
            // Yellow in the device pixels of the cell's box.
            int yellow = 0;
            int all = 0;
            for (int y = qCeil(r.Y1 * Ratio / 15) + 2; y < r.y2 * Ratio / 15 - 2; ++y)
                for (int x = qCeil(r.x1 * Ratio / 15) + 2; x < r.x2 * Ratio / 15 - 2; ++x, ++all)
                    yellow += picture.pixel(x, y) == qRgb(255, 255, 0);
            EXPECT_GT(yellow, all / 3);
            opened.clear();
            clickAt(page, centre);
            EXPECT_EQ(opened.size(), 1u);
        }
        w.reject();
    }
}
