/*
 * Tests for drawing a worksheet's back form onto recording and screen surfaces. They check the
 * region rectangles it lays out, its fonts, text anchors, pen and fill settings, drawing order,
 * the advanced-mode yellow box and the pixels it renders. BackFormTest's draw helper sets the
 * advanced-mode source, builds a fresh canvas on the surface, attaches it to the fixture's sheet
 * and calls drawBack; TearDown clears that source afterwards. The company tests build their own
 * sheet and canvas inline, then detach the company and clear the source themselves.
 */
#include "BackPage.h"
#include "BackSheet.h"
#include "FixtureCompanies.h"
#include "RecordingSurface.h"
#include "ScreenSurface.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

// Colours keep red in the low byte: the yellow box found through 0x00FFFF is read back from the
// screen image as qRgb(255, 255, 0), and green as qRgb(0, 128, 0).
constexpr SurfaceColor green = 0x008000;
constexpr SurfaceColor yellow = 0x00FFFF;

// A worksheet whose back canvas lies on a recording surface.
class BackFormTest : public ::testing::Test
{
  protected:
    // Installed before every test, since each test here draws through the sheet.
    void SetUp() override { WorksheetDrawing::install(); }
    // Clears the source that draw sets, so one test's mode cannot leak into the next.
    void TearDown() override { clsQNSW::setAdvancedModeSource({}); }

    // Each call makes a new canvas and attaches it to the same sheet. State the sheet keeps, such
    // as its region arrays, survives from one draw to the next.
    void draw(Surface &surface, int32_t factor, float left, float top, float right, float bottom, bool advanced = false)
    {
        // The flag is captured by value, so the source still answers after draw returns.
        clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
        auto canvas = std::make_shared<clsCanvas>();
        canvas->FontScaleFactor = factor;
        canvas->RegisterCanvasScaleAndMargins(surface, left, top, right, bottom);
        sheet.setBackCanvas(canvas);
        sheet.drawBack();
    }
    // On a 10000-twip square: drawable 10000 x 10000 at font scale 1.
    void drawSquare(RecordingSurface &surface, bool advanced = false) { draw(surface, 10000, 0, 0, 0, 0, advanced); }

    clsQNSW sheet;
};

// Returns the first recorded text equal to the whole string, or nullptr. A trailing blank must
// match too.
const RecordingSurface::Text *findText(const RecordingSurface &s, const QString &text)
{
    const auto it = std::find_if(s.texts.begin(), s.texts.end(), [&](const auto &t) { return t.text == text; });
    return it == s.texts.end() ? nullptr : &*it;
}

// Measures on a separate surface, so setting the font never disturbs the recorded surface under
// test.
double widthIn(const SurfaceFont &font, const QString &text)
{
    RecordingSurface measure;
    measure.setFont(font);
    return measure.textWidth(text);
}

} // namespace

