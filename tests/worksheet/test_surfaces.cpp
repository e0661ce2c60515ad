#include "PageRenders.h"
#include "RecordingSurface.h"
#include "ScreenSurface.h"
#include "TestSupport.h"

#include <QImage>
#include <QRegularExpression>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace
{

constexpr SurfaceColor Green = 0x8000;

QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

QRgb at(ScreenSurface &s, int x, int y)
{
    return s.image().pixel(x, y) | 0xff000000u;
}

} // namespace

TEST(ScreenSurfaceTest, LinesLandOnTheirPixels)
{
    ScreenSurface s(QSize(200, 200), 15);
    EXPECT_EQ(s.width(), 3000);
    s.setForeColor(Green);
    s.line(1500, 300, 1500, 2700); // column 100
    EXPECT_EQ(at(s, 100, 100), rgb(0, 128, 0));
    EXPECT_EQ(at(s, 99, 100), rgb(255, 255, 255));
    EXPECT_EQ(at(s, 101, 100), rgb(255, 255, 255));

    // Three pixels wide, centred on its row.
    s.setDrawWidth(3);
    s.line(300, 1500, 2700, 1500, 0xFF);
    for (const int y : {99, 100, 101})
        EXPECT_EQ(at(s, 50, y), rgb(255, 0, 0)) << y;
    EXPECT_EQ(at(s, 50, 98), rgb(255, 255, 255));
    EXPECT_EQ(at(s, 50, 102), rgb(255, 255, 255));
}

TEST(ScreenSurfaceTest, DimmedAndLitAsByRasterOperations)
{
    ScreenSurface s(QSize(200, 200), 15);
    s.setForeColor(Green);
    s.line(1500, 0, 1500, 3000);
    // Dim the page, light a region round the line.
    s.setDrawMode(Surface::vbMaskNotPen);
    s.line(0, 0, s.scaleWidth(), s.scaleHeight(), 0x464646, Surface::Shape::FilledBox);
    EXPECT_EQ(at(s, 50, 50), rgb(185, 185, 185));
    s.setDrawMode(Surface::vbXorPen);
    s.line(1350, 600, 1650, 1200, 0x464646, Surface::Shape::FilledBox);
    EXPECT_EQ(at(s, 95, 60), rgb(255, 255, 255)); // white again
    EXPECT_EQ(at(s, 100, 60), rgb(70, 198, 70));  // the green line, lit
    EXPECT_EQ(at(s, 100, 150), rgb(0, 128, 0));   // dimmed green is unchanged
    EXPECT_EQ(at(s, 89, 60), rgb(185, 185, 185)); // just outside the region
    // The region's corners are both inside it.
    EXPECT_EQ(at(s, 90, 40), rgb(255, 255, 255));
    EXPECT_EQ(at(s, 110, 80), rgb(255, 255, 255));
}

TEST(ScreenSurfaceTest, BoxInsidesFollowTheFillStyle)
{
    const struct {
        Surface::FillStyle fill;
        Surface::Shape shape;
        QRgb inside;
    } cases[] = {
        {Surface::vbFSTransparent, Surface::Shape::Box, rgb(255, 255, 255)},
        {Surface::vbFSSolid, Surface::Shape::Box, rgb(0, 0, 255)},
        // A filled box is solid in its line colour, whatever the fill style.
        {Surface::vbFSTransparent, Surface::Shape::FilledBox, rgb(255, 0, 0)},
    };
    for (const auto &c : cases) {
        ScreenSurface s(QSize(100, 100), 15);
        s.setFillStyle(c.fill);
        s.setFillColor(0xFF0000);
        s.line(150, 150, 1350, 1350, 0xFF, c.shape);
        EXPECT_EQ(at(s, 10, 50), rgb(255, 0, 0));
        EXPECT_EQ(at(s, 90, 50), rgb(255, 0, 0));
        EXPECT_EQ(at(s, 50, 50), c.inside);
        EXPECT_EQ(at(s, 91, 50), rgb(255, 255, 255));
    }
}

TEST(ScreenSurfaceTest, HatchRunsDownToTheRight)
{
    ScreenSurface s(QSize(60, 60), 15);
    s.setFillStyle(Surface::vbDownwardDiagonal);
    s.setFillColor(0);
    s.line(0, 0, 885, 885, 0, Surface::Shape::Box);
    const auto [down, up] = diagonalNeighbours(s.image(), QRect(5, 5, 45, 45));
    EXPECT_GT(down, 100);
    EXPECT_EQ(up, 0);
}

