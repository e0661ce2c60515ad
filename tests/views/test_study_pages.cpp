/*
 * Checks the study pages rendered as HTML from sample company studies. In every loop, useCompany
 * picks a golden study, optionally with some of its values overridden, and then render builds one
 * page by its key. Checks run either on visibleText of that page or on the raw HTML: phrases a
 * reader sees go against the visible text, while class names, image names, entities and exact
 * spacing go against the raw page. Tables of cases drive each test. listAfter reduces a summary
 * page's lists to plain item strings so they can be compared in full and in order.
 */
#include "PageFixture.h"

#include <QRegularExpression>

namespace
{

using StudyPagesTest = PageFixture;

// The ten page keys; the escaping test and the id test each render every one of them.
const char *const kStudyKeys[] = {"MAIN",      "QUALITY", "MOOD", "GROWTH",  "EFFICIENCY",
                                  "BUY_PRICE", "REWARD",  "RISK", "SUMMARY", "TOOYOUNGORSMALL"};

// One golden check: golden names the sample study, key names the page, and reads lists phrases
// that must each appear somewhere in the page's visible text.
struct GoldenCase {
    const char *golden;
    const char *key;
    QStringList reads;
};

// Only containment is checked, so the phrases may come in any order and other text may sit between
// them. A phrase such as "4.7 $45.19" joins pieces that may lie in separate cells, so it relies on
// how visibleText joins them.
TEST_F(StudyPagesTest, GoldenStudiesReadAsTheirFigures)
{
    const GoldenCase cases[] = {
        {"normal",
         "MAIN",
         {"If you're satisfied with the growth and/or efficiency issues, Northwind Rail & Steel Co might be a buy at "
          "45.19.",
          "This company appears to be reasonably good. Confirm growth and efficiency criteria.",
          "At its current price of $48.35, Northwind Rail & Steel Co is $3.16 too high.", "4.7 $45.19"}},
        {"normal",
         "QUALITY",
         {"Northwind Rail & Steel Co has a rating of 4.7 which indicates that it meets your minimum requirements for "
          "quality. A rating of at least 3.4 is required; 6.7 or greater is desired.",
          "company\u2019s ability",
          "3.8 Sales and earnings growth meet the minimum requirements for a company of its size.",
          "Management appears to utilize the company's financial resources efficiently."}},
        {"normal",
         "MOOD",
         {"Mood Indicator", "Reasonable",
          "Northwind Rail & Steel Co is currently selling at about where it has historically.",
          "Reasonable. Investors are paying approximately what they have in the past."}},
        {"normal",
         "GROWTH",
         {"On a scale of 1 to 10, Northwind Rail & Steel Co has a rating of 3.8 which indicates that it might be a "
          "candidate for consideration.",
          "10 Predictability. Sales growth is very stable and predictable.",
          "9.1 Predictability. Earnings growth is reasonably stable and predictable.",
          "10.5% Historical Growth. Historical sales growth is adequate.",
          "14.2% Recent Growth. Recent earnings growth is adequate.", "should be about 7.4 %; 14.9 % is desirable."}},
        {"normal",
         "EFFICIENCY",
         {"Northwind Rail & Steel Co gets a green light. Management appears efficient and effective.",
          "Profit Margins Management appears capable of sustaining a good track record.",
          "Return on Equity Management appears to be utilizing shareholder's equity effectively."}},
        {"normal",
         "BUY_PRICE",
         {"$45.19 The buy price is the highest price you can pay for Northwind Rail & Steel Co and expect a desirable "
          "return (an annual return of at least 14.9 percent) with reasonable risk.(a risk index of no more than 25 "
          "percent).",
          "$85.11 $48.35 $40.42 14.9% 10.7%"}},
        {"normal",
         "REWARD",
         {"If you buy Northwind Rail & Steel Co at $45.19, you could realize an annual total return of 14.9% over the "
          "next five years.",
          "13.4 % At $48.35, its current price, Northwind Rail & Steel Co might be expected to produce 13.4% per year "
          "over the next five years."}},
        {"normal",
         "RISK",
         {"If you buy Northwind Rail & Steel Co at $45.19, your risk index would be 10.7% (an upside/downside ratio of "
          "8.4 to 1) which would not be excessive.",
          "17.7 % At the current price of $48.35, your Risk Index is 17.7% (an upside/downside ratio of 4.7 to 1) "
          "which is reasonable."}},
        {"normal",
         "SUMMARY",
         {"Summary If you're satisfied with the growth and/or efficiency issues, Northwind Rail & Steel Co might be a "
          "buy at 45.19 Reasons to Buy"}},
        {"young", "TOOYOUNGORSMALL", {"Tiny Widget Co is too small and too young. Investment would be speculative."}},
        {"young",
         "SUMMARY",
         {"Tiny Widget Co is too small and too young. Investment would be speculative. Reasons to Buy Items to "
          "Check"}},
        {"losses",
         "MAIN",
         {"Gadget \"Go\" Labs, Inc. does not meet your standards for quality at this time.",
          "This company appears not to meet one or more of your quality requirements at this time.",
          "Fundamentals don't justify a purchase at this time."}},
        {"losses",
         "BUY_PRICE",
         {"N/A Gadget \"Go\" Labs, Inc.\u00b4s fundamentals do not justify a purchase.", "N/A $14.75 N/A N/A N/A"}},
        {"losses", "REWARD", {"Gadget \"Go\" Labs, Inc.\u00b4s fundamentals do not justify a purchase. N/A"}},
    };
    // Each case renders one page, and every phrase in its list is looked for in that page's text.
    for (const GoldenCase &c : cases) {
        useCompany(QLatin1String(c.golden));
        // Visible text is used so that tags and entities between words do not break a match.
        const QString text = visibleText(render(QLatin1String(c.key)));
        // EXPECT rather than ASSERT, so every missing phrase is reported, each with the full text
        // it was looked for in.
        for (const QString &expected : c.reads)
            EXPECT_TRUE(text.contains(expected))
                << c.golden << " " << c.key << ": '" << expected.toStdString() << "' not in\n"
                << text.toStdString();
    }
    // The young company's SUMMARY has its headings and nothing under them.
    useCompany(QStringLiteral("young"));
    // The raw HTML is searched for "<li>", because the headings alone were already found in the
    // visible text above; this adds that no list item follows them.
    EXPECT_FALSE(render(QStringLiteral("SUMMARY")).contains(QLatin1String("<li>")));
}

// One case moves a single golden study just to one side of a threshold by overriding a few of its
// values, then checks one page.
struct EdgeCase {
    const char *name;
    const char *golden;
    // Name-value overrides passed to useCompany. Text values carry their own quotes, as in
    // "\"down\"", while numbers are bare.
    PageFixture::Values values;
    const char *key;
    QStringList reads;   // in the visible text
    QStringList written; // in the page as written
    QStringList absent;  // nowhere in the page as written
};

// The cases come in pairs around each edge: relative value 90 and 110 stay normal while 89 and 111
// turn cold and hot; a return of 10 reads "only" but 10.1 does not; a risk of 33 is yellow in
// advanced mode but red in novice mode, and 33.1 is red.
TEST_F(StudyPagesTest, DecisionRowsAtTheirEdges)
{
    // Setting NoviceMode to "false" gives the cases named advanced; ShowBack is turned off
    // together with it in some of them.
    const QString adv = QStringLiteral("NoviceMode"), back = QStringLiteral("ShowBack");
    // Expected strings in written must match the raw page exactly, including runs of double spaces
    // such as "Steel Co   does not", since no whitespace is collapsed there.
    const EdgeCase cases[] = {
        // MAIN: quality 6.7 is excellent, 3.3 fails; relative value 90 and 110 are normal.
        {"quality 6.7, buy price above the price",
         "normal",
         {{"qualityIndicator", "6.7"}, {"buyPrice", "50.00"}},
         "MAIN",
         {"This company appears to be an excellent company.", "Northwind Rail & Steel Co might be a buy at $48.35."},
         {"smgreenbox"},
         {"smredbox"}},
        {"quality 3.3",
         "normal",
         {{"qualityIndicator", "3.3"}},
         "MAIN",
         {"Fundamentals don't justify a purchase at this time."},
         {"Steel Co   does not meet your standards for quality at this time.",
          "<p> This company appears not to meet one or more of your quality requirements at this time.</p>"},
         {}},
        {"relative value 90",
         "normal",
         {{"qualityIndicator", "7"}, {"hvr", "90."}},
         "MAIN",
         {"Northwind Rail & Steel Co would be a buy at $45.19."},
         {"<p></p>"},
         {"heaticontvbg", "coldicontvbg"}},
        {"relative value 110",
         "normal",
         {{"qualityIndicator", "7"}, {"hvr", "110."}},
         "MAIN",
         {"Northwind Rail & Steel Co would be a buy at $45.19."},
         {},
         {"heaticontvbg", "coldicontvbg"}},
        {"relative value 89",
         "normal",
         {{"qualityIndicator", "7"}, {"hvr", "89."}},
         "MAIN",
         {"If there's no fundamental reason for the current low price, Northwind Rail & Steel Co would be a buy at "
          "45.19.",
          "Investor interest in this company has \"cooled.\" Find out why before buying."},
         {"coldicontvbg"},
         {}},
        {"relative value 111",
         "normal",
         {{"qualityIndicator", "7"}, {"hvr", "111."}},
         "MAIN",
         {"This company is \"hot.\" Investors are paying more than usual."},
         {"Steel Co  might be a buy at $45.19.", "heaticontvbg"},
         {}},
        {"young but big enough",
         "normal",
         {{"oldEnough", "False"}},
         "TOOYOUNGORSMALL",
         {},
         {"Steel Co  is too young.<BR> Investment would be speculative."},
         {"too small"}},
        {"young but big enough, on MAIN",
         "normal",
         {{"oldEnough", "False"}},
         "MAIN",
         {},
         {"Steel Co  is too young. Investment would be speculative."},
         {}},
        // MOOD
        {"cold in novice mode",
         "normal",
         {{"hvr", "80."}},
         "MOOD",
         {"Cold"},
         {"undervalued\u2014investors appear to have \"cooled off \" and are selling. You need to find out why.",
          "<img src=\"images/coldicontvbg.jpg\" alt=\"Mood\">"},
         {}},
        {"hot in advanced mode",
         "normal",
         {{"hvr", "120."}, {adv, "false"}, {back, "false"}},
         "MOOD",
         {"120%"},
         {"a \"hot\" stock, and appears overvalued.", "images/hotwithnumber.jpg"},
         {}},
        {"no relative value in advanced mode",
         "normal",
         {{"hvr", "0"}, {adv, "false"}, {back, "false"}},
         "MOOD",
         {"NMF"},
         {"images/coldwithnumber.jpg"},
         {}},
        // GROWTH: the rate boxes by status.
        {"rates at the desired and minimum rates",
         "normal",
         {{"historicalSalesGrowth", "14.9"}, {"recentSalesGrowth", "7.4"}, {"historicalEPSGrowth", "7.3"}},
         "GROWTH",
         {"Historical sales growth is excellent.", "Recent sales growth is adequate.",
          "Historical earnings growth appears to be less than sufficient."},
         {"Greenbp_TVBG", "Yellowbp_TVBG", "Redbp_TVBG"},
         {}},
        // EFFICIENCY: a name ending in S takes the accent alone.
        {"falling margins, name ending in S",
         "normal",
         {{"cname", "\"Acme Widgets\""}, {"profitMarginTrend", "\"down\""}},
         "EFFICIENCY",
         {"Management appears not to be controlling costs as they should."},
         {"Acme Widgets&acute; red light indicates that its ability to sustain the required growth is questionable",
          "redstartvbg", "reddownarrow"},
         {}},
        {"falling margins disregarded",
         "normal",
         {{"profitMarginTrend", "\"down\""}, {"ignoreProfitMarginTrend", "\"true\""}},
         "EFFICIENCY",
         {},
         {"Steel Co&acute;s red light indicates", "yellowstartvbg", "images/downarrow.jpg"},
         {}},
        {"no buy price, name ending in s",
         "losses",
         {{"cname", "\"Gadgets\""}},
         "REWARD",
         {},
         {"Gadgets&acute; fundamentals do not justify a purchase."},
         {}},
        {"the buy price page keeps the s",
         "losses",
         {{"cname", "\"Gadgets\""}},
         "BUY_PRICE",
         {},
         {"Gadgets&acute;s fundamentals do not justify a purchase."},
         {}},
        // REWARD: the words of the total return.
        {"no return",
         "normal",
         {{"totReturn", "0"}},
         "REWARD",
         {"might be expected to produce no return per year"},
         {},
         {}},
        {"a loss", "normal", {{"totReturn", "-3.5"}}, "REWARD", {}, {"an annual  loss of <b>3.5%</b>"}, {}},
        {"return of 10", "normal", {{"totReturn", "10"}}, "REWARD", {}, {"an annual  return of only <b>10%</b>"}, {}},
        {"return of 10.1",
         "normal",
         {{"totReturn", "10.1"}},
         "REWARD",
         {},
         {"produce <b>10.1%</b> per year"},
         {"only"}},
        {"return below the minimum",
         "normal",
         {{"totReturn", "7.3"}},
         "REWARD",
         {},
         {"redbuyprice"},
         {"yellowbuyprice"}},
        {"return at the desired rate", "normal", {{"totReturn", "14.9"}}, "REWARD", {}, {"greenbuyprice"}, {}},
        {"return in between, novice", "normal", {}, "REWARD", {}, {"redbuyprice"}, {"yellowbuyprice"}},
        {"return in between, advanced",
         "normal",
         {{adv, "false"}, {back, "false"}},
         "REWARD",
         {},
         {"yellowbuyprice"},
         {"redbuyprice"}},
        // RISK: the box and the verdict per mode, the ratio at the forecast prices.
        {"risk 25",
         "normal",
         {{"riskIndex", "25"}, {adv, "false"}},
         "RISK",
         {"which is reasonable."},
         {"greenbuyprice"},
         {}},
        {"risk 33, advanced",
         "normal",
         {{"riskIndex", "33"}, {adv, "false"}},
         "RISK",
         {"which is too high."},
         {"yellowbuyprice"},
         {}},
        {"risk 33, novice", "normal", {{"riskIndex", "33"}}, "RISK", {}, {"redbuyprice"}, {"yellowbuyprice"}},
        {"risk above 33", "normal", {{"riskIndex", "33.1"}, {adv, "false"}}, "RISK", {}, {"redbuyprice"}, {}},
        {"risk below 0",
         "normal",
         {{"riskIndex", "-2"}},
         "RISK",
         {"which is extremely low. It's best to find out why the price is so low before you buy."},
         {},
         {}},
        {"price above the forecast high",
         "normal",
         {{"currentPrice", "90.00"}},
         "RISK",
         {"ratio of 0.0 - to 1)"},
         {},
         {}},
        {"price at the forecast high", "normal", {{"currentPrice", "85.11"}}, "RISK", {"ratio of 0.0 to 1)"}, {}, {}},
        {"price below the forecast low",
         "normal",
         {{"currentPrice", "40.00"}},
         "RISK",
         {"ratio of 99.9 + to 1)"},
         {},
         {}},
        {"price at the forecast low", "normal", {{"currentPrice", "40.42"}}, "RISK", {"ratio of 99.9 to 1)"}, {}, {}},
        {"help link with a buy price", "normal", {}, "RISK", {}, {"id=\"7508\""}, {}},
        {"no help link without one", "normal", {{"buyPrice", "\"N/A\""}}, "RISK", {}, {}, {"7508"}},
        // The price cell, and prices in `format`.
        {"price cell in advanced mode",
         "normal",
         {{adv, "false"}},
         "QUALITY",
         {},
         {"id=\"cprice\" align=\"center\" nowrap bgcolor=\"yellow\""},
         {}},
        {"price cell in novice mode",
         "normal",
         {},
         "QUALITY",
         {},
         {"<td id=\"cprice\" align=\"center\" nowrap>"},
         {"yellow"}},
        {"the summary's price cell is plain",
         "normal",
         {{adv, "false"}},
         "SUMMARY",
         {},
         {"<td id=\"cprice\" align=\"center\" nowrap>"},
         {"yellow"}},
        {"a price rounds up",
         "normal",
         {{"currentPrice", "12.341"}},
         "MAIN",
         {"NRML Northwind Rail & Steel Co $12.35"},
         {},
         {}},
        {"a buy price below 1", "normal", {{"buyPrice", "0.5"}}, "MAIN", {"$.50"}, {}, {}},
        {"a negative forecast price", "normal", {{"forcastLowPrice", "-0.05"}}, "BUY_PRICE", {"$-.05"}, {}, {".-5"}},
        {"no current price", "normal", {{"currentPrice", "0"}}, "MAIN", {"Steel Co $.00 $45.19"}, {}, {}},
    };
    // Each case loads its golden study with its own overrides, so no override carries into the
    // next case.
    for (const EdgeCase &c : cases) {
        useCompany(QLatin1String(c.golden), c.values);
        const QString page = render(QLatin1String(c.key));
        const QString text = visibleText(page);
        // An empty page ends the whole test at the first such case instead of reporting every
        // phrase of every case as missing.
        ASSERT_FALSE(page.isEmpty()) << c.name;
        // reads is searched in the visible text only; markup and entities such as "&acute;" can be
        // checked only through written and absent.
        for (const QString &expected : c.reads)
            EXPECT_TRUE(text.contains(expected)) << c.name << ": '" << expected.toStdString() << "' not in\n"
                                                 << text.toStdString();
        // written and absent are searched in the raw HTML, so they can see class names, image
        // paths and attributes.
        for (const QString &expected : c.written)
            EXPECT_TRUE(page.contains(expected)) << c.name << ": '" << expected.toStdString() << "' not written";
        // absent fails on any occurrence at all, for instance "only" for a return of 10.1.
        for (const QString &unexpected : c.absent)
            EXPECT_FALSE(page.contains(unexpected)) << c.name << ": '" << unexpected.toStdString() << "' written";
    }
}

// The company name holds tags, an ampersand and quotes. On every page the visible text must show
// those characters literally, while the raw page must not hold "<b>Evil" as markup, so the name
// has to be escaped wherever it is written.
TEST_F(StudyPagesTest, NamesAndTickersShowAsWrittenOnEveryPage)
{
    // The name is a quoted value in which the doubled quotes of ""Q"" stand for one quote, which
    // is why the visible text is expected to read "Q".
    useCompany(QStringLiteral("normal"), {{"cname", R"("<b>Evil</b> & ""Q"" </SCRIPT>")"}, {"ticker", R"("<i>T")"}});
    for (const char *key : kStudyKeys) {
        const QString page = render(QLatin1String(key));
        const QString text = visibleText(page);
        // "</SCRIPT>" is part of the expected visible text too, so a closing tag inside the name
        // must come through as text.
        EXPECT_TRUE(text.contains(QLatin1String(R"(<b>Evil</b> & "Q" </SCRIPT>)")))
            << key << ": " << text.toStdString();
        EXPECT_FALSE(page.contains(QLatin1String("<b>Evil"))) << key;
        // The ticker is checked only on pages whose visible text contains "Ticker"; pages without
        // that word are not expected to show it.
        if (text.contains(QLatin1String("Ticker"))) {
            EXPECT_TRUE(text.contains(QLatin1String("<i>T"))) << key;
        }
    }
}

// For every golden study, both modes and all ten pages (3 × 2 × 10 = 60 renders), no element id
// may appear twice in one page.
TEST_F(StudyPagesTest, EachElementIdAtMostOncePerPage)
{
    // Captures the value of each id="..." attribute; \b keeps attribute names that only end in
    // "id" after a letter, such as "grid=", from matching.
    const QRegularExpression id(QStringLiteral(R"re(\bid="([^"]*)")re"));
    for (const char *golden : {"normal", "young", "losses"}) {
        for (const char *mode : {"true", "false"}) {
            // NoviceMode "true" and "false" give the two modes; page markup differs between them,
            // such as the yellow price cell in advanced mode.
            useCompany(QLatin1String(golden), {{"NoviceMode", QLatin1String(mode)}});
            for (const char *key : kStudyKeys) {
                QStringList ids;
                for (const auto &m : id.globalMatch(render(QLatin1String(key))))
                    ids << m.captured(1);
                // removeDuplicates returns how many entries it dropped: the ids {a, b, a} give 1
                // and fail, and only a page with every id unique gives 0.
                EXPECT_EQ(ids.removeDuplicates(), 0) << golden << " " << key;
            }
        }
    }
}

// Summary lists: "*" marks an item shown in red.
struct SummaryCase {
    // name labels the case in failure messages; golden and values are passed to useCompany as in
    // the edge cases.
    const char *name;
    const char *golden;
    PageFixture::Values values;
    // Both lists are compared whole with EXPECT_EQ, so item count, order, wording and trailing
    // spaces must all match.
    QStringList reasonsToBuy;
    QStringList itemsToCheck;
};

// Returns the items of the first list after heading, or nothing when the heading is absent or when
// the next heading paragraph comes before any "<ul". Items are the raw inner HTML of each <li>,
// except that a red font wrapper is replaced by a leading "*".
QStringList listAfter(const QString &page, const QString &heading)
{
    // If the heading is missing, at is -1; the two searches below still run, but their results are
    // thrown away by the check that follows.
    const qsizetype at = page.indexOf(heading);
    const qsizetype open = page.indexOf(QLatin1String("<ul"), at);
    const qsizetype nextHeading = page.indexOf(QLatin1String("<p class=\"heading\""), at + heading.size());
    // A "<ul" found beyond the next heading belongs to a later section, so this heading counts as
    // having no items, as on the young company's summary.
    if (at < 0 || open < 0 || (nextHeading >= 0 && open > nextHeading))
        return {};
    // Only the text from "<ul" up to the first "</ul>" is searched, so items of later lists are
    // not picked up.
    const QString list = page.mid(open, page.indexOf(QLatin1String("</ul>"), open) - open);
    QStringList items;
    // The lazy .*? ends each match at the nearest "</li>", so neighbouring items are not merged
    // into one. Static, so the pattern is built once for all calls.
    static const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"));
    for (const auto &m : item.globalMatch(list)) {
        QString text = m.captured(1);
        const QString red = QStringLiteral("<font color=\"red\">");
        // Red items start with the font tag; other markup, such as "<b>Disregarded</b>", is kept
        // as it is.
        if (text.startsWith(red))
            text = QLatin1Char('*') + text.mid(red.size()).chopped(7);
        items << text;
    }
    return items;
}

// Each case renders one summary page and checks both of its lists against the expected items.
TEST_F(StudyPagesTest, SummaryListsFollowTheFigures)
{
    // Every value sits on the good side of its edge, some of them exactly on it, such as a total
    // return of 14.9 and a risk index of 25.0, so the case using it expects no items to check.
    // Numbers such as "15.0" and "16.0" come out as 15% and 16% in the list text.
    const PageFixture::Values allGood = {{"stabilitySales", "9.5"},
                                         {"stabilityEPS", "9.5"},
                                         {"historicalSalesGrowth", "14.9"},
                                         {"historicalEPSGrowth", "15.0"},
                                         {"recentSalesGrowth", "16.0"},
                                         {"recentEPSGrowth", "20.0"},
                                         {"profitMarginTrend", "\"up\""},
                                         {"hvr", "100."},
                                         {"buyPrice", "50.00"},
                                         {"totReturn", "14.9"},
                                         {"riskIndex", "25.0"}};
    // The third and fourth cases sit on either side of the same edges: for example, a risk index
    // of 25.1 reads slightly high while 33.1 reads too great, and a relative value of 111 reads
    // hot while 89 reads cooled.
    const SummaryCase cases[] = {
        {"the normal study",
         "normal",
         {},
         {"Sales growth is very predictable.", "Profit margins are trending up or are steady.",
          "Return on Equity is strong.", "Investors are paying about what they have historically.",
          "At 17.7%, the Risk Index shows the risk to be reasonable. "},
         {"Earnings growth could be steadier and more predictable.", "Sales have grown historically at 10.5%.",
          "Earnings have grown historically at 10.9%.", "Recent sales growth has been 9.4%.",
          "Recent earnings growth has been 14.2%.", " The Current Price of $48.35 is about $3.16 too high."}},
        {"every reason to buy",
         "normal",
         allGood,
         {"Sales growth is very predictable.", "Earnings growth is very predictable.",
          "Sales have grown historically at 14.9%.", "Earnings have grown historically at 15%.",
          "Recent sales growth has been 16%.", "Recent earnings growth has been 20%.",
          "Profit margins are trending up or are steady.", "Return on Equity is strong.",
          "Investors are paying about what they have historically.", "48.35 is a reasonable price for this stock.",
          "Total return is 14.9%.", "At 25%, the Risk Index shows the risk to be reasonable. "},
         {}},
        {"things to check, one side of each edge",
         "normal",
         {{"stabilitySales", "8.4"},
          {"stabilityEPS", "8.5"},
          {"historicalSalesGrowth", "7.3"},
          {"historicalEPSGrowth", "7.4"},
          {"recentSalesGrowth", "1.0"},
          {"recentEPSGrowth", "-2.0"},
          {"profitMarginTrend", "\"down\""},
          {"ignoreProfitMarginTrend", "\"true\""},
          {"ROEIndicator", "\"bad\""},
          {"hvr", "111."},
          {"buyPrice", "48.35"},
          {"totReturn", "10.0"},
          {"riskIndex", "25.1"}},
         {},
         {"Earnings growth could be steadier and more predictable.", "*Sales growth is unpredictable.",
          "*Sales have grown historically at only 7.3%. ", "Earnings have grown historically at 7.4%.",
          "*Recent sales growth has been only 1%.", "*Recent earnings growth has been only -2%.",
          "Profit margins are trailing down indicating that management may not to be able to control costs. "
          "(<b>Disregarded</b>)",
          "Return on Equity is weak.", "The stock is \"  hot\"   and investors are paying a premium.",
          "The potential total annual return is only about 10%.",
          "At 25.1%, the Risk Index shows the risk to be slightly high."}},
        {"things to check, the other side",
         "normal",
         {{"PositiveEPSYears", "3"},
          {"profitMarginTrend", "\"down\""},
          {"hvr", "89."},
          {"totReturn", "-3.5"},
          {"riskIndex", "33.1"}},
         {"Sales growth is very predictable.", "Return on Equity is strong."},
         {"*Insufficient Positive Earnings Data.", "Earnings growth could be steadier and more predictable.",
          "Sales have grown historically at 10.5%.", "Earnings have grown historically at 10.9%.",
          "Recent sales growth has been 9.4%.", "Recent earnings growth has been 14.2%.",
          "*Profit margins are trailing down indicating that management may not to be able to control costs.",
          "Investor interest has cooled. There may be a valid reason.",
          " The Current Price of $48.35 is about $3.16 too high.", "*You could lose about 3.5% every year.",
          "*At 33.1%, the Risk Index shows the risk to be too great."}},
        {"no buy price",
         "losses",
         {},
         {"Earnings have grown historically at 101.5%.", "Recent earnings growth has been 286.4%.",
          "Profit margins are trending up or are steady.", "Return on Equity is strong."},
         {"*Insufficient Positive Earnings Data.", "Sales growth could be steadier and more predictable.",
          "*Earnings growth is unpredictable.", "*Sales have grown historically at only 8%. ",
          "Recent sales growth has been 12.3%.", "The stock is \"  hot\"   and investors are paying a premium.",
          "*It is impossible to calculate a buy price for this company."}},
        {"a return between 0 and 10",
         "normal",
         {{"totReturn", "9.9"}},
         {"Sales growth is very predictable.", "Profit margins are trending up or are steady.",
          "Return on Equity is strong.", "Investors are paying about what they have historically.",
          "At 17.7%, the Risk Index shows the risk to be reasonable. "},
         {"Earnings growth could be steadier and more predictable.", "Sales have grown historically at 10.5%.",
          "Earnings have grown historically at 10.9%.", "Recent sales growth has been 9.4%.",
          "Recent earnings growth has been 14.2%.", " The Current Price of $48.35 is about $3.16 too high.",
          "*The potential total annual return is only about 9.9%."}},
    };
    for (const SummaryCase &c : cases) {
        useCompany(QLatin1String(c.golden), c.values);
        const QString page = render(QStringLiteral("SUMMARY"));
        // Both headings are looked up in the same rendered page, so the two lists always come from
        // one render.
        EXPECT_EQ(listAfter(page, QStringLiteral("Reasons to Buy")), c.reasonsToBuy) << c.name;
        EXPECT_EQ(listAfter(page, QStringLiteral("Items to Check")), c.itemsToCheck) << c.name;
    }
}

} // namespace