// Each canvas must give the same regions in novice and advanced mode. The "huge" case keeps letter
// proportions: 400000 * 11 / 8.5 = 517647.
TEST_F(BackFormTest, RegionsFollowTheCanvasInBothModes)
{
    struct Case {
        const char *what;
        double width, height;
        bool printer;
        int32_t factor;
        float left, top, right, bottom;
        clsRectangle table, reward, averages;
    };
    const Case cases[] = {
        {"square", 10000, 10000, false, 10000, 0, 0, 0, 0, clsRectangle{757, 324, 9401, 1086},
         clsRectangle{5100, 8950, 9401, 9810}, clsRectangle{7348, 578, 8231, 832}},
        // The window's back page runs 688 twips past each side.
        {"view window", 11000, 14235, false, 13815, -0.5f, 0, -0.5f, 0, clsRectangle{249, 461, 10947, 1546},
         clsRectangle{5624, 12740, 10947, 13965}, clsRectangle{8399, 823, 9498, 1184}},
        // Two screen pixels (30 twips), not printer pixels, right of the column rule.
        {"letter printer", 12240, 15840, true, 11800, 0, 0.25f, 0, 0.25f, clsRectangle{927, 850, 11507, 2002},
         clsRectangle{6242, 13892, 11507, 15193}, clsRectangle{8987, 1234, 10074, 1618}},
        // Beyond the 16-bit range.
        {"huge", 400000, 517647, false, 11000, 0, 0, 0, 0, clsRectangle{30280, 16772, 376040, 56216},
         clsRectangle{204000, 463294, 376040, 507812}, clsRectangle{292742, 29933, 329220, 43053}},
    };
    // Both modes share one sheet, so the region arrays are emptied before each draw. A rectangle
    // left over from the previous draw could otherwise pass the checks.
    for (const Case &c : cases)
        for (const bool advanced : {false, true}) {
            const std::string what = std::string(c.what) + (advanced ? " advanced" : " novice");
            sheet.regionRect = {};
            sheet.clickRegion = {};
            RecordingSurface surface(c.width, c.height, c.printer);
            draw(surface, c.factor, c.left, c.top, c.right, c.bottom, advanced);
            EXPECT_TRUE(sheet.regionRect[2].equils(&c.table)) << what << " 2 " << show(sheet.regionRect[2]);
            EXPECT_TRUE(sheet.regionRect[10].equils(&c.reward)) << what << " 10 " << show(sheet.regionRect[10]);
            EXPECT_TRUE(sheet.regionRect[17].equils(&c.averages)) << what << " 17 " << show(sheet.regionRect[17]);
            // The averages rectangle is stored both as region 17 and as click region 6, so a point
            // at its top-left corner must resolve to click region 6.
            EXPECT_TRUE(sheet.clickRegion[6].equils(&c.averages)) << what << " click 6";
            EXPECT_EQ(sheet.getRegionFromPoint(1, c.averages.x1, c.averages.Y1), 6) << what;
        }
}

// At scale 0.9 the 18-point number becomes 16 (16.2 made whole). At 0.01 every size stops at 1
// point instead of reaching 0.
TEST_F(BackFormTest, FontsAreWholePointsOfTheScale)
{
    struct Case {
        float scale;
        int number, title, heading, label, tag;
    };
    const Case cases[] = {{1.0f, 18, 9, 8, 6, 6}, {0.9f, 16, 8, 7, 6, 5}, {0.01f, 1, 1, 1, 1, 1}};
    for (const Case &c : cases) {
        RecordingSurface surface;
        // Drawn straight through BackPage with no canvas, so the scale is passed in directly and
        // not derived from a FontScaleFactor.
        BackPage(sheet).DrawCVLBack(surface, 0, 0, 10000, 10000, c.scale);
        const std::pair<QString, int> sizes[] = {{"2", c.number},
                                                 {"EVALUATING MANAGEMENT", c.title},
                                                 {"Year", c.heading},
                                                 {"Avg. High P/E ", c.label},
                                                 {"(4A1)", c.tag}};
        for (const auto &[text, size] : sizes) {
            const auto *t = findText(surface, text);
            ASSERT_TRUE(t) << text.toStdString();
            EXPECT_EQ(t->font.size, size) << c.scale << " " << text.toStdString();
        }
        // Narrow font, bold and italic are each checked on one representative text.
        EXPECT_EQ(findText(surface, "LOW")->font.name, "Arial Narrow");
        EXPECT_TRUE(findText(surface, "5-YEAR POTENTIAL")->font.bold);
        EXPECT_TRUE(findText(surface, "This combines price appreciation with dividend yield to get an estimate of "
                                      "total return.  It provides a standard for comparing income and growth stocks.")
                        ->font.italic);
    }
}

