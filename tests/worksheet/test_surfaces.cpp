#include "PageRenders.h"
#include "RecordingSurface.h"
#include "ScreenSurface.h"
#include "TestSupport.h"

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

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
