// The back page's figures on a recording surface. The square page is 10000
// twips both ways at font scale 1, so a page fraction f lies at 10000 f twips;
// sections 4 and 5 hang from one screen pixel (15 twips) above the top.
#include "BackPageFigures.h"
#include "BackSheet.h"
#include "Clock.h"
#include "FixtureCompanies.h"
#include "StudyFixture.h"
#include "StudyItems.h"
#include "TestSupport.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace
{

// Section 2: the rows of year labels, margins and returns; the ten year
// columns, the average and the two trend columns.
constexpr double managementRows[] = {0.0384165, 0.0638258, 0.08916962};
constexpr double managementColumns[] = {0.2523729,  0.30177965, 0.3502966,  0.39957625, 0.4495339,
                                        0.49995765, 0.55038135, 0.60084745, 0.65131355, 0.7041525,
                                        0.77741525, 0.8542797,  0.91279665};
// Section 3: rows 1 to 8 and its columns, Year to H.
constexpr double historyRows[] = {0.213928, 0.2331814, 0.2524349, 0.2716883, 0.2909417, 0.3101952, 0.3294486, 0.348702};
constexpr double historyColumns[] = {0.1295339, 0.22368645, 0.3258051,  0.4255085, 0.51919495,
                                     0.6092797, 0.70296615, 0.79546615, 0.8919068};

double round(double v)
{
    return std::nearbyint(v);
}

// Five years of EPS 2.00 paying 0.60 (payout 30.0) between highs of 40 and
// lows of 24 (P/Es 20 and 12); four quarters of 0.50; price 40 on 03/09/07,
// a present dividend of 0.80, 52-week prices 44 and 30.
FixtureCompany workedCompany()
{
    FixtureCompany f;
    f.name = QStringLiteral("Worked Example Inc");
    f.ticker = QStringLiteral("WRKD");
    f.lastFiscalYearEndDate = Fixtures::date(2007, 12, 30);
    f.lastQuarterEndDate = Fixtures::date(2007, 12, 31);
    for (int y = 0; y < 10; ++y)
        f.annual[y] = {std::nullopt, 200, 2.00, 25, 50, 10, 40, 24, 0.60, 10};
    for (int q = 0; q < 8; ++q)
        f.quarterly[q] = {50.0, 0.50};
    f.capitalization[6] = Variant(44.0);
    f.capitalization[7] = Variant(30.0);
    f.capitalization[8] = Variant(0.80);
    f.currentPrice = 40;
    f.currentPriceDate = Fixtures::date(2007, 3, 9);
    return f;
}

// The worked company's page with forecast P/Es 20 and 12, growth 10 %, and
// the study's forecast EPS 3.00, present EPS 2.00 and low price by P/E 24.00.
// `change` alters the company before the worksheet takes it, `adjust` the
// worksheet's figures after.
struct Worked {
    using Change = std::function<void(clsCompany &)>;
    using Adjust = std::function<void(clsQNSW &)>;
    explicit Worked(const Change &change = {}, const Adjust &adjust = {}, bool printer = false)
        : sheet(company(change), printer)
    {
        sheet.sheet->forecastEPS = 3.00;
        sheet.sheet->presentEPS = 2.00;
        sheet.sheet->lowPriceByPE = 24.00;
        if (adjust)
            adjust(*sheet.sheet);
    }
    static std::unique_ptr<clsCompany> company(const Change &change)
    {
        auto c = std::make_unique<clsCompany>();
        workedCompany().fill(*c);
        c->setForcastHighPe(20.0);
        c->setForcastLowPe(12.0);
        c->setEstimateEPSGrowthRate(10.0);
        if (change)
            change(*c);
        return c;
    }
    BackSheet sheet;
};

// A place of sections 4 and 5 (from the raised top) or of the header and
// sections 2 and 3 (from the top).
struct Spot {
    double fx, fy;
    bool raised = true;
};

QString at(const BackSheet &b, const Spot &s)
{
    return b.at(b.x(s.fx), s.raised ? b.fromRaised(s.fy) : b.fromTop(s.fy));
}

// The places the worked example and the bad-input cases read.
namespace spot
{
const Spot forecastHighPE{0.25614405, 0.4241316}, forecastEPS{0.5732627, 0.4241316}, highPrice{0.85427965, 0.4241316},
    forecastLowPE{0.28978815, 0.4575305}, presentEPS{0.62127115, 0.4575305}, choiceA{0.80381355, 0.4575305},
    choiceB{0.4002542, 0.476129}, choiceC{0.4002542, 0.5002285}, dividend{0.48194915, 0.516928},
    highYield{0.48194915, 0.529928}, choiceD{0.67411015, 0.516928}, selectedLow{0.8519068, 0.5391938},
    range{0.6316949, 0.5689253}, quarter{0.8638983, 0.5689253}, lowerFrom{0.3354237, 0.5986568},
    lowerTo{0.52038135, 0.5986568}, middleFrom{0.3354237, 0.6171899}, middleTo{0.52038135, 0.6171899},
    upperFrom{0.3354237, 0.6338893}, upperTo{0.52038135, 0.6338893}, zonePrice{0.3822458, 0.6543216},
    zoneWord{0.73300845, 0.6543216}, gain{0.6200424, 0.7063189}, ratio{0.8050424, 0.7063189},
    loss{0.6200424, 0.7193189}, targetRatio{0.4038983, 0.7638173}, targetPercent{0.5960593, 0.7638173},
    appreciation{0.7870339, 0.7619836}, yieldDividend{0.31618645, 0.8240007}, yieldPrice{0.3065678, 0.8455462},
    dividendPerPrice{0.4411017, 0.8362469}, presentYield{0.59724575, 0.8362469}, averageEPS{0.35343225, 0.8733785},
    payout{0.56838985, 0.8771113}, payoutEPS{0.70775425, 0.878945}, averageYield{0.8470763, 0.8826778},
    simpleAppreciation{0.32491525, 0.9182377}, perYear{0.4567373, 0.9320557}, yieldC{0.4567373, 0.9494754},
    totalReturn{0.4567373, 0.9643412}, rowNine{0.775, 0.348702, false};
} // namespace spot

// The texts of the compounded table's rows, left to right, each figure with
// its "%" as one text.
std::vector<QString> tableRow(const BackSheet &b, int row)
{
    const double lineHeight = round(b.surface.textHeight());
    double y = round(b.fromRaised(0.915)) + row * lineHeight;
    if (row == 3)
        y = round(round(b.fromRaised(0.915)) + 2 * lineHeight + 1.5 * lineHeight);
    std::vector<QString> out;
    QString pending;
    for (const auto &t : b.surface.texts) {
        if (std::abs(t.y - y) > 0.5 || t.x < b.x(0.5))
            continue;
        if (t.text == QLatin1String("%") && !out.empty())
            out.back() += t.text;
        else
            out.push_back(t.text);
    }
    return out;
}

TEST(BackFigures, WorkedExampleByHand)
{
    Worked w;
    BackSheet &b = w.sheet;
    clsQNSW::setAdvancedModeSource([] { return false; });
    b.sheet->printDataOnBack();

    const std::pair<Spot, const char *> expected[] = {
        // A: 3.00 x 20 = 60.0; the P/Es equal the table's averages, one figure each.
        {spot::forecastHighPE, "20.0"},
        {spot::forecastEPS, "3.00"},
        {spot::highPrice, "60.0"},
        // B: (a) 2.00 x 12, (b) the lows' average, (c) the latest lows, (d) 0.80 / 2.5 %.
        {spot::forecastLowPE, "12.0"},
        {spot::presentEPS, "2.00"},
        {spot::choiceA, "24.0"},
        {spot::choiceB, "24.0"},
        {spot::choiceC, "24.0"},
        {spot::dividend, "0.800"},
        {spot::highYield, "0.025"},
        {spot::choiceD, "32.0"},
        {spot::selectedLow, "24.0"},
        // C: range 36.0 in quarters of 9.0.
        {spot::range, "36.0"},
        {spot::quarter, "9.0"},
        {spot::lowerFrom, "24.0"},
        {spot::lowerTo, "33.0"},
        {spot::middleFrom, "33.0"},
        {spot::middleTo, "51.0"},
        {spot::upperFrom, "51.0"},
        {spot::upperTo, "60.0"},
        {spot::zonePrice, "40.000"},
        {spot::zoneWord, "Hold"},
        // D: 20 up, 16 down: 1.25, a half going up.
        {spot::gain, "20.0"},
        {spot::ratio, "1.3"},
        {spot::loss, "16.0"},
        // E: 60 / 40.
        {spot::targetRatio, "1.500"},
        {spot::targetPercent, "150.0"},
        {spot::appreciation, "50.0"},
        // Section 5: A 0.80 / 40; B 2.00 x 1.1^3 = 2.66 at 30.0 %; C 50 / 5 + 2.0.
        {spot::yieldDividend, "0.800"},
        {spot::yieldPrice, "40.000"},
        {spot::dividendPerPrice, "0.020"},
        {spot::presentYield, "2.0"},
        {spot::averageEPS, "2.66"},
        {spot::payout, "30.0"},
        {spot::payoutEPS, "79.8"},
        {spot::averageYield, "2.0"},
        {spot::simpleAppreciation, "50.0"},
        {spot::perYear, "10.0"},
        {spot::yieldC, "2.0"},
        {spot::totalReturn, "12.0"},
        // Row 9: 40 / 2.00.
        {spot::rowNine, "20.0"},
    };
    for (const auto &[where, text] : expected)
        EXPECT_EQ(at(b, where), QString::fromLatin1(text)) << text << " at " << where.fx << ", " << where.fy;

    // P.A.R. at P/E 16: 30 / 16 and (48 / 40)^(1/5); at the high: 30 / 20 and 1.5^(1/5).
    EXPECT_EQ(tableRow(b, 0), (std::vector<QString>{"P.A.R.", "Tot. Ret."}));
    EXPECT_EQ(tableRow(b, 1), (std::vector<QString>{"Average Yield", "1.9%", "1.5%"}));
    EXPECT_EQ(tableRow(b, 2), (std::vector<QString>{"Annual Appreciation", "3.7%", "8.4%"}));
    EXPECT_EQ(tableRow(b, 3), (std::vector<QString>{"% Compd Ann Rate of Ret", "5.6%", "9.9%"}));

    // The page's own averages: P/E 16.0 from 20 and 12; next quarters 2.20.
    EXPECT_TRUE(b.printed("Current P/E Based on Last 4 qtr. EPS [2.00]"));
    EXPECT_TRUE(b.printed("Proj. P/E [18.18] Based on Next 4 qtr. EPS [2.20]"));
    EXPECT_TRUE(b.printed("Relative Value: 125.0%  Proj. Relative Value: 113.6%"));
    EXPECT_TRUE(b.printed("Note: Ranges set to 25%/50%/25%"));
    EXPECT_TRUE(b.printed("Worked Example Inc       (WRKD)"));
    EXPECT_TRUE(b.printed("03/09/07"));
    // The present price line: price, 52-week high and low.
    EXPECT_TRUE(b.printed("40.000"));
    EXPECT_TRUE(b.printed("44.000"));
    EXPECT_TRUE(b.printed("30.000"));

    // What the page leaves in the worksheet.
    EXPECT_EQ(b.sheet->forecastHighPrice, 60.0);
    EXPECT_EQ(b.sheet->UpDownRatio, Variant("1.3"));
}

// The figures come before any drawing: worked out without a canvas, they
// reach the worksheet only through the write-back step.
TEST(BackFigures, WorkedOutWithoutASurfaceAndGivenBackInOneStep)
{
    auto company = Worked::company({});
    clsQNSW sheet;
    sheet.setCompany(company.get());
    sheet.forecastEPS = 3.00;
    sheet.presentEPS = 2.00;
    sheet.lowPriceByPE = 24.00;
    sheet.forecastHighPrice = 1.5;
    sheet.UpDownRatio = Variant("old");

    const BackPageFigures f = BackPageFigures::of(sheet);
    EXPECT_EQ(f.heading, QStringLiteral("Worked Example Inc       (WRKD)"));
    EXPECT_EQ(f.management[9].year, QString::number(company->lastFiscalYearNumber()));
    EXPECT_EQ(f.averages, (std::array<QString, 4>{"24.0", "20.0", "12.0", "30.0"}));
    EXPECT_EQ(f.relativeValues, QStringLiteral("Relative Value: 125.0%  Proj. Relative Value: 113.6%"));
    EXPECT_EQ(f.highPrice, QStringLiteral("60.0"));
    EXPECT_EQ(f.zone, QStringLiteral("Hold"));
    EXPECT_EQ(f.totalReturn, QStringLiteral("12.0"));
    EXPECT_EQ(sheet.forecastHighPrice, 1.5);
    EXPECT_EQ(sheet.UpDownRatio, Variant("old"));

    f.writeBack(sheet);
    EXPECT_EQ(sheet.forecastHighPrice, 60.0);
    EXPECT_EQ(sheet.UpDownRatio, Variant("1.3"));
}

// The lines of figures over section 4's title and section 5's note end above
// them, on the screen's square page and on paper alike.
TEST(BackFigures, LinesOfFiguresClearTheFormTextsBelow)
{
    for (const bool printer : {false, true}) {
        Worked w({}, {}, printer);
        BackSheet &b = w.sheet;
        clsQNSW::setAdvancedModeSource([] { return false; });
        b.sheet->printDataOnBack();
        const struct {
            const char *start;
            double below; // the top of the form text under it
        } lines[] = {{"Proj. P/E [", b.fromTop(0.3762)},
                     {"Current P/E Based", b.fromTop(0.3762)},
                     {"Relative Value: ", b.fromTop(0.8035)}};
        for (const auto &line : lines) {
            const auto t = std::find_if(b.surface.texts.begin(), b.surface.texts.end(),
                                        [&](const auto &text) { return text.text.startsWith(line.start); });
            ASSERT_NE(t, b.surface.texts.end()) << line.start;
            b.surface.setFont(t->font);
            EXPECT_LE(t->y + b.surface.textHeight(), line.below) << line.start << " printer " << printer;
            EXPECT_GE(t->font.size, 4) << line.start;
        }
    }
}

TEST(BackFigures, EachPassPrintsItsOwnFigures)
{
    // Where only the yearly pass prints: section 2's year columns, the present
    // price line and section 3's rows 1 to 5.
    const auto yearlyPlace = [](double centreX, double y) {
        const bool managementRow = std::any_of(std::begin(managementRows), std::end(managementRows),
                                               [&](double f) { return std::abs(y - round(10000 * f)) < 1; });
        if (managementRow)
            return centreX < 10000 * 0.7318;
        if (std::abs(y - 10000 * 0.1480648) < 1)
            return true;
        return std::any_of(std::begin(historyRows), std::begin(historyRows) + 5,
                           [&](double f) { return std::abs(y - round(10000 * f)) < 1; });
    };
    for (const std::string &name : studyCaseNames()) {
        BackSheet b{QString::fromStdString(name)};
        RecordingSurface measure;
        const auto split = [&](std::vector<RecordingSurface::Text> &header, std::set<QString> &yearly,
                               std::set<QString> &summary) {
            for (const auto &t : b.surface.texts) {
                measure.setFont(t.font);
                if (std::abs(t.y - 56.2868) < 1)
                    header.push_back(t);
                else if (yearlyPlace(t.x + measure.textWidth(t.text) / 2, t.y))
                    yearly.insert(t.text);
                else
                    summary.insert(t.text);
            }
        };
        std::vector<RecordingSurface::Text> yearlyHeader, summaryHeader;
        std::set<QString> yearlyOwn, yearlyOther, summaryOther, summaryOwn;
        b.pass(true);
        split(yearlyHeader, yearlyOwn, yearlyOther);
        const int16_t last = b.company->lastFiscalYearNumber();
        b.pass(false);
        split(summaryHeader, summaryOther, summaryOwn);

        EXPECT_EQ(yearlyOther, std::set<QString>{}) << name;
        EXPECT_EQ(summaryOther, std::set<QString>{}) << name;
        EXPECT_FALSE(yearlyHeader.empty()) << name;
        EXPECT_EQ(yearlyHeader, summaryHeader) << name;
        // The yearly pass: every year label; the summary: the averages, both
        // price-earnings lines and the relative value line.
        for (int year = last - 9; year <= last; ++year)
            EXPECT_TRUE(yearlyOwn.count(QString::number(year))) << name << " " << year;
        EXPECT_TRUE(std::any_of(summaryOwn.begin(), summaryOwn.end(), [](const QString &s) {
            return s.startsWith("Relative Value: ");
        })) << name;
        EXPECT_TRUE(std::any_of(summaryOwn.begin(), summaryOwn.end(), [](const QString &s) {
            return s.startsWith("Proj. P/E [");
        })) << name;
    }
}

TEST(BackFigures, LossMakersFiguresAreStruckPerPass)
{
    BackSheet b{QStringLiteral("losses")};
    const auto management = [](int column, int row) {
        // Half a section 2 column (485 twips) left of the column's centre.
        return std::pair<double, double>(round(10000 * managementColumns[column]) - 485 / 2.0,
                                         round(10000 * managementRows[row]));
    };
    const auto history = [](int column, int row) {
        // Half a section 3 column (1021 twips).
        return std::pair<double, double>(round(10000 * historyColumns[column]) - 1021 / 2.0,
                                         round(10000 * historyRows[row]));
    };
    // Years 3 and 6 lack net profit (and EPS): both cells struck in both passes.
    const std::vector<std::pair<double, double>> missing{management(2, 1), management(2, 2), management(5, 1),
                                                         management(5, 2)};

    b.pass(true);
    EXPECT_EQ(b.strokes(), missing);
    // Year 8's tax rate of 100: a margin of 0.0; its loss on a positive book
    // value a negative return. Year 9's high P/E, marked by the user, prints.
    EXPECT_EQ(b.at(b.x(managementColumns[7]), round(b.fromTop(managementRows[1]))), "0.0");
    EXPECT_EQ(b.at(b.x(managementColumns[7]), round(b.fromTop(managementRows[2]))), "-10.0");
    EXPECT_EQ(b.at(b.x(historyColumns[4]), round(b.fromTop(historyRows[3]))), "31.1");
    EXPECT_EQ(b.at(b.x(historyColumns[4]), round(b.fromTop(historyRows[2]))), "NMF");

    b.pass(false);
    auto strokes = b.strokes();
    std::vector<std::pair<double, double>> expected = missing;
    // Section 3: year 6 without EPS (both P/Es and the payout), year 8's
    // negative P/Es, year 9's marked high P/E.
    for (const auto &s : {history(4, 0), history(5, 0), history(7, 0), history(4, 2), history(5, 2), history(4, 3)})
        expected.push_back(s);
    // Section 4: each P/E cell and the present EPS cell show two figures, the
    // table's struck (a stroke half the width of "##,##0.00" wide).
    b.surface.setFont({"Courier New", 9, true, false});
    const double halfMark = round(round(b.surface.textWidth("##,##0.00")) / 2) / 2;
    const double highLeft = round(b.x(0.1840678) + round(0.07207625 * 10000) / 2.0);
    const double lowLeft = round(b.x(0.2225424) + round(0.06724575 * 10000) / 2.0);
    const double epsLeft = round(b.x(0.553983) + round(0.06728815 * 10000) / 2.0);
    expected.emplace_back(highLeft - halfMark, round(b.fromRaised(0.4241316)));
    expected.emplace_back(lowLeft - halfMark, round(b.fromRaised(0.4575305)));
    expected.emplace_back(epsLeft - halfMark, round(b.fromRaised(0.4575305)));
    EXPECT_EQ(strokes, expected);

    // Years 7 to 10 in the margin average, year 8's 0.0 with them.
    EXPECT_EQ(b.at(b.x(managementColumns[10]), round(b.fromTop(managementRows[1]))), "3.7");
    EXPECT_EQ(b.at(b.x(managementColumns[11]), round(b.fromTop(managementRows[1]))), "UP");
    // The study's forecast P/Es 18.1 and 8.6 beside the table's 18.2 and
    // 11.6; the present EPS 0.85 beside year 10's 0.88.
    EXPECT_EQ(b.at(b.x(0.3282203) - round(0.07207625 * 10000) / 2.0, round(b.fromRaised(0.4241316))), "18.1");
    EXPECT_EQ(b.at(highLeft, round(b.fromRaised(0.4241316))), "18.2");
    EXPECT_EQ(b.at(b.x(0.3570339) - round(0.06724575 * 10000) / 2.0, round(b.fromRaised(0.4575305))), "8.6");
    EXPECT_EQ(b.at(lowLeft, round(b.fromRaised(0.4575305))), "11.6");
    EXPECT_EQ(b.at(epsLeft, round(b.fromRaised(0.4575305))), "0.88");
}

// Year 10's return on equity against its book value. A book value of 0 reads
// "NMF" yet counts 0 in the average of years 6 to 10 (the others 20.0 each).
TEST(BackFigures, ReturnOnEquityAgainstItsBookValue)
{
    struct Case {
        double eps, book;
        const char *shown;
        bool struck;
        const char *average;
    };
    const Case cases[] = {
        {2.00, 0, "NMF", false, "16.0"},
        {-1.00, 10, "-10.0", false, "14.0"},
        {1.00, -10, "NMF", true, "20.0"},
        {-1.00, -10, "10.0", false, "18.0"},
    };
    for (const Case &c : cases) {
        Worked w([&](clsCompany &company) {
            company.setAnnualData(10, AnnualItem::EPS, c.eps);
            company.setAnnualData(10, AnnualItem::BookValue, c.book);
        });
        BackSheet &b = w.sheet;
        const double atX = b.x(managementColumns[9]), atY = round(b.fromTop(managementRows[2]));
        b.pass(true);
        EXPECT_EQ(b.at(atX, atY), c.shown) << c.eps << " on " << c.book;
        b.pass(false);
        const auto strokes = b.strokes();
        EXPECT_EQ(std::count_if(strokes.begin(), strokes.end(), [&](const auto &s) { return s.second == atY; }),
                  c.struck ? 1 : 0)
            << c.eps << " on " << c.book;
        EXPECT_EQ(b.at(b.x(managementColumns[10]), atY), c.average) << c.eps << " on " << c.book;
    }
}

// The cells of section 4 as the worked page leaves them, with one figure
// each: a box as wide as "##,##0.00" centred on the figure, one line high.
TEST(BackFigures, RegionsOfTheWorkedPage)
{
    for (const bool advanced : {false, true}) {
        Worked w;
        BackSheet &b = w.sheet;
        const clsRectangle untouched{1, 2, 3, 4};
        b.sheet->clickRegion[2] = untouched;
        b.draw(advanced);

        b.surface.setFont({"Courier New", 9, true, false});
        const int32_t width = static_cast<int32_t>(round(b.surface.textWidth("##,##0.00")));
        const int32_t height = static_cast<int32_t>(round(b.surface.textHeight()));
        const auto box = [&](double fx, int32_t top) {
            const auto left = static_cast<int32_t>(round(10000 * fx - width / 2.0));
            return clsRectangle{left, top, left + width, top + height};
        };
        EXPECT_EQ(show(b.sheet->clickRegion[3]), show(box(0.25614405, 4226)));
        EXPECT_EQ(show(b.sheet->clickRegion[4]), show(box(0.5732627, 4226)));
        EXPECT_EQ(show(b.sheet->clickRegion[5]), show(box(0.28978815, 4560)));
        EXPECT_EQ(show(b.sheet->regionRect[11]), show(box(0.62127115, 4560)));
        EXPECT_EQ(show(b.sheet->regionRect[12]), show(box(0.8519068, 5377)));
        // Parts C and D, measured from the top itself.
        EXPECT_EQ(show(b.sheet->regionRect[4]), show({800, 5599, 9401, 7330}));
        // The price cell is clickable in advanced mode only.
        EXPECT_EQ(show(b.sheet->clickRegion[2]), show(advanced ? clsRectangle{3800, 1480, 4545, 1600} : untouched));
        for (const int16_t region : {3, 4, 5}) {
            const clsRectangle r = b.sheet->clickRegion[region];
            EXPECT_EQ(b.sheet->getRegionFromPoint(1, r.x2, r.y2), region);
        }
    }
}

TEST(BackFigures, OneFigureWithinACentOfTheTablesOwn)
{
    struct Case {
        double forecastHighPE, presentEPS;
        bool twoHighPEs, twoEPS;
        const char *singleHighPE;
    };
    // The table's average high P/E is 20.0, year 10's EPS 2.00. The P/E is a
    // single: 20.009 lies 0.009 off, 20.01 just over 0.01.
    const Case cases[] = {
        {20.0, 2.00, false, false, "20.0"}, {20.009, 2.009, false, false, "20.0"}, {20.01, 2.011, true, true, ""},
        {19.99, 1.99, true, true, ""},      {0.0, 2.00, false, false, ""},
    };
    for (const Case &c : cases) {
        Worked w([&](clsCompany &company) { company.setForcastHighPe(c.forecastHighPE); },
                 [&](clsQNSW &sheet) { sheet.presentEPS = c.presentEPS; });
        BackSheet &b = w.sheet;
        b.draw();
        const double fy = b.fromRaised(0.4241316);
        const double eps = b.fromRaised(0.4575305);
        const int32_t cellWidth = c.twoHighPEs ? 3282 - 1841 : 0;
        if (c.twoHighPEs) {
            EXPECT_EQ(b.sheet->clickRegion[3].x2 - b.sheet->clickRegion[3].x1, cellWidth) << c.forecastHighPE;
        }
        EXPECT_EQ(b.at(b.x(0.25614405), fy), QString::fromLatin1(c.singleHighPE)) << c.forecastHighPE;
        // The table's figure on the left, struck; the current one on the right.
        EXPECT_EQ(b.at(b.x(0.1840678) + 721 / 2.0, fy), c.twoHighPEs ? "20.0" : "") << c.forecastHighPE;
        EXPECT_EQ(b.at(b.x(0.553983) + 673 / 2.0, eps), c.twoEPS ? "2.00" : "") << c.presentEPS;
        EXPECT_EQ(b.strokes().size(), std::size_t(c.twoHighPEs) + std::size_t(c.twoEPS)) << c.forecastHighPE;
        EXPECT_EQ(b.sheet->regionRect[11].x2 - b.sheet->regionRect[11].x1 > 1000, c.twoEPS) << c.presentEPS;
    }
}

// In advanced mode the yearly pass boxes the P/E cells with averages of 0
// (whole cells); the summary pass boxes them again with its own, and both
// stay, the summary's on top.
TEST(BackFigures, YellowCellsOfBothPassesInAdvancedMode)
{
    constexpr SurfaceColor yellow = 0x00FFFF;
    for (const bool advanced : {false, true}) {
        Worked w;
        BackSheet &b = w.sheet;
        clsQNSW::setAdvancedModeSource([advanced] { return advanced; });
        b.surface.clearRecord();
        b.sheet->printDataOnBack();
        std::vector<std::pair<double, double>> boxes;
        for (const auto &l : b.surface.lines)
            if (l.color == yellow && l.shape == Surface::Shape::FilledBox)
                boxes.emplace_back(l.x1, l.x2);
        if (!advanced) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        const auto single = [&](const clsRectangle &r) { return std::pair<double, double>(r.x1, r.x2); };
        const clsRectangle *click = b.sheet->clickRegion.data();
        const std::vector<std::pair<double, double>> expected{{3800, 4545},    {1841, 3282},     single(click[4]),
                                                              {2225, 3570},    single(click[3]), single(click[4]),
                                                              single(click[5])};
        EXPECT_EQ(boxes, expected);
    }
}

// Each case alters the worked company; the printed page is always finished
// with its footer, and what a case cannot work out is empty or "NMF".
TEST(BackFigures, BadInputLeavesFiguresEmptyOrNMF)
{
    using namespace AnnualItem;
    struct Case {
        const char *what;
        Worked::Change change;
        Worked::Adjust adjust;
        std::vector<std::pair<Spot, const char *>> spots;
        std::vector<const char *> printed;
        std::vector<const char *> absent;
    };
    const Variant none = Variant::null();
    const Case cases[] = {
        {"no price or date",
         [&](clsCompany &c) {
             c.setCurrentPrice(none);
             c.setCurrentPriceDate(none);
         },
         {},
         {{spot::forecastHighPE, "20.0"},
          {spot::forecastEPS, "3.00"},
          {spot::highPrice, "60.0"},
          {spot::choiceA, "24.0"},
          {spot::choiceB, "24.0"},
          {spot::choiceC, "24.0"},
          {spot::choiceD, "32.0"},
          {spot::zonePrice, ""},
          {spot::zoneWord, ""},
          {spot::gain, ""},
          {spot::ratio, ""},
          {spot::loss, ""},
          {spot::targetRatio, ""},
          {spot::appreciation, ""},
          {spot::dividendPerPrice, ""},
          {spot::averageYield, ""},
          {spot::totalReturn, ""},
          {spot::rowNine, "NMF"}},
         {"Relative Value: NMF  Proj. Relative Value: NMF", "Proj. P/E [NMF] Based on Next 4 qtr. EPS [NMF]"},
         {"40.000", "03/09/07"}},
        {"price 0",
         [&](clsCompany &c) { c.setCurrentPrice(0.0); },
         {},
         {{spot::targetRatio, "NMF"},
          {spot::targetPercent, "NMF"},
          {spot::appreciation, "NMF"},
          {spot::dividendPerPrice, "NMF"},
          {spot::presentYield, "NMF"},
          {spot::averageYield, "0.0"},
          {spot::simpleAppreciation, "NMF"},
          {spot::totalReturn, "NMF"},
          {spot::ratio, "99.9 +"},
          {spot::zoneWord, "Buy"}},
         {"0.000"},
         {}},
        {"no current P/E",
         [&](clsCompany &c) {
             for (int16_t q = 1; q <= 8; ++q)
                 c.setQuarterlyData(q, 2, 0.0);
         },
         {},
         {{spot::rowNine, "NMF"}},
         {"Current P/E Based on Last 4 qtr. EPS [NMF]", "Proj. P/E [NMF] Based on Next 4 qtr. EPS [NMF]",
          "Relative Value: NMF  Proj. Relative Value: NMF"},
         {}},
        {"no 52-week high or low",
         [&](clsCompany &c) {
             c.Weekhigh52 = none;
             c.Weeklow52 = Variant();
         },
         {},
         {},
         {"40.000"},
         {"44.000", "30.000"}},
        {"no low in year 9",
         [&](clsCompany &c) {
             c.setAnnualData(9, LowPrice, none);
             c.setAnnualData(10, LowPrice, 25.0);
         },
         {},
         {{spot::choiceC, "25.0"}},
         {},
         {}},
        {"no low in year 10",
         [&](clsCompany &c) { c.setAnnualData(10, LowPrice, none); },
         {},
         {{spot::choiceC, "24.0"}},
         {},
         {}},
        {"no low in years 9 and 10",
         [&](clsCompany &c) {
             c.setAnnualData(9, LowPrice, none);
             c.setAnnualData(10, LowPrice, none);
         },
         {},
         {{spot::choiceC, ""}},
         {},
         {}},
        {"no dividend",
         [&](clsCompany &c) { c.CurrentDiv = none; },
         {},
         {{spot::dividend, ""},
          {spot::choiceD, ""},
          {spot::yieldDividend, ""},
          {spot::dividendPerPrice, ""},
          {spot::presentYield, ""},
          {spot::highYield, "0.025"}},
         {},
         {}},
        {"no year-10 EPS",
         [&](clsCompany &c) { c.setAnnualData(10, EPS, none); },
         {},
         {{spot::averageEPS, ""},
          {spot::payoutEPS, ""},
          {spot::averageYield, ""},
          {spot::yieldC, ""},
          {spot::totalReturn, ""},
          {spot::perYear, "10.0"}},
         {},
         {}},
        {"forecast high P/E 0",
         [&](clsCompany &c) { c.setForcastHighPe(0.0); },
         {},
         {{spot::forecastHighPE, ""}, {spot::highPrice, "0.0"}},
         {},
         {}},
        {"one year",
         [&](clsCompany &c) {
             for (int16_t y = 1; y <= 9; ++y)
                 for (int32_t item = Sales; item <= Shares; ++item)
                     c.setAnnualData(y, item, none);
         },
         {},
         {{spot::choiceB, "24.0"}, {spot::payout, "30.0"}, {spot::choiceC, "24.0"}},
         {},
         {}},
        {"no data",
         [&](clsCompany &c) {
             for (int16_t y = 1; y <= 10; ++y)
                 for (int32_t item = Sales; item <= Shares; ++item)
                     c.setAnnualData(y, item, none);
             for (int16_t q = 1; q <= 8; ++q)
                 for (int32_t item = 1; item <= 2; ++item)
                     c.setQuarterlyData(q, item, none);
             c.setCurrentPrice(none);
             c.setCurrentPriceDate(none);
             c.CurrentDiv = none;
         },
         {},
         {{spot::choiceB, "0.0"}, {spot::rowNine, "NMF"}},
         {"Worked Example Inc       (WRKD)"},
         {}},
        {"huge values",
         [&](clsCompany &c) { c.setCurrentPrice(4.0e9); },
         [](clsQNSW &sheet) {
             sheet.forecastEPS = 3.0e8;
             sheet.lowPriceByPE = 2.4e9;
         },
         {{spot::highPrice, "6,000,000,000.0"}, {spot::zonePrice, "4,000,000,000.000"}, {spot::zoneWord, "Hold"}},
         {},
         {}},
    };
    const ManualClock clock(QDateTime(QDate(2008, 2, 29), QTime(16, 45)));
    for (const Case &c : cases) {
        Worked w(c.change, c.adjust, true);
        BackSheet &b = w.sheet;
        b.draw();
        EXPECT_TRUE(b.printed("Printed: 02/29/08 04:45 PM Prepared by: Quarrin  Using The ZAVO's Quarrin")) << c.what;
        for (const auto &[where, text] : c.spots)
            EXPECT_EQ(at(b, where), QString::fromLatin1(text))
                << c.what << ": " << text << " at " << where.fx << ", " << where.fy;
        for (const char *text : c.printed)
            EXPECT_TRUE(b.printed(QString::fromLatin1(text))) << c.what << ": " << text;
        for (const char *text : c.absent)
            EXPECT_FALSE(b.printed(QString::fromLatin1(text))) << c.what << ": " << text;
    }
}

} // namespace