// Section texts must be drawn verbatim: trailing and doubled blanks stay, and U+00F7 division
// signs are kept.
TEST_F(BackFormTest, TextsKeepTheirBlanksAndDivisionSigns)
{
    RecordingSurface surface(10000, 10000);
    drawSquare(surface);
    for (const QString &text :
         {QString("LAST 5 "), QString("Range.  1/3 of Range = "), QString(")   X 100 =   ("),
          QString("(a)  Avg. Low P/E"), QString("(E/S \u00F7 Book Value)"), QString("F \u00F7 C X 100")})
        EXPECT_TRUE(findText(surface, text)) << text.toStdString();
    // The section 2 number stands above the drawable rectangle.
    EXPECT_DOUBLE_EQ(findText(surface, "2")->y, 10000 * -0.0029);
    // One line of notice at the foot, in the tag font, with no trademark sign.
    const auto notice = std::find_if(surface.texts.begin(), surface.texts.end(), [](const auto &t) {
        // The notice is found by its position (0.0884 and 0.9882 of the square) and not by its
        // wording. Only its font, its non-emptiness and the missing sign are checked.
        return std::abs(t.x - 884) < 1e-6 && std::abs(t.y - 9882) < 1e-6;
    });
    ASSERT_NE(notice, surface.texts.end());
    EXPECT_FALSE(notice->text.isEmpty());
    EXPECT_EQ(notice->font, (SurfaceFont{"Arial", 6, false, false}));
    EXPECT_FALSE(notice->text.contains(QChar(0xAE)));
}

// The second argument offsets y and the third offsets x. With left 50 the right-aligned label must
// end at 1891 and the centred tag must be centred on 2948, whatever the font scale.
TEST_F(BackFormTest, AlignedTextsHoldTheirAnchorAtEveryScale)
{
    for (const float scale : {0.9f, 1.0f, 2.5f}) {
        RecordingSurface surface;
        BackPage(sheet).DrawCVLBack(surface, 100, 50, 10000, 10000, scale);
        const auto *right = findText(surface, "Avg. High P/E ");
        ASSERT_TRUE(right);
        // Its trailing blank counts: the words end short of the anchor.
        EXPECT_NEAR(right->x + widthIn(right->font, right->text), 50 + 1841, 1e-6) << scale;
        // Holds only because the trailing blank has width; without it the two measures would
        // agree.
        EXPECT_LT(right->x + widthIn(right->font, "Avg. High P/E"), 50 + 1841) << scale;
        const auto *centred = findText(surface, "(3E7 as adj.)");
        ASSERT_TRUE(centred);
        EXPECT_NEAR(centred->x + widthIn(centred->font, centred->text) / 2, 50 + 2898, 1e-6) << scale;
        EXPECT_DOUBLE_EQ(centred->y, 100 + 4700);
    }
}

