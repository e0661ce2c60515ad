// The front page drawn for real on a window's picture (its printed sheet is
// in print/). With QUARRIN_SHOTS set to a folder the pictures are also kept
// there.
#include "PageRenders.h"
#include "PageShots.h"
#include "ScreenSurface.h"

#include <gtest/gtest.h>

namespace
{

QRgb pixel(const QImage &image, double xTwips, double yTwips)
{
    return image.pixel(static_cast<int>(xTwips / 15), static_cast<int>(yTwips / 15)) | 0xff000000u;
}

} // namespace

TEST(FrontPageRender, EachGoldenCompanyOnTheWindow)
{
    const PageShots shots;
    for (const char *name : {"normal", "losses", "young"}) {
        for (const bool advanced : {false, true}) {
            ScreenSurface screen(QSize(734, 950), 15);
            drawFrontOn(screen, QString::fromLatin1(name), advanced);
            const QImage &image = screen.image();
            const double W = screen.width(), H = screen.height();
            // The chart frame's left edge in the form green, the grid hidden in
            // the quarterly box, and the logo green on white.
            EXPECT_EQ(pixel(image, W * 0.069767, H * 0.6), qRgb(0, 128, 0)) << name;
            EXPECT_EQ(pixel(image, W * 0.12, H * 0.385), qRgb(255, 255, 255)) << name;
            int logoGreen = 0;
            for (int y = int(H * 0.0434 / 15); y < int(H * 0.1279 / 15); ++y)
                for (int x = int(W * 0.0425 / 15); x < int(W * 0.1887 / 15); ++x)
                    logoGreen += (image.pixel(x, y) | 0xff000000u) == qRgb(0, 128, 0);
            EXPECT_GT(logoGreen, 50) << name;
            // The yellow click boxes in advanced mode only, left of the estimates.
            EXPECT_EQ(pixel(image, W * 0.31, H * 0.9825) == qRgb(255, 255, 0), advanced) << name;
            shots.keep(image, QStringLiteral("front-%1%2")
                                  .arg(QLatin1String(name), advanced ? QStringLiteral("-advanced") : QString()));
        }
    }
}
