// The back page with its figures drawn for real on a window's picture (its
// printed sheet is in print/). With QUARRIN_SHOTS set to a folder the pictures
// are also kept there.
#include "PageRenders.h"
#include "PageShots.h"
#include "ScreenSurface.h"

#include <gtest/gtest.h>

namespace
{

// Pixels of a colour in a band of the page (fractions of the picture).
int inkIn(const QImage &image, double top, double bottom, QRgb color)
{
    int n = 0;
    for (int y = int(image.height() * top); y < int(image.height() * bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) | 0xff000000u) == color;
    return n;
}

} // namespace

TEST(BackPageRender, EachGoldenCompanyOnTheWindow)
{
    const PageShots shots;
    for (const char *name : {"normal", "losses", "young"}) {
        for (const bool advanced : {false, true}) {
            ScreenSurface screen(QSize(733, 949), 15);
            drawBackOn(screen, QString::fromLatin1(name), advanced);
            const QImage &image = screen.image();
            // Black figures in every section; red strokes only where figures
            // are struck, none for the complete company.
            const QRgb black = qRgb(0, 0, 0), red = qRgb(255, 0, 0);
            EXPECT_GT(inkIn(image, 0.03, 0.11, black), 100) << name;
            EXPECT_GT(inkIn(image, 0.14, 0.37, black), 100) << name;
            EXPECT_GT(inkIn(image, 0.40, 0.79, black), 100) << name;
            EXPECT_GT(inkIn(image, 0.82, 0.98, black), 100) << name;
            EXPECT_EQ(inkIn(image, 0.03, 0.36, red) > 0, QLatin1String(name) != QLatin1String("normal")) << name;
            // Yellow click cells in section 4 in advanced mode only.
            EXPECT_EQ(inkIn(image, 0.41, 0.47, qRgb(255, 255, 0)) > 0, advanced) << name;
            shots.keep(image, QStringLiteral("back-%1%2")
                                  .arg(QLatin1String(name), advanced ? QStringLiteral("-advanced") : QString()));
        }
    }
}
