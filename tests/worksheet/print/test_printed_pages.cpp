// Both pages drawn for real on a PDF sheet with their footer. With
// QUARRIN_SHOTS set to a folder the files are also kept there.
#include "PageRenders.h"
#include "PageShots.h"
#include "Surface.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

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