// The surface starts with a wide dotted pen, a solid white fill and black ink, and the drawing
// must override each of them.
TEST_F(BackFormTest, PensAndFillsAreSetNotInherited)
{
    RecordingSurface surface(10000, 10000);
    // What an earlier drawing on the same picture may leave.
    surface.setDrawWidth(4);
    surface.setDrawStyle(Surface::vbDot);
    surface.setFillStyle(Surface::vbFSSolid);
    surface.setFillColor(0xFFFFFF);
    surface.setForeColor(0);
    drawSquare(surface);

    ASSERT_FALSE(surface.lines.empty());
    // The y positions are collected in drawing order, so comparing whole vectors also checks the
    // order of the rules.
    std::vector<long> widthTwo, widthThree, dotted;
    int hatched = 0;
    for (const auto &l : surface.lines) {
        EXPECT_EQ(l.color, green);
        if (l.shape == Surface::Shape::Box && l.fillStyle == Surface::vbDownwardDiagonal) {
            ++hatched;
            EXPECT_EQ(l.fillColor, 0u);
            EXPECT_EQ(l.width, 1);
            // The hatched cells start 0.3069 down the height, the same fraction the screen test
            // uses to find column A's cells.
            EXPECT_NEAR(l.y1, 3069, 1e-6);
        }
        if (l.style == Surface::vbDot)
            dotted.push_back(std::lround(l.y1));
        if (l.width == 2)
            widthTwo.push_back(std::lround(l.y1));
        if (l.width == 3)
            widthThree.push_back(std::lround(l.y1));
    }
    EXPECT_EQ(hatched, 4);
    EXPECT_EQ(dotted, std::vector<long>{9532});
    EXPECT_EQ(widthTwo, (std::vector<long>{7100, 7692, 8403, 8919, 9346}));
    EXPECT_EQ(widthThree, (std::vector<long>{254, 1331, 3922, 8177}));
    for (const auto &t : surface.texts)
        EXPECT_EQ(t.color, green) << t.text.toStdString();

    // Left as it ends.
    EXPECT_EQ(surface.drawWidth(), 3);
    // The last rules drawn are the width-3 ones, so the pen ends at width 3. The single dotted
    // rule is not the last one, so the style ends solid.
    EXPECT_EQ(surface.drawStyle(), Surface::vbSolid);
    EXPECT_EQ(surface.fillStyle(), Surface::vbFSTransparent);
    EXPECT_EQ(surface.font(), (SurfaceFont{"Arial Narrow", 6, false, true}));
}

TEST_F(BackFormTest, TextsFirstThenBoxesThenRulesByWidth)
{
    RecordingSurface surface(10000, 10000);
    // Novice mode: in advanced mode the yellow box is drawn before any text (see the next test).
    drawSquare(surface);
    // Once the first line is drawn no text follows it, so every text is placed before any rule.
    const auto firstLine = std::find_if(surface.calls.begin(), surface.calls.end(),
                                        [](const auto &c) { return c.kind == RecordingSurface::Kind::Line; });
    EXPECT_TRUE(std::all_of(firstLine, surface.calls.end(),
                            [](const auto &c) { return c.kind == RecordingSurface::Kind::Line; }));

    const auto &lines = surface.lines;
    ASSERT_GT(lines.size(), 6u);
    // Hatched cells, then the table's frame, then the company rule.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lines[i].fillStyle, Surface::vbDownwardDiagonal);
    EXPECT_EQ(lines[4].shape, Surface::Shape::Box);
    EXPECT_EQ(lines[4].fillStyle, Surface::vbFSTransparent);
    EXPECT_NEAR(lines[5].y1, 206, 1e-6);
    // A non-decreasing width order means all width-1 lines come first, then width 2, then width 3.
    EXPECT_TRUE(
        std::is_sorted(lines.begin(), lines.end(), [](const auto &a, const auto &b) { return a.width < b.width; }));
    // Every rule lies between 0.0592 and 0.9439 of the width: on the view
    // window's back canvas all of them stay on the picture.
    for (const auto &l : lines) {
        EXPECT_GE(std::min(l.x1, l.x2), 592);
        EXPECT_LE(std::max(l.x1, l.x2), 9439);
    }
}

// The box is the first call of all, drawn before any text or rule so the form lies over it. Its
// corners, truncated to integers, must match the averages region.
TEST_F(BackFormTest, YellowBoxOnlyInAdvancedModeUnderTheForm)
{
    for (const bool advanced : {false, true}) {
        RecordingSurface surface(10000, 10000);
        drawSquare(surface, advanced);
        const auto yellowBox =
            std::find_if(surface.lines.begin(), surface.lines.end(), [](const auto &l) { return l.color == yellow; });
        if (!advanced) {
            EXPECT_EQ(yellowBox, surface.lines.end());
            continue;
        }
        ASSERT_FALSE(surface.calls.empty());
        EXPECT_EQ(surface.calls.front().kind, RecordingSurface::Kind::Line);
        ASSERT_EQ(yellowBox, surface.lines.begin());
        EXPECT_EQ(yellowBox->shape, Surface::Shape::FilledBox);
        const clsRectangle box{int32_t(yellowBox->x1), int32_t(yellowBox->y1), int32_t(yellowBox->x2),
                               int32_t(yellowBox->y2)};
        EXPECT_TRUE(box.equils(&sheet.regionRect[17]));
    }
}

