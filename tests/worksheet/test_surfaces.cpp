#include "PrinterSurface.h"
#include "RecordingSurface.h"
#include "ScreenSurface.h"
#include "TestSupport.h"

#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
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

// Dark pixels whose neighbour down-right is dark too, and those whose
// neighbour up-right is: a downward hatch has many of the first, none of the second.
std::pair<int, int> diagonalNeighbours(const QImage &image, QRect area)
{
    const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int down = 0;
    int up = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (dark(x, y)) {
                down += dark(x + 1, y + 1);
                up += dark(x + 1, y - 1);
            }
    return {down, up};
}

// A PDF printer writing into the folder.
std::unique_ptr<QPrinter> pdfPrinter(const QString &file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    printer->setPageOrientation(QPageLayout::Portrait);
    return printer;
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

TEST(PrinterSurfaceTest, OneLetterPageWithItsTextAndPens)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("page.pdf"));
    {
        auto printer = pdfPrinter(file);
        PrinterSurface s(*printer);
        EXPECT_TRUE(s.isPrinter());
        EXPECT_EQ(s.width(), 12240);
        EXPECT_EQ(s.height(), 15840);
        s.setFont({QStringLiteral("Courier New"), 10, true, false});
        s.setCurrentX(2000);
        s.setCurrentY(3000);
        s.print(QStringLiteral("BRLW 1996"));
        // A 15-pixel pen: 15/600 inch.
        s.setDrawWidth(15);
        s.line(1440, 7200, 10800, 7200);
        // Hatched as on a screen, one inch square, three inches from the top.
        s.setDrawWidth(1);
        s.setFillStyle(Surface::vbDownwardDiagonal);
        s.line(2880, 4320, 4320, 5760, std::nullopt, Surface::Shape::Box);
        s.newPage(); // nothing follows: no empty sheet
        s.endDoc();
        EXPECT_TRUE(s.ok());
    }
    const QString info = runProgram(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts (letter)"))) << info.toStdString();

    // The text where it was put: 2000 twips is 100 points from the sheet's edge.
    const QString words = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>BRLW</word>"));
    const auto m = word.match(words);
    ASSERT_TRUE(m.hasMatch()) << words.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 100, 1);
    EXPECT_NEAR(m.captured(2).toDouble(), 150, 3);

    // At 600 dots per inch the pen is 15 dots thick (seen in a square of
    // 200 dots around the line's middle, 5 inches down).
    runProgram(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-x"), QStringLiteral("2900"),
                QStringLiteral("-y"), QStringLiteral("2900"), QStringLiteral("-W"), QStringLiteral("200"),
                QStringLiteral("-H"), QStringLiteral("200"), QStringLiteral("-gray"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("page"))});
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_EQ(page.size(), QSize(200, 200));
    int thick = 0;
    for (int y = 0; y < 200; ++y)
        thick += qGray(page.pixel(100, y)) < 128;
    EXPECT_NEAR(thick, 15, 1);

    // The hatch at 96 dots per inch, inside the box's border.
    runProgram(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-gray"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), file, dir.filePath(QStringLiteral("whole"))});
    const QImage whole(dir.filePath(QStringLiteral("whole.png")));
    ASSERT_FALSE(whole.isNull());
    const auto [down, up] = diagonalNeighbours(whole, QRect(196, 292, 88, 88));
    EXPECT_GT(down, 50);
    EXPECT_LT(up, down / 10);
}

TEST(PrinterSurfaceTest, PagesBreakOnlyBeforeSomethingDrawn)
{
    const struct {
        int breaks;
        bool drawAfter;
        int pages;
    } cases[] = {{1, true, 2}, {1, false, 1}, {2, true, 2}};
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("pages.pdf"));
        {
            auto printer = pdfPrinter(file);
            PrinterSurface s(*printer);
            s.print(QStringLiteral("front"));
            for (int i = 0; i < c.breaks; ++i)
                s.newPage();
            if (c.drawAfter)
                s.print(QStringLiteral("back"));
            s.endDoc();
        }
        const QString info = runProgram(QStringLiteral("pdfinfo"), {file});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(c.pages))))
            << c.breaks << " " << info.toStdString();
    }
}
