/*
 * Checks the judgment screen's chart functions against a recording surface. Each linear chart must
 * clear its box, then draw exactly the lines and circles that the two matching JudgmentCharts
 * calls draw on a fixed rectangle, with eleven Arial 9 labels on its scale. The log chart must
 * stay inside its box and drop the grid's canvas once the surface is destroyed. With no company,
 * every chart only clears. The fixture fills a sample company and binds it to a new worksheet
 * before each test, and each chart draws on a fresh RecordingSurface whose recorded calls, lines,
 * circles and texts are then read back.
 */
#include "FixtureCompanies.h"
#include "JudgmentCharts.h"
#include "JudgmentScreenCharts.h"
#include "RecordingSurface.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsGrid.h"
#include "clsQNSW.h"

#include <QRectF>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace
{

class JudgmentScreenChartsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Drawing is installed first, then the company is filled, and only then is a worksheet
        // made and given it, so every chart below reads a loaded company.
        WorksheetDrawing::install();
        Fixtures::sample().fillAsLoaded(company);
        worksheet = std::make_unique<clsQNSW>();
        worksheet->setCompany(&company);
    }

    // Declared before the worksheet, so it is destroyed after it; the worksheet is given this
    // member's address.
    clsCompany company;
    std::unique_ptr<clsQNSW> worksheet;
};

// The box is cleared, the grid call and the data call draw on the rectangle
// 660, 160, W - 160, H - 320, then the labels 0..50 end at x 500, each
// centred on its line of the scale.
TEST_F(JudgmentScreenChartsTest, LinearChartsDrawGridThenDataAndTheirScale)
{
    // With this box the straight calls get the rectangle 660, 160, 6890, 4480.
    const double w = 7050, h = 4800;
    struct Chart {
        const char *what;
        std::function<void(Surface &)> screenChart;
        // The two JudgmentCharts calls the screen chart must match: the grid pass first and the
        // data pass second, on one rectangle.
        std::function<void(Surface &, float, float, float, float)> twoCalls;
        std::size_t lines; // of the scale, its edges included
    };
    JudgmentCharts charts(*worksheet);
    const Chart cases[] = {
        {"historical P/E", [&](Surface &s) { JudgmentScreenCharts::peChart(s, *worksheet, 0); },
         [&](Surface &s, float x1, float y1, float x2, float y2) {
             charts.drawPERatioChart(s, x1, y1, x2, y2, QStringLiteral("GridOnly"));
             charts.drawPERatioChart(s, x1, y1, x2, y2, QStringLiteral("HVR"));
         },
         11},
        {"forecast P/E", [&](Surface &s) { JudgmentScreenCharts::peChart(s, *worksheet, 1); },
         [&](Surface &s, float x1, float y1, float x2, float y2) {
             charts.drawPERatioChart(s, x1, y1, x2, y2, QStringLiteral("GridOnly"));
             charts.drawPERatioChart(s, x1, y1, x2, y2, QStringLiteral("FORECAST"));
         },
         11},
        {"pre-tax margin", [&](Surface &s) { JudgmentScreenCharts::marginChart(s, *worksheet); },
         [&](Surface &s, float x1, float y1, float x2, float y2) {
             charts.drawPTP_ROE_Graphs(s, 11, x1, y1, x2, y2, true);
             charts.drawPTP_ROE_Graphs(s, 11, x1, y1, x2, y2, false);
         },
         6},
    };
    for (const Chart &c : cases) {
        RecordingSurface box(w, h);
        // Only the box is given a current x of 123; the straight surface keeps its own, so equal
        // line lists show the chart does not draw from where the pen was left.
        box.setCurrentX(123);
        c.screenChart(box);
        ASSERT_FALSE(box.calls.empty()) << c.what;
        EXPECT_EQ(box.calls.front().kind, RecordingSurface::Kind::Clear) << c.what;

        RecordingSurface straight(w, h);
        c.twoCalls(straight, 660, 160, static_cast<float>(w - 160), static_cast<float>(h - 320));
        // Texts are not compared: the scale labels come only from the screen chart and are checked
        // below.
        EXPECT_EQ(box.lines, straight.lines) << c.what;
        EXPECT_EQ(box.circles, straight.circles) << c.what;
        EXPECT_FALSE(box.lines.empty()) << c.what;

        // Each label's middle on its line: the horizontal lines of the
        // grid, the bottom and top edges, 0 to 50 upwards.
        std::vector<double> levels;
        // A box gives both its y edges; a solid horizontal line longer than half the box, over
        // 3525 here, counts as a grid line.
        for (const RecordingSurface::Line &l : straight.lines) {
            if (l.shape == Surface::Shape::Box) {
                levels.push_back(l.y1);
                levels.push_back(l.y2);
            } else if (l.shape == Surface::Shape::Line && l.style == Surface::vbSolid && l.y1 == l.y2 &&
                       l.x2 - l.x1 > w / 2) {
                levels.push_back(l.y1);
            }
        }
        // Largest y first, so index 0 is the bottom edge, where label 0 belongs; duplicates are
        // dropped after sorting.
        std::sort(levels.begin(), levels.end(), std::greater<>());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
        ASSERT_EQ(levels.size(), c.lines) << c.what;
        ASSERT_EQ(box.texts.size(), 11u) << c.what;
        for (int i = 0; i <= 10; ++i) {
            const RecordingSurface::Text &t = box.texts[static_cast<std::size_t>(i)];
            EXPECT_EQ(t.text, QString::number(5 * i)) << c.what;
            EXPECT_EQ(t.font.name, QStringLiteral("Arial")) << c.what;
            EXPECT_EQ(t.font.size, 9) << c.what;
            box.setFont(t.font);
            // Label i sits on a line only when i times the number of gaps is a multiple of 10.
            // With 6 lines, label 2 gives 2 * 5 = 10, so level 1; label 1 gives 5, no line, so
            // only its x is checked. With 11 lines every label has its own line.
            const std::size_t level = static_cast<std::size_t>(i * (c.lines - 1) / 10);
            if (i * (c.lines - 1) % 10 == 0) {
                EXPECT_NEAR(t.y + box.textHeight() / 2, levels[level], 1) << c.what << " " << i;
            }
            // Right-aligned: each label's right end falls on x 500, whatever its width.
            EXPECT_DOUBLE_EQ(t.x + box.textWidth(t.text), 500) << c.what << " " << i;
        }
    }
}

