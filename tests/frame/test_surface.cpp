/*
 * Tests the drawing surface through RecordingSurface, which keeps each line, circle and text it is
 * asked to draw in lists the tests read back. The checks cover how the current position moves with
 * each drawing call, whole-point font sizes, mapping a user scale onto the surface, font family
 * substitution, and the screen's 15 twips per pixel.
 */
#include "RecordingSurface.h"
#include "Screen.h"
#include "SurfaceFonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <cmath>

using Line = RecordingSurface::Line;

TEST(SurfaceTest, CurrentPositionFollowsLinesCirclesAndTexts)
{
    RecordingSurface s;
    s.setFontName(QStringLiteral("Courier New"));
    s.setFontSize(10);
    const double h = s.textHeight();
    ASSERT_GT(h, 0);
    // The line height is the same for any text, so textHeight with no argument already gives it.
    EXPECT_EQ(s.textHeight(QStringLiteral("Wg")), h); // one line height for every text

    s.line(100, 200, 300, 400);
    EXPECT_EQ(s.currentX(), 300);
    EXPECT_EQ(s.currentY(), 400);
    // lineTo starts at the current position, 300,400, where line left it.
    s.lineTo(500, 400, 0xFF, Surface::Shape::Box);
    s.lineStep(1000, 1000, 50, -20);
    EXPECT_EQ(s.lines[1], (Line{300, 400, 500, 400, 1, 0xFF, Surface::Shape::Box}));
    // lineStep adds its offsets to its start: 1000 plus 50 and 1000 minus 20 give 1050,980.
    EXPECT_EQ(s.lines[2], (Line{1000, 1000, 1050, 980, 1, 0}));

    // A continued text leaves the pen just behind it; a whole one at the next line's start.
    s.setCurrentX(700);
    s.setCurrentY(800);
    s.print(QStringLiteral("ab"), true);
    EXPECT_EQ(s.currentX(), 700 + s.textWidth(QStringLiteral("ab")));
    EXPECT_EQ(s.currentY(), 800);
    // A whole print moves X back to 0 and Y down by one line height.
    s.print(QStringLiteral("cd"));
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 800 + h);
    // The second text starts where the continued one left the pen.
    EXPECT_EQ(s.texts[1].x, 700 + s.textWidth(QStringLiteral("ab")));
    EXPECT_EQ(s.texts[1].y, 800);

    s.circle(40, 50, 10);
    // A circle leaves the pen at its centre, and cls puts it back at 0,0.
    EXPECT_EQ(s.currentX(), 40);
    EXPECT_EQ(s.currentY(), 50);
    s.cls();
    EXPECT_EQ(s.currentX(), 0);
    EXPECT_EQ(s.currentY(), 0);

    // A place that is no number draws nothing and leaves the pen.
    s.setCurrentX(5);
    s.lineTo(std::nan(""), 10);
    s.circle(INFINITY, 1, 1);
    // Only the three earlier lines and the one circle remain, and X is still 5.
    EXPECT_EQ(s.lines.size(), 3u);
    EXPECT_EQ(s.circles.size(), 1u);
    EXPECT_EQ(s.currentX(), 5);
}

TEST(SurfaceTest, FontSizesAreWholePoints)
{
    const struct {
        double asked;
        int size;
    } cases[] = {{7.5, 7}, {8.25, 8}, {12, 12}, {0.9, 1}, {0, 1}, {-3, 1}, {NAN, 1}, {1e9, 2160}};
    // Sizes drop their fraction, so 7.5 becomes 7. Anything below 1 or not a number becomes 1, and
    // 1e9 is held at 2160.
    for (const auto &c : cases) {
        RecordingSurface s;
        s.setFontSize(c.asked);
        EXPECT_EQ(s.fontSize(), c.size) << c.asked;
    }
}

TEST(SurfaceTest, UserScaleMapsOntoTheSurface)
{
    RecordingSurface s(11000, 14000);
    s.setScaleWidth(100);
    s.setScaleHeight(200);
    EXPECT_EQ(s.scaleWidth(), 100);
    s.line(50, 100, 100, 200);
    // X 50 of 100 is half of 11000, so 5500 twips; Y 100 of 200 is half of 14000, so 7000.
    EXPECT_EQ(s.lines[0], (Line{5500, 7000, 11000, 14000, 1, 0}));
    EXPECT_EQ(s.currentX(), 100); // in the user scale
    // Going back to twips resets the scale to the surface's own size.
    s.setScaleModeTwips();
    EXPECT_EQ(s.scaleWidth(), 11000);
    EXPECT_EQ(s.scaleHeight(), 14000);
}

TEST(SurfaceTest, WindowsFontNamesResolveToTheirLiberationFamilies)
{
    const struct {
        const char *windows;
        const char *family;
    } cases[] = {{"Arial", "Liberation Sans"},
                 {"Arial Narrow", "Liberation Sans Narrow"},
                 {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"},
                 {"MS Sans Serif", "Liberation Sans"},
                 {"courier new", "Liberation Mono"}};
    for (const auto &c : cases) {
        // Names match in any letter case, and both a surface font and a plain QFont asked for that
        // name end up with the same family.
        EXPECT_EQ(SurfaceFonts::family(QLatin1String(c.windows)), QLatin1String(c.family)) << c.windows;
        // What a page draws with, and what a window asking for the name gets.
        const SurfaceFont font{QLatin1String(c.windows), 10, false, false};
        EXPECT_EQ(QFontInfo(SurfaceFonts::qfont(font, 13)).family(), QLatin1String(c.family)) << c.windows;
        EXPECT_EQ(QFontInfo(QFont(QLatin1String(c.windows))).family(), QLatin1String(c.family)) << c.windows;
    }
    // Courier New 10 on a 15-twip screen: 13 pixels, every character as wide as the next.
    const SurfaceFont courier{QStringLiteral("Courier New"), 10, true, false};
    // 10 points is 200 twips; at 15 twips per pixel that is 13.3, which gives 13.
    EXPECT_EQ(SurfaceFonts::screenPixelSize(courier, 15), 13);
    EXPECT_EQ(SurfaceFonts::screenTextWidth(courier, QStringLiteral("iiii"), 15),
              SurfaceFonts::screenTextWidth(courier, QStringLiteral("MMMM"), 15));
}

TEST(SurfaceTest, OffscreenScreenHas15TwipsPerPixel)
{
    // 15 twips per pixel is 96 pixels to the 1440-twip inch.
    EXPECT_EQ(Screen::twipsPerPixelX(), 15);
    EXPECT_EQ(Screen::twipsPerPixelY(), 15);
}
