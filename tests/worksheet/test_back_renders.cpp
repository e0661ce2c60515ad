// The back page with its figures drawn for real: on a window's picture and on
// a PDF sheet. With QUARRIN_SHOTS set to a folder the pictures are also kept
// there.
#include "PageShots.h"
#include "ScreenSurface.h"
#include "StudyFixture.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace
{

// The back of a fixture company, form and figures, laid out as the view
// window (12.5 % wider than its picture) or the print window lays it out.
void drawBackOn(Surface &surface, const QString &fixture, bool advanced)
{
    WorksheetDrawing::install();
    clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
    auto company = loadStudyFixture(fixturePath(QStringLiteral("study/") + fixture));
    clsQNSW sheet;
    auto canvas = std::make_shared<clsCanvas>();
    if (surface.isPrinter()) {
        canvas->FontScaleFactor = 11800;
        canvas->RegisterCanvasScaleAndMargins(surface, 0, 0.25f, 0, 0.25f);
    } else {
        canvas->FontScaleFactor = 13815;
        canvas->RegisterCanvasScaleAndMargins(surface, -0.5f, 0, -0.5f, 0);
    }
    sheet.setBackCanvas(canvas);
    sheet.setCompany(company.get());
    sheet.drawBack();
    sheet.printDataOnBack();
    clsQNSW::setAdvancedModeSource(nullptr);
}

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

TEST(BackPageRender, OnePrintedPageWithItsFooter)
{
    const PageShots shots;
    for (const char *name : {"normal", "losses", "young"}) {
        const QString file = shots.printLetter(QStringLiteral("back-%1").arg(QLatin1String(name)),
                                               [&](Surface &s) { drawBackOn(s, QString::fromLatin1(name), false); });
        ASSERT_FALSE(file.isEmpty()) << name;
        EXPECT_EQ(PageShots::pages(file), 1) << name;
        const QString text = PageShots::layoutText(file);
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("Printed: 02/29/08 04:45 PM Prepared by: Quarrin\\s+Using The ZAVO's Quarrin"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Relative Value: "))) << name;
        EXPECT_TRUE(text.contains(QStringLiteral("Note: Ranges set to 25%/50%/25%"))) << name;
    }
}