TEST(ScreenSurfaceTest, TextSitsBelowAndRightOfThePenAndIsMeasuredAsRecorded)
{
    ScreenSurface s(QSize(300, 100), 15);
    RecordingSurface r;
    for (Surface *surface : {static_cast<Surface *>(&s), static_cast<Surface *>(&r)}) {
        surface->setFont({QStringLiteral("Times New Roman"), 12, true, true});
        surface->setCurrentX(300);
        surface->setCurrentY(300);
    }
    EXPECT_EQ(s.textWidth(QStringLiteral("Corvalis")), r.textWidth(QStringLiteral("Corvalis")));
    EXPECT_EQ(s.textHeight(), r.textHeight());

    const double w = s.textWidth(QStringLiteral("Corvalis"));
    const double h = s.textHeight();
    s.print(QStringLiteral("Corvalis"));
    const QImage image = s.image();
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) != 0xffffff)
                ink |= QRect(x, y, 1, 1);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 20);
    EXPECT_GE(ink.top(), 20);
    EXPECT_LE(ink.right(), 20 + w / 15);
    EXPECT_LE(ink.bottom(), 20 + h / 15);
}

// On a screen of several device pixels to a window's pixel the picture holds
// the device's pixels: places, pens, hatching and texts scale with it, and
// the surface measures in twips as before.
TEST(ScreenSurfaceTest, AtAPixelRatioThePictureHoldsTheScreensPixels)
{
    for (const double ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        ScreenSurface s(QSize(200, 100), 15, ratio);
        EXPECT_EQ(s.image().size(), QSize(static_cast<int>(200 * ratio), static_cast<int>(100 * ratio)));
        EXPECT_EQ(s.width(), 3000);
        EXPECT_EQ(s.pixelSize(), QSize(200, 100));

        // A one-pixel rule at column 100 is a whole number of device pixels,
        // as many as a window's pixel takes.
        s.setForeColor(Green);
        s.line(1500, 0, 1500, 1500);
        std::vector<int> green;
        for (int x = 0; x < s.image().width(); ++x)
            if (at(s, x, static_cast<int>(50 * ratio)) == rgb(0, 128, 0))
                green.push_back(x);
        ASSERT_EQ(green.size(), static_cast<std::size_t>(std::lround(ratio)));
        EXPECT_LE(std::abs(green.front() - 100 * ratio), 1);

        // The hatching's lines stand 8 window pixels apart.
        s.setFillStyle(Surface::vbDownwardDiagonal);
        s.setFillColor(0);
        s.line(1800, 150, 2985, 1335, 0, Surface::Shape::Box);
        std::vector<int> starts;
        const int row = static_cast<int>(50 * ratio);
        for (int x = static_cast<int>(125 * ratio); x < static_cast<int>(195 * ratio); ++x)
            if (qGray(s.image().pixel(x, row)) < 128 && qGray(s.image().pixel(x - 1, row)) >= 128)
                starts.push_back(x);
        ASSERT_GE(starts.size(), 3u);
        EXPECT_NEAR(starts[1] - starts[0], 8 * ratio, 1);

        // A text's ink is as tall as the ratio makes it, inside its measured box.
        ScreenSurface text(QSize(300, 100), 15, ratio);
        text.setFont({QStringLiteral("Times New Roman"), 12, true, false});
        text.setCurrentX(300);
        text.setCurrentY(300);
        const double w = text.textWidth(QStringLiteral("Corvalis"));
        const double h = text.textHeight();
        text.print(QStringLiteral("Corvalis"));
        QRect ink;
        for (int y = 0; y < text.image().height(); ++y)
            for (int x = 0; x < text.image().width(); ++x)
                if ((text.image().pixel(x, y) & 0xffffff) != 0xffffff)
                    ink |= QRect(x, y, 1, 1);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_NEAR(ink.height(), 12 * ratio, 3 * ratio); // cap height and descent of 12 points at 96 dpi
        EXPECT_GE(ink.left(), 20 * ratio - 1);
        EXPECT_LE(ink.right(), (300 + w) * ratio / 15);
        EXPECT_LE(ink.bottom(), (300 + h) * ratio / 15);
    }
}