// The output on tiny canvases is compared with a normally sized reference drawing. Texts fall to
// the 1-point floor, but their count and content and the number of lines must not change.
TEST_F(BackFormTest, DrawnWholeWithoutCompanyAndOnTinyCanvases)
{
    RecordingSurface reference(10000, 10000);
    drawSquare(reference);
    const auto expected = reference.printed();
    ASSERT_FALSE(expected.empty());

    // No company at all.
    EXPECT_EQ(sheet.company(), nullptr);
    // Nothing to lay out, or almost nothing: every text still drawn, at 1 point.
    for (const double side : {0.0, 1.0, 150.0}) {
        // A zero-sized surface is included: a canvas with no room must not stop any text or rule
        // from being drawn.
        RecordingSurface tiny(side, side);
        draw(tiny, 13815, -0.5f, 0, -0.5f, 0);
        EXPECT_EQ(tiny.printed(), expected) << side;
        EXPECT_TRUE(std::all_of(tiny.texts.begin(), tiny.texts.end(), [](const auto &t) { return t.font.size == 1; }))
            << side;
        EXPECT_EQ(tiny.lines.size(), reference.lines.size()) << side;
    }
}

TEST_F(BackFormTest, RenderedOverAnEarlierDrawing)
{
    // The view window's picture, after a drawing that left a white solid fill,
    // a dotted wide pen and black ink.
    ScreenSurface screen(QSize(733, 949), 15);
    screen.setFillStyle(Surface::vbFSSolid);
    screen.setFillColor(0xFFFFFF);
    screen.setDrawStyle(Surface::vbDot);
    screen.setDrawWidth(4);
    draw(screen, 13815, -0.5f, 0, -0.5f, 0, true);
    const QImage &image = screen.image();
    // Alpha is forced opaque before comparing, so only the red, green and blue bytes decide a
    // match.
    const auto pixels = [&](QRect area, QRgb colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += (image.pixel(x, y) | 0xff000000u) == colour;
        return n;
    };
    // Rounds twips to the nearest pixel at 15 twips each; for example 1184.4 twips gives pixel 79.
    const auto px = [](double twips) { return int(std::lround(twips / 15)); };

    // Column A's hatched cells (rows 6 and 7): black hatching, neither a white
    // nor a black fill.
    const clsRectangle &table = sheet.regionRect[2];
    const double left = -688, width = 12376, height = 14235;
    // The page starts 688 twips left of the picture and is 11000 + 2 * 688 twips wide. The cell
    // works out to x 98, y 293, 81 by 33 pixels, inset 2 pixels on each side to keep its border
    // rules out of the count.
    const QRect cellA(px(left + width * 0.1720) + 2, px(height * 0.3069) + 2, px(width * (0.2753 - 0.1720)) - 4,
                      px(height * (0.3454 - 0.3069)) - 4);
    // Black must cover over a twentieth of the cell and white over half: hatching on an unfilled
    // cell, not a solid fill in either colour.
    EXPECT_GT(pixels(cellA, qRgb(0, 0, 0)), cellA.width() * cellA.height() / 20);
    EXPECT_GT(pixels(cellA, qRgb(255, 255, 255)), cellA.width() * cellA.height() / 2);

    // The yellow box lies under the form: its middle is yellow, the row
    // rule along its bottom is green.
    const clsRectangle &cells = sheet.regionRect[17];
    const int midX = px((cells.x1 + cells.x2) / 2.0);
    EXPECT_EQ(image.pixel(midX, px((cells.Y1 + cells.y2) / 2.0)) | 0xff000000u, qRgb(255, 255, 0));
    // A three-pixel band around the box's bottom edge absorbs rounding between twips and pixels.
    EXPECT_GT(pixels(QRect(midX, px(cells.y2) - 1, 1, 3), qRgb(0, 128, 0)), 0);

    // A solid row rule of section 2, one pixel wide.
    EXPECT_EQ(pixels(QRect(px(table.x1) + 5, px(height * 0.0832) - 1, 20, 3), qRgb(0, 128, 0)), 20);
}