// The chart shows whole inside its box: the frame a room inside every edge,
// each line with its pen's width, each dot and value within the box's last
// pixels, and the two end markers whole on the last year's line.
TEST_F(JudgmentScreenChartsTest, TheLogChartShowsWholeInsideItsBoxAndLetsGoOfItWhenItGoes)
{
    // pixel is one pixel's width in surface units; the bounds below stay that far inside the right
    // and bottom edges.
    const double w = 6300, h = 4350, pixel = 15;
    auto box = std::make_unique<RecordingSurface>(w, h);
    JudgmentScreenCharts::logChart(*box, *worksheet);
    ASSERT_FALSE(box->calls.empty());
    EXPECT_EQ(box->calls.front().kind, RecordingSurface::Kind::Clear);
    // The plot box first, in the grid's green, inside the box's edges.
    ASSERT_FALSE(box->lines.empty());
    const RecordingSurface::Line &frame = box->lines.front();
    EXPECT_EQ(frame.shape, Surface::Shape::Box);
    EXPECT_EQ(frame.color, 0x8000u);
    // Normalised, so the frame's corners may come in either order.
    const QRectF plot = QRectF(QPointF(frame.x1, frame.y1), QPointF(frame.x2, frame.y2)).normalized();
    // The frame must be exactly the plot area the chart reports, rounded to whole units.
    EXPECT_EQ(plot, JudgmentScreenCharts::logPlotArea(*box).toRect());
    EXPECT_GT(plot.left(), 0);
    EXPECT_GT(plot.top(), 0);
    EXPECT_LT(plot.right(), w - pixel);
    EXPECT_LT(plot.bottom(), h - pixel);

    const QRectF inside(0, 0, w - pixel, h - pixel);
    for (const RecordingSurface::Line &l : box->lines) {
        // Half the pen's width in units, added on each side: a width of 2 widens a line by 15 all
        // round.
        const double half = l.width * pixel / 2;
        EXPECT_TRUE(inside.contains(
            QRectF(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2)).normalized().adjusted(-half, -half, half, half)))
            << l.x1 << "," << l.y1 << " " << l.x2 << "," << l.y2 << " width " << l.width;
    }
    for (const RecordingSurface::Circle &c : box->circles)
        EXPECT_TRUE(inside.contains(QRectF(c.cx - c.radius, c.cy - c.radius, 2 * c.radius, 2 * c.radius)))
            << c.cx << "," << c.cy;
    for (const RecordingSurface::Text &t : box->texts) {
        box->setFont(t.font);
        EXPECT_TRUE(inside.contains(QRectF(t.x, t.y, box->textWidth(t.text), box->textHeight(t.text))))
            << t.text.toStdString();
    }
    // Circles right of year 9 on the worksheet's log grid are the end markers; both must stand on
    // year 14's x.
    const clsGrid &grid = *worksheet->logGrid;
    std::vector<RecordingSurface::Circle> markers;
    std::copy_if(box->circles.begin(), box->circles.end(), std::back_inserter(markers),
                 [&](const RecordingSurface::Circle &c) { return c.cx > grid.XCoord(9); });
    ASSERT_EQ(markers.size(), 2u); // sales and EPS five years on
    for (const RecordingSurface::Circle &m : markers)
        EXPECT_EQ(m.cx, grid.XCoord(14));

    // The series: the thick sales, pre-tax profit and EPS lines, and the red projections.
    for (SurfaceColor colour : {0x8000u, 0xFF00FFu, 0xFF0000u, 0xFFu})
        EXPECT_TRUE(std::any_of(box->lines.begin() + 1, box->lines.end(),
                                [&](const RecordingSurface::Line &l) { return l.color == colour; }))
            << std::hex << colour;
    EXPECT_FALSE(box->texts.empty()); // the latest values and the projections' ends

    // The grid keeps a canvas only while the surface lives; destroying the surface must clear it.
    EXPECT_TRUE(worksheet->logGrid->Canvas);
    box.reset();
    EXPECT_FALSE(worksheet->logGrid->Canvas);
}

TEST_F(JudgmentScreenChartsTest, WithoutACompanyTheBoxIsOnlyCleared)
{
    clsQNSW empty;
    // 0 draws the log chart, 1 and 2 the P/E chart with 0 and 1, and 3 the margin chart; each must
    // record one call, the clear.
    for (int chart = 0; chart < 4; ++chart) {
        RecordingSurface box(6000, 4000);
        if (chart == 0)
            JudgmentScreenCharts::logChart(box, empty);
        else if (chart == 3)
            JudgmentScreenCharts::marginChart(box, empty);
        else
            JudgmentScreenCharts::peChart(box, empty, chart - 1);
        ASSERT_EQ(box.calls.size(), 1u) << chart;
        EXPECT_EQ(box.calls.front().kind, RecordingSurface::Kind::Clear) << chart;
    }
}

} // namespace
