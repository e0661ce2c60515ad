/*
 * Renders each of the six stock-study wizard pages for the "normal" test company, sometimes with a
 * few of its values overridden, and checks what a reader would see. useCompany must come before
 * render for the values to apply, and visibleText turns the rendered HTML into the plain text that
 * most checks match against. The checks cover the first-impression sentences, the status row on
 * every page, names that contain markup, each question page's fixed texts, the margin-trend
 * sentence, the help-link anchors and, under a dark desktop scheme, the contrast of drawn text.
 */
#include "DrawnContrast.h"
#include "PageFixture.h"
#include "PagePictures.h"
#include "TextBrowserPane.h"

#include <QRegularExpression>

namespace
{

using WizardPagesTest = PageFixture;

// The six page keys in wizard order; StatusRowOnEveryPage renders each of them for every case.
const char *const kWizardKeys[] = {"WIZRESULT", "WIZSTABILITY", "WIZSTRENGTH", "WIZGROWTH", "WIZMARGINS", "WIZPE"};

// What a reader sees from the status row's values on.
QString statusRow(const QString &page)
{
    // The search runs on the visible text, so tags around the label cannot split it.
    const QString text = visibleText(page);
    // The search includes the trailing space, so only the label followed by its value matches.
    const qsizetype at = text.indexOf(QStringLiteral("Quality Index "));
    // 14 is the length of "Quality Index ", so the result starts at the ticker. If the label is
    // missing the result is empty, and every startsWith check below then fails.
    return at < 0 ? QString() : text.mid(at + 14);
}

// One case for the WIZRESULT page: its overrides and the pieces of text it expects.
struct FirstImpression {
    const char *what;
    // Overrides applied on top of the "normal" company. String values carry their own quotes, as
    // "\"N/A\"" shows, while numbers and False do not.
    PageFixture::Values values;
    // The quality, price and advice sentences; an empty text for none.
    const char *quality;
    // A substring of the price sentence, or of the line that stands in its place.
    const char *price;
    // Only checked for being non-empty; a non-empty value means the full advice paragraph must
    // appear.
    const char *advice;
};

TEST_F(WizardPagesTest, FirstImpressionSentences)
{
    // The complete paragraph expected whenever a case's advice is non-empty.
    const QString advice = QStringLiteral(
        "Before deciding on any further action, we must judge to what degree the company's past performance may "
        "continue into the future and make projections for earnings growth and PE ratios. Click the Continue button "
        "to proceed with your stock study.");
    // With the defaults ($48.35 price, $45.19 buy price), the excellent case expects 48.35 - 45.19
    // = $3.16 too high. The 3.4 and 3.3 cases sit on either side of the line between "reasonably
    // good" and "not meeting requirements".
    const FirstImpression cases[] = {
        {"excellent at 6.7",
         {{"qualityIndicator", "6.7"}},
         "Based on a review of the data, this appears to be an excellent company.",
         "At its current price of $48.35, Northwind Rail & Steel Co is $3.16 too high.",
         "Before deciding"},
        {"reasonably good at 3.4",
         {{"qualityIndicator", "3.4"}},
         "Based on a review of the data, this company appears to be reasonably good. Confirm growth and efficiency "
         "criteria.",
         "At its current price",
         "Before deciding"},
        {"not meeting the requirements at 3.3",
         {{"qualityIndicator", "3.3"}},
         "Based on a review of the data, this company appears not to meet one or more of your quality requirements "
         "at this time.",
         "You may click the Continue button to find out why, or click the Discard button to begin another study.",
         ""},
        {"no buy price",
         {{"buyPrice", "\"N/A\""}},
         "this company appears to be reasonably good.",
         "You may click the Continue button to find out why",
         ""},
        {"price at the buy price",
         {{"currentPrice", "45.19"}},
         "reasonably good",
         "Northwind Rail & Steel Co might be a buy at the current price of $45.19.",
         "Before deciding"},
        {"too young",
         {{"oldEnough", "False"}, {"buyPrice", "\"N/A\""}},
         "Based on a review of the data, this company is too young. Investment would be speculative.",
         "Click the Discard button to begin another study.",
         ""},
        {"too small",
         {{"bigEnough", "False"}, {"buyPrice", "\"N/A\""}},
         "Based on a review of the data, this company is too small. Investment would be speculative.",
         "Click the Discard button to begin another study.",
         ""},
        {"too small and too young",
         {{"bigEnough", "False"}, {"oldEnough", "False"}, {"buyPrice", "\"N/A\""}},
         "Based on a review of the data, this company is too small and too young. Investment would be speculative.",
         "Click the Discard button to begin another study.",
         ""},
    };
    for (const FirstImpression &c : cases) {
        // Each case loads the company again with only its own overrides.
        useCompany(QStringLiteral("normal"), c.values);
        const QString page = render(QStringLiteral("WIZRESULT"));
        const QString text = visibleText(page);
        EXPECT_TRUE(text.contains(QLatin1String(c.quality))) << c.what << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(c.price))) << c.what << "\n" << text.toStdString();
        // The test reads the first character of advice, so an empty string means the paragraph
        // must be absent.
        if (*c.advice)
            EXPECT_TRUE(text.contains(advice)) << c.what;
        else
            EXPECT_FALSE(text.contains(QStringLiteral("Before deciding"))) << c.what;
    }
}

