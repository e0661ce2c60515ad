// Both pages drawn for real on a PDF sheet with their footer. With
// QUARRIN_SHOTS set to a folder the files are also kept there.
#include "PageRenders.h"
#include "PageShots.h"
#include "Surface.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(FrontPageRender, OnePrintedPageWithItsFooter)
{
    const PageShots shots;
    for (const char *name : {"normal", "losses", "young"}) {
        const QString file = shots.printLetter(QStringLiteral("front-%1").arg(QLatin1String(name)),
                                               [&](Surface &s) { drawFrontOn(s, QString::fromLatin1(name), false); });
        ASSERT_FALSE(file.isEmpty()) << name;
        EXPECT_EQ(PageShots::pages(file), 1) << name;
        const QString text = PageShots::layoutText(file);
        // The footer's double blank reads as a column gap.
        EXPECT_TRUE(text.contains(QRegularExpression(
            QStringLiteral("Printed: 02/29/08 04:45 PM Prepared by: Quarrin\\s+Using ZAVO's Quarrin"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("VISUAL ANALYSIS of Sales, Earnings and Price")));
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