// Adds nothing to DataDirTest, so each test installs the drawing and restores the mode source
// itself.
class BackFormCompanyTest : public DataDirTest
{
};

// A company with no data must leave the layout unchanged: the reward region is the same as for the
// sheet with no company.
TEST_F(BackFormCompanyTest, AnEmptyCompanyGetsTheWholeForm)
{
    WorksheetDrawing::install();
    clsQNSW::setAdvancedModeSource([] { return false; });
    clsCompany company;
    clsQNSW sheet;
    sheet.setCompany(&company);
    RecordingSurface surface(10000, 10000);
    auto canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = 10000;
    canvas->RegisterCanvasScaleAndMargins(surface, 0, 0, 0, 0);
    sheet.setBackCanvas(canvas);
    sheet.drawBack();
    EXPECT_TRUE(findText(surface, "5-YEAR POTENTIAL"));
    const clsRectangle reward{5100, 8950, 9401, 9810};
    EXPECT_TRUE(sheet.regionRect[10].equils(&reward));
    // Restores the shared state here, since this fixture has no TearDown of its own to do it.
    sheet.setCompany(nullptr);
    clsQNSW::setAdvancedModeSource({});
}

// The worksheet window draws the back past its picture's sides; at any width
// of the window, the narrowest included, every text and rule still ends
// inside the picture, so nothing is cut and nothing needs a sideways scroll.
TEST_F(BackFormCompanyTest, TheWindowsBackPageEndsInsideItsPictureAtEveryWidth)
{
    WorksheetDrawing::install();
    clsQNSW::setAdvancedModeSource([] { return true; });
    clsCompany company;
    // Filled as if loaded from a file, so printDataOnBack has data to write onto the form.
    Fixtures::sample().fillAsLoaded(company);
    clsQNSW sheet;
    sheet.setCompany(&company);
    // The page's width in pixels: windows of 360 (the least), 470, 786 (the
    // designed width) and 1280 pixels, beside the scroll bar or without it.
    for (const int width : {339, 356, 449, 466, 765, 1259}) {
        SCOPED_TRACE(width);
        // The height keeps a letter page's shape, rounded to whole pixels: for a 765-pixel page,
        // 765 * 11 / 8.5 = 990 pixels, that is 14850 by 11475 twips.
        RecordingSurface surface(width * 15.0, std::nearbyint(width * 11 / 8.5) * 15.0);
        auto canvas = std::make_shared<clsCanvas>();
        canvas->FontScaleFactor = 13815;
        canvas->RegisterCanvasScaleAndMargins(surface, -0.5f, 0, -0.5f, 0);
        sheet.setBackCanvas(canvas);
        sheet.drawBack();
        sheet.printDataOnBack();
        // More than 100 texts shows that the company's data was printed as well as the form.
        ASSERT_GT(surface.texts.size(), 100u);
        for (const auto &t : surface.texts) {
            EXPECT_GE(t.x, 0) << t.text.toStdString();
            // A text's right edge is its x plus its measured width in its own font.
            EXPECT_LE(t.x + widthIn(t.font, t.text), surface.width()) << t.text.toStdString();
        }
        for (const auto &l : surface.lines) {
            EXPECT_GE(std::min(l.x1, l.x2), 0);
            EXPECT_LE(std::max(l.x1, l.x2), surface.width());
        }
    }
    sheet.setCompany(nullptr);
    clsQNSW::setAdvancedModeSource({});
}