TEST_F(WizardPagesTest, StatusRowOnEveryPage)
{
    // One status-row case: its overrides and the row text the values must start with.
    struct Case {
        const char *what;
        PageFixture::Values values;
        // The ticker, name, price, buy price and quality index joined by single spaces. Prices
        // drop the leading zero, so 0 shows as $.00 and 0.05 as $.05.
        const char *row;
    } cases[] = {
        {"as studied", {}, "NRML Northwind Rail & Steel Co $48.35 $45.19 4.7"},
        {"no buy price", {{"buyPrice", "\"N/A\""}}, "NRML Northwind Rail & Steel Co $48.35 N/A 4.7"},
        {"price 0", {{"currentPrice", "0"}}, "NRML Northwind Rail & Steel Co $.00 $45.19 4.7"},
        // The last decimal rounds up beyond a hundredth of a cent.
        {"price 12.341",
         {{"currentPrice", "12.341"}, {"buyPrice", "0.05"}},
         "NRML Northwind Rail & Steel Co $12.35 $.05 4.7"},
        {"markup in the name", {{"cname", "\"A<b>&amp; </td>\""}}, "NRML A<b>&amp; </td> $48.35 $45.19 4.7"},
    };
    // Every case is checked on every page, since each page repeats the row.
    for (const Case &c : cases) {
        useCompany(QStringLiteral("normal"), c.values);
        for (const char *key : kWizardKeys) {
            const QString row = statusRow(render(QLatin1String(key)));
            // The check uses startsWith because the visible text goes on past the row.
            EXPECT_TRUE(row.startsWith(QLatin1String(c.row))) << c.what << " " << key << ": " << row.toStdString();
        }
    }
}

TEST_F(WizardPagesTest, NameShowsAsTextInTheSentences)
{
    // The name carries a tag, an apostrophe and an ampersand. A price of 40, below the $45.19 buy
    // price, picks the "might be a buy" sentence.
    useCompany(QStringLiteral("normal"), {{"cname", "\"<i>O'Hara & Sons\""}, {"currentPrice", "40"}});
    const QString page = render(QStringLiteral("WIZRESULT"));
    EXPECT_TRUE(
        visibleText(page).contains(QStringLiteral("<i>O'Hara & Sons might be a buy at the current price of $40.00.")));
    // The raw tag must not appear in the HTML, so the name has to be escaped to appear as text.
    EXPECT_FALSE(page.contains(QStringLiteral("<i>O'Hara")));
}

TEST_F(WizardPagesTest, QuestionPagesSayTheirTexts)
{
    // One question page: its heading and exact sentences that must each appear in its visible
    // text.
    struct Case {
        const char *key;
        const char *heading;
        QStringList reads;
    } cases[] = {
        {"WIZSTABILITY",
         "Quality - Stability/Predictability",
         {"The degree to which a company\u2019s earnings growth has been stable over the long term is our first "
          "indication of quality.",
          "If you are not sure which selection to choose, the \"Gallery\" button will show you a few examples which "
          "may steer you in the right direction."}},
        {"WIZSTRENGTH",
         "Quality - Strength",
         {"The steeper the slope of sales or earnings , the faster the growth.",
          "Growth stength is assessed by looking at relevant growth.", "Desired rate: 14.9, Required rate: 7.4",
          "The \"Gallery\" button will lead you to a few examples of how to assess relevant growth on your own."}},
        {"WIZGROWTH", "Growth Projections", {"Pay particular attention to the most recent growth."}},
        {"WIZMARGINS",
         "Profit Margins/Management",
         {"If profit margins decline, we should be concerned.",
          "Based on Quarrin's analysis, the profit margin trend is up or even which signals that management appears "
          "capable of sustaining a good track record."}},
        {"WIZPE",
         "Price Earnings Ratio/ High PE",
         {"the highest Price Earnings Ratio (PE) likely to be paid for this stock five years in the future.",
          "The lower the PE you select, the safer you will be."}},
    };
    // Loaded once with no overrides; the rates on WIZSTRENGTH come from this company's data.
    useCompany(QStringLiteral("normal"));
    for (const Case &c : cases) {
        const QString text = visibleText(render(QLatin1String(c.key)));
        EXPECT_TRUE(text.contains(QLatin1String(c.heading))) << c.key;
        for (const QString &sentence : c.reads)
            EXPECT_TRUE(text.contains(sentence)) << c.key << ": " << sentence.toStdString() << "\n"
                                                 << text.toStdString();
    }
}

