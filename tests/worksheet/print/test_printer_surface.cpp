// The printer's sheet: a PDF file written through it, read back with the PDF
// tools.
#include "PageRenders.h"
#include "PrinterSurface.h"
#include "TestSupport.h"

#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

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
