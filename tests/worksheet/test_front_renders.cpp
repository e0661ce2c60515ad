// The front page drawn for real: on a window's picture and on a PDF sheet.
// With QUARRIN_SHOTS set to a folder the pictures are also kept there.
#include "FrontPage.h"
#include "PrintedFooter.h"
#include "PrinterSurface.h"
#include "ScreenSurface.h"
#include "StudyFixture.h"
#include "TestSupport.h"
#include "WorksheetDrawing.h"
#include "clsCanvas.h"
#include "clsCompany.h"
#include "clsQNSW.h"

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

QString shotsFolder()
{
    return qEnvironmentVariable("QUARRIN_SHOTS");
}

// The front of a fixture company drawn with its figures on a surface, laid
// out as the view window (margins 0) or the print window (0.25 inch top
// and bottom) lays it out.
void drawFrontOn(Surface &surface, const QString &fixture, bool advanced)
{
    WorksheetDrawing::install();
    clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
    auto company = loadStudyFixture(fixturePath(QStringLiteral("study/") + fixture));
    clsQNSW sheet;
    auto canvas = std::make_shared<clsCanvas>();
    canvas->FontScaleFactor = 11000;
    const float margin = surface.isPrinter() ? 0.25f : 0;
    canvas->RegisterCanvasScaleAndMargins(surface, 0, margin, 0, margin);
    sheet.setFrontCanvas(canvas);
    sheet.setCompany(company.get());
    sheet.drawFront();
    sheet.printDataOnFront();
    clsQNSW::setAdvancedModeSource(nullptr);
}

QRgb pixel(const QImage &image, double xTwips, double yTwips)
{
    return image.pixel(static_cast<int>(xTwips / 15), static_cast<int>(yTwips / 15)) | 0xff000000u;
}

} // namespace

TEST(FrontPageRender, EachGoldenCompanyOnTheWindow)
{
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
            if (!shotsFolder().isEmpty())
                image.save(
                    QDir(shotsFolder())
                        .filePath(QStringLiteral("front-%1%2.png")
                                      .arg(QLatin1String(name), advanced ? QStringLiteral("-advanced") : QString())));
        }
    }
}

TEST(FrontPageRender, OnePrintedPageWithItsFooter)
{
    QTemporaryDir dir;
    const QString folder = shotsFolder().isEmpty() ? dir.path() : shotsFolder();
    for (const char *name : {"normal", "losses", "young"}) {
        const QString file = QDir(folder).filePath(QStringLiteral("front-%1.pdf").arg(QLatin1String(name)));
        PrintedFooter::setClock([] { return QDateTime(QDate(2008, 2, 29), QTime(16, 45)); });
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageSize(QPageSize(QPageSize::Letter));
            PrinterSurface sheet(printer);
            drawFrontOn(sheet, QString::fromLatin1(name), false);
            sheet.endDoc();
            ASSERT_TRUE(sheet.ok());
        }
        PrintedFooter::setClock(nullptr);
        const QString info = runProgram(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
        const QString text =
            runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // The footer's double blank reads as a column gap.
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("Printed: 02/29/08 04:45 PM Prepared by: Quarrin\\s+Using ZAVO's Quarrin"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("VISUAL ANALYSIS of Sales, Earnings and Price")));
        if (!shotsFolder().isEmpty())
            runProgram(QStringLiteral("pdftoppm"),
                       {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                        QStringLiteral("-singlefile"), file,
                        QDir(folder).filePath(QStringLiteral("front-%1-print").arg(QLatin1String(name)))});
    }
}