TEST_F(WizardPagesTest, MarginSentenceFollowsTheTrend)
{
    const QString down =
        QStringLiteral("Based on Quarrin's analysis, the profit margin trend is down which signals that "
                       "management does not appear to be controlling costs as they should.");
    // Only "down" picks the down sentence; "up" and "even" share one sentence.
    for (const char *trend : {"up", "even", "down"}) {
        useCompany(QStringLiteral("normal"),
                   {{"profitMarginTrend", QStringLiteral("\"%1\"").arg(QLatin1String(trend))}});
        const QString text = visibleText(render(QStringLiteral("WIZMARGINS")));
        // Each sentence is checked for absence as well as presence, so a page showing both would
        // fail.
        EXPECT_EQ(text.contains(down), QLatin1String(trend) == QLatin1String("down")) << trend;
        EXPECT_EQ(text.contains(QStringLiteral("the profit margin trend is up or even")),
                  QLatin1String(trend) != QLatin1String("down"))
            << trend;
    }
}

TEST_F(WizardPagesTest, HelpLinksCarryTheirTopics)
{
    // Each link: its name and the topic its id gives.
    struct Case {
        // The keys repeat kWizardKeys; pages with an empty list must have no matching anchor.
        const char *key;
        QList<QPair<QString, QString>> links;
    } cases[] = {
        {"WIZRESULT", {}},
        {"WIZSTABILITY", {{"earnings", "7401"}, {"Lterm", "8200"}}},
        {"WIZSTRENGTH", {{"relevant", "7502"}, {"sales", "7501"}}},
        {"WIZGROWTH", {{"growth", "8300"}}},
        {"WIZMARGINS", {}},
        {"WIZPE", {{"PEMULT", "8000"}}},
    };
    useCompany(QStringLiteral("normal"));
    // Only anchors written exactly in this attribute order and quoting are counted. The first
    // capture is the name, the second the id.
    static const QRegularExpression anchor(QStringLiteral("<a href=\"#\" name=\"([^\"]+)\" id=\"([^\"]+)\">"));
    for (const Case &c : cases) {
        const QString page = render(QLatin1String(c.key));
        QList<QPair<QString, QString>> links;
        // Anchors are collected in page order, so EXPECT_EQ checks order and count as well as the
        // pairs.
        for (auto it = anchor.globalMatch(page); it.hasNext();) {
            const auto m = it.next();
            links.append({m.captured(1), m.captured(2)});
        }
        EXPECT_EQ(links, c.links) << c.key;
    }
}

// On a dark desktop scheme the head table, each page's title and its help
// links stand apart from their white and light grounds, as the wizard's
// browser draws them.
TEST_F(WizardPagesTest, HeadTitlesAndLinksReadOnADarkScheme)
{
    // Kept alive for the whole test, so every page below is drawn under the dark scheme.
    const ScopedDarkScheme dark;
    // The status row's labels followed by its default values. Only the first word of the name is
    // looked for.
    const QStringList head = {"Ticker", "Company Name", "Price",  "Buy Price", "Quality Index",
                              "NRML",   "Northwind",    "$48.35", "$45.19",    "4.7"};
    struct Case {
        const char *key;
        QStringList more;
    } cases[] = {
        {"WIZRESULT", {"Before deciding"}},
        {"WIZSTABILITY", {"Quality - Stability/Predictability", "earnings growth", "long term"}},
        {"WIZSTRENGTH", {"Quality - Strength", "relevant growth", "Desired rate:"}},
        {"WIZGROWTH", {"Growth Projections", "recent growth"}},
        {"WIZMARGINS", {"Profit Margins/Management"}},
        {"WIZPE", {"Price Earnings Ratio/ High PE", "Price Earnings Ratio (PE)"}},
    };
    // The pages' own grounds, as the program installs them.
    ASSERT_TRUE(PagePictures::install());
    // Loaded without overrides, so the head values above apply.
    useCompany(QStringLiteral("normal"));
    for (const Case &c : cases) {
        // The returned HTML is not used. The pane loads companyviews/temp.html next, and the test
        // relies on render having produced it for this key.
        render(QLatin1String(c.key));
        // A new pane for each page, so nothing carries over from the previous page.
        TextBrowserPane pane;
        QWidget *browser = pane.widget();
        // The wizard's browser: as wide as the window and a little more.
        browser->resize(790, 500);
        // Shown so that it lays out and paints before its pixels are measured.
        browser->show();
        pane.navigate(path(QStringLiteral("companyviews/temp.html")));
        for (const QString &text : head + c.more) {
            // An empty area means the text was not found where it is laid out; the assertion then
            // stops the test before contrast is measured.
            const QRect area = textArea(pane.browser(), text);
            ASSERT_FALSE(area.isEmpty()) << c.key << ": " << text.toStdString();
            // A contrast of at least 3.0 is measured from the painted viewport inside the text's
            // area.
            EXPECT_GE(drawnContrast(pane.browser()->viewport(), area), 3.0) << c.key << ": " << text.toStdString();
        }
    }
}

} // namespace
