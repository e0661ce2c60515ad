// Both pages drawn for real on a PDF sheet with their footer. With
// QUARRIN_SHOTS set to a folder the files are also kept there.
#include "Clock.h"
#include "PageRenders.h"
#include "PageShots.h"
#include "PrintRecording.h"
#include "PrinterSurface.h"
#include "Surface.h"
#include "TestSupport.h"

#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

TEST(PrintedPages, EachSideIsOnePageWithItsFooter)
{
    const struct {
        const char *side;
        void (*draw)(Surface &surface, const QString &fixture, bool advanced);
        // The footer's double blank reads as a column gap.
        const char *footer;
        QStringList texts;
    } sides[] = {
        {"front",
         &drawFrontOn,
         "Printed: 02/29/08 04:45 PM Prepared by: Quarrin\\s+Using ZAVO's Quarrin",
         {"VISUAL ANALYSIS of Sales, Earnings and Price"}},
        {"back",
         &drawBackOn,
         "Printed: 02/29/08 04:45 PM Prepared by: Quarrin\\s+Using The ZAVO's Quarrin",
         {"Relative Value: ", "Note: Ranges set to 25%/50%/25%"}},
    };
    const PageShots shots;
    for (const auto &side : sides) {
        for (const char *name : {"normal", "losses", "young"}) {
            SCOPED_TRACE(QStringLiteral("%1 of %2").arg(QLatin1String(side.side), QLatin1String(name)).toStdString());
            const QString file =
                shots.printLetter(QStringLiteral("%1-%2").arg(QLatin1String(side.side), QLatin1String(name)),
                                  [&](Surface &s) { side.draw(s, QString::fromLatin1(name), false); });
            ASSERT_FALSE(file.isEmpty());
            EXPECT_EQ(PageShots::pages(file), 1);
            const QString text = PageShots::layoutText(file);
            EXPECT_TRUE(text.contains(QRegularExpression(QLatin1String(side.footer)))) << text.toStdString();
            for (const QString &expected : side.texts)
                EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
        }
    }
}

// A PDF file is drawn by a writer of its own, not by the printer: its pages
// read word for word, in the same places, as the printer's sheet draws them.
TEST(PrintedPages, APdfFileIsThePrintersSheet)
{
    QTemporaryDir dir;
    const ManualClock clock(QDateTime(QDate(2008, 2, 29), QTime(16, 45)));
    const auto letter = [](const QString &file) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        return printer;
    };
    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    {
        auto printer = letter(direct);
        PrinterSurface sheet(*printer);
        drawFrontOn(sheet, QStringLiteral("normal"), false);
        sheet.endDoc();
        ASSERT_TRUE(sheet.ok());
    }
    const QString job = dir.filePath(QStringLiteral("job.pdf"));
    auto printer = letter(job);
    PrintRecording pages(*printer);
    drawFrontOn(pages, QStringLiteral("normal"), false);
    ASSERT_TRUE(pages.print(*printer).printed);

    const auto words = [](const QString &file) {
        return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")})
            .section(QStringLiteral("<page"), 1);
    };
    EXPECT_TRUE(words(job).contains(QStringLiteral("VISUAL")));
    EXPECT_EQ(words(job), words(direct));
}
