/*
 * Widget tests of frmJudgment run through the JudgmentScreenTest fixture. open(page) shows the
 * screen at a page for the fixture's company and worksheet, and child<T>(name) finds a control by
 * its indexed object name. clickCentre, clickCell, pressEnter and leave stand in for the user's
 * input, and judgmentWrites is read as the count of judgments written so far. The tests cover page
 * switching and deferred filling, grid contents and strike marks, how each box parses typed text
 * on every machine locale, and focus and keyboard rules. They also cover the business-model
 * choice, the kept window place, the bar's help, web and cancel buttons, and contrast on a dark
 * scheme.
 */
#include "AppPaths.h"
#include "CommaLocale.h"
#include "DrawnContrast.h"
#include "FocusMark.h"
#include "Format.h"
#include "HelpWindow.h"
#include "JudgmentScreenFixture.h"
#include "PageBox.h"
#include "PictureWindow.h"
#include "ScopedHook.h"
#include "SettingsKeys.h"
#include "StudyItems.h"
#include "WidgetEvents.h"
#include "clsGrid.h"
#include "clsMouseTracker.h"
#include "clsViewMgr.h"
#include "frmPrice.h"
#include "frmWebLinks.h"
#include "modHelp.h"

#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <utility>

namespace
{

using Value = clsCompany::JudgmentValue;

// Formats a value the way the screen shows its figures, one decimal with at least one digit before
// the point, so a label can be compared with the worksheet value behind it.
QString shown(const Variant &v)
{
    return Vb::format(v, QStringLiteral("#0.0"));
}

// A judgment written as the study's own setters write it.
void setJudgment(clsCompany &c, Value which, const Variant &v)
{
    // Routes each judgment to the setter a box of the screen would call. For any judgment no box
    // writes, FAIL() marks the test failed and returns from this void function.
    switch (which) {
    case Value::estimateSalesGrowthRate:
        return c.setEstimateSalesGrowthRate(v);
    case Value::estimateEPSGrowthRate:
        return c.setEstimateEPSGrowthRate(v);
    case Value::forcastHighPe:
        return c.setForcastHighPe(v);
    case Value::forcastLowPe:
        return c.setForcastLowPe(v);
    case Value::BMProfitMargin:
        return c.setBMProfitMargin(v);
    case Value::BMTaxes:
        return c.setBMTaxes(v);
    case Value::BMAdjustments:
        return c.setBMAdjustments(v);
    case Value::BMShares:
        return c.setBMShares(v);
    default:
        FAIL() << "no box writes this judgment";
    }
}

// Where a window stands when its showing begins.
class PlaceAtShow : public QObject
{
  public:
    // The window's position at its last Show event; it stays at QPoint() until a Show event is
    // seen.
    QPoint at;

  protected:
    // Only records the position: returning false lets the Show event reach the window unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            at = static_cast<QWidget *>(watched)->pos();
        return false;
    }
};

// Only the opening page is built and shown, and its own strip button is disabled. The other pages
// stay unfilled until their buttons are clicked, and neither showing nor switching pages writes a
// judgment.
TEST_F(JudgmentScreenTest, OpensAtItsPageWithTheOtherPagesLeftForLater)
{
    // The title trims the spaces around the name and the ticker before joining them as Name
    // (Ticker).
    company.setName(QStringLiteral("  Sample Industries "));
    company.setTicker(QStringLiteral(" SMPL  "));
    frmJudgment &w = open(2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Sample Industries (SMPL)"));
    EXPECT_EQ(w.size(), QSize(745, 540));
    EXPECT_EQ(w.currentTab(), 2);
    EXPECT_EQ(w.helpContext(), 7);
    EXPECT_EQ(w.conceptTopic(), 2200);
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(child<QWidget>(QStringLiteral("view(%1)").arg(p))->isVisible(), p == 2) << p;
        EXPECT_EQ(child<QLabel>(QStringLiteral("cmdView(%1)").arg(p))->isEnabled(), p != 2) << p;
        EXPECT_EQ(w.pageFilled(p), p == 2) << p;
    }
    // Page 0 was never filled, so its growth grid has no item yet in its first year column.
    EXPECT_EQ(child<QTableWidget>(QStringLiteral("grid(0)"))->item(0, 1), nullptr);

    // The strip reads Growth, Profit Margins, Historical P/E, Forecast P/E, Business Model.
    const int order[5] = {0, 4, 1, 2, 3};
    // The strip buttons are not laid out in index order, so in reading order each button must
    // stand right of the one before it.
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(child<QLabel>(QStringLiteral("cmdView(%1)").arg(order[i - 1]))->x(),
                  child<QLabel>(QStringLiteral("cmdView(%1)").arg(order[i]))->x());

    // Help context and concept topic follow the page: page 4 gives 12 and 2400, where page 2 gave
    // 7 and 2200.
    clickCentre(child<QLabel>(QStringLiteral("cmdView(4)")));
    EXPECT_EQ(w.currentTab(), 4);
    EXPECT_EQ(w.helpContext(), 12);
    EXPECT_EQ(w.conceptTopic(), 2400);
    EXPECT_FALSE(child<QWidget>(QStringLiteral("view(2)"))->isVisible());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("cmdView(2)"))->isEnabled());
    clickCentre(child<QLabel>(QStringLiteral("cmdView(4)"))); // the page shown: nothing
    EXPECT_EQ(w.currentTab(), 4);
    // Page 4 was filled on its first showing, while page 0, never visited, still is not.
    EXPECT_TRUE(w.pageFilled(4));
    EXPECT_FALSE(w.pageFilled(0));
    EXPECT_EQ(judgmentWrites, 0);
}

// Row 0 holds the years 1995 to 2004 in columns 1 to 10, and column 0 the row titles. EPS shows
// two decimals and the other rows one. A year without sales shows an empty cell, not 0.0.
TEST_F(JudgmentScreenTest, GridsShowTheYearsInTheirFormats)
{
    open(0);
    auto *growth = child<QTableWidget>(QStringLiteral("grid(0)"));
    struct Cell {
        int row, col;
        const char *text;
    };
    const Cell growthCells[] = {
        {0, 0, ""},
        {0, 1, "1995"},
        {0, 10, "2004"},
        {1, 0, "Sales"},
        {1, 1, "100.0"},
        {1, 5, ""}, // no sales
        {2, 0, "PreTax Prof."},
        {2, 1, "13.3"},
        {3, 0, "EPS"},
        {3, 2, "-0.50"},
        {3, 10, "2.80"},
    };
    for (const Cell &c : growthCells)
        EXPECT_EQ(growth->item(c.row, c.col)->text(), QLatin1String(c.text)) << c.row << "," << c.col;
    // Year headings are right-aligned, and the heading and title cells carry fixed colours of
    // their own.
    EXPECT_EQ(growth->item(0, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_EQ(growth->item(0, 3)->background().color(), QColor(0x98, 0x07, 0x07));
    EXPECT_EQ(growth->item(2, 0)->foreground().color(), QColor(Qt::white));

    // Page 1 is Historical P/E, the third button of the strip.
    clickCentre(child<QLabel>(QStringLiteral("cmdView(1)")));
    auto *pe = child<QTableWidget>(QStringLiteral("grid(1)"));
    EXPECT_EQ(pe->item(1, 0)->text(), QStringLiteral("High PE"));
    // A loss year shows NMF in place of a P/E figure. Row 2's 15.0 lies midway between the high
    // 20.0 above it and row 3's 10.0.
    EXPECT_EQ(pe->item(1, 2)->text(), QStringLiteral("NMF")); // a year with a loss
    EXPECT_EQ(pe->item(1, 1)->text(), QStringLiteral("20.0"));
    EXPECT_EQ(pe->item(3, 1)->text(), QStringLiteral("10.0"));
    EXPECT_EQ(pe->item(2, 1)->text(), QStringLiteral("15.0"));

    clickCentre(child<QLabel>(QStringLiteral("cmdView(3)")));
    auto *model = child<QTableWidget>(QStringLiteral("grid(3)"));
    EXPECT_EQ(model->item(1, 0)->text(), QStringLiteral("Profit Mgns"));
    EXPECT_EQ(model->item(2, 10)->text(), QStringLiteral("38.0"));
    EXPECT_EQ(model->item(3, 10)->text(), QStringLiteral("8.7"));
    // Page 4, Profit Margins, has a grid of only two rows.
    clickCentre(child<QLabel>(QStringLiteral("cmdView(4)")));
    EXPECT_EQ(child<QTableWidget>(QStringLiteral("grid(4)"))->rowCount(), 2);
}

// A click in any of a year's four rows, the heading included, toggles that year's Growth outlier
// between -1 and 0 and strikes or clears the whole column. The EPS regression label is recomputed
// from the worksheet each time, so it differs while year 4 is left out and returns to its first
// text once the year is back.
TEST_F(JudgmentScreenTest, AClickAnywhereInAYearOfTheGrowthGridFlipsThatYear)
{
    open(0);
    auto *grid = child<QTableWidget>(QStringLiteral("grid(0)"));
    auto *epsRegression = child<QLabel>(QStringLiteral("lblHistVal(2)"));
    const QString allYears = epsRegression->text();
    for (int row = 0; row <= 3; ++row) {
        clickCell(grid, row, 4);
        EXPECT_EQ(company.Outlier(4, OutlierMark::Growth), -1) << row;
        for (int r = 0; r <= 3; ++r)
            EXPECT_TRUE(struck(grid, r, 4)) << row << "," << r;
        EXPECT_EQ(epsRegression->text(), shown(worksheet->getActualHistGrowth(2))) << row;
        EXPECT_NE(epsRegression->text(), allYears) << row;
        clickCell(grid, row, 4);
        EXPECT_EQ(company.Outlier(4, OutlierMark::Growth), 0) << row;
        for (int r = 0; r <= 3; ++r)
            EXPECT_FALSE(struck(grid, r, 4)) << row << "," << r;
        EXPECT_EQ(epsRegression->text(), allYears) << row;
    }
    // Marks belong to one year: column 3 stays unstruck throughout.
    EXPECT_FALSE(struck(grid, 1, 3));
}

// Each case sets the year's two user P/E flags, reopens the Historical P/E page and clicks one
// row. The new flags are the old ones flipped as peOutlierFlips decides, so {true, false} clicked
// in row 0 flips only the high flag and ends at {false, false}.
TEST_F(JudgmentScreenTest, HistoricalPEClicksFlipTheFlagsByTheTableAndStrikeTheirCells)
{
    struct Case {
        bool high, low;
        int row;
        bool newHigh, newLow;
    };
    const Case cases[] = {
        {false, false, 1, true, false}, {false, true, 1, true, true},  {true, true, 1, false, true},
        {false, false, 3, false, true}, {true, false, 3, true, true},  {true, true, 3, true, false},
        {false, false, 0, true, true},  {true, true, 0, false, false}, {true, false, 0, false, false},
        {false, true, 0, true, true},   {false, false, 2, true, true}, {true, false, 2, false, false},
        {false, true, 2, true, true},   {true, true, 2, false, false},
    };
    // Year 7 is also the grid column clicked, as year columns run 1 to 10.
    const int16_t year = 7;
    for (const Case &c : cases) {
        company.setOutlier(year, OutlierMark::UserHighPE, c.high ? -1 : 0);
        company.setOutlier(year, OutlierMark::UserLowPE, c.low ? -1 : 0);
        open(1);
        auto *grid = child<QTableWidget>(QStringLiteral("grid(1)"));
        auto *averageHigh = child<QLabel>(QStringLiteral("lblAvgPE(0)"));
        clickCell(grid, c.row, year);
        const std::string what =
            "H " + std::to_string(c.high) + " L " + std::to_string(c.low) + " row " + std::to_string(c.row);
        EXPECT_EQ(worksheet->getPEOutliers(year, OutlierMark::UserHighPE), c.newHigh) << what;
        EXPECT_EQ(worksheet->getPEOutliers(year, OutlierMark::UserLowPE), c.newLow) << what;
        EXPECT_EQ(struck(grid, 0, year), c.newHigh && c.newLow) << what;
        EXPECT_EQ(struck(grid, 1, year), c.newHigh) << what;
        EXPECT_EQ(struck(grid, 2, year), c.newHigh || c.newLow) << what;
        EXPECT_EQ(struck(grid, 3, year), c.newLow) << what;
        // The high average is recomputed after each flip, so the label must match the worksheet's
        // current AvgHighPe.
        EXPECT_EQ(averageHigh->text(), shown(worksheet->AvgHighPe)) << what;
    }
}

// An automatic high-P/E mark on year 3 is set first, so page 2 can be checked to show it struck
// while it takes no clicks. Year cells of pages 0 and 1 do take clicks, so on those pages only the
// title column is clicked; on pages 2 to 4 every cell is.
TEST_F(JudgmentScreenTest, TitlesAndTheOtherGridsTakeNoClicks)
{
    company.setOutlier(3, OutlierMark::AutoHighPE, -1);
    for (int16_t page = 0; page < 5; ++page) {
        open(page);
        auto *grid = child<QTableWidget>(QStringLiteral("grid(%1)").arg(page));
        // Zeroed after opening, so only the clicks are counted.
        judgmentWrites = 0;
        for (int row = 0; row < grid->rowCount(); ++row) {
            clickCell(grid, row, 0);
            if (page >= 2)
                for (int col = 1; col <= 10; ++col)
                    clickCell(grid, row, col);
        }
        EXPECT_EQ(judgmentWrites, 0) << page;
        if (page == 2) { // the back page's own marks
            EXPECT_TRUE(struck(grid, 1, 3));
        }
    }
    // No click on any page left a Growth or user P/E outlier on any year.
    for (int16_t y = 1; y <= 10; ++y)
        for (int32_t item : {OutlierMark::Growth, OutlierMark::UserHighPE, OutlierMark::UserLowPE})
            EXPECT_EQ(company.Outlier(y, item), 0) << y << " " << item;
}

// Each box is tried with every text on every machine locale: the judgment is set to 7.25 and the
// notices cleared, the text is typed and Enter pressed. An accepted text stores its number and
// shows it with one decimal, and an empty text clears the judgment and shows what applies instead.
// Any other text is refused: the 7.25 is kept and one notice explains why.
TEST_F(JudgmentScreenTest, BoxesCommitTypedTextsByTheirRules)
{
    // The stored judgment (none: cleared) and the text the box shows after Enter.
    enum class Rule { Rounded, PE, Model };
    // applies reads the value the company uses once this box's judgment is cleared. P/E boxes have
    // none, so after an empty text they stay empty.
    struct Box {
        int page;
        const char *name;
        Value judgment;
        Rule rule;
        std::function<Variant(const clsCompany &)> applies;
    };
    const Box boxes[] = {
        {0, "txtEst(1)", Value::estimateSalesGrowthRate, Rule::Rounded,
         [](const clsCompany &c) { return c.estimateSalesGrowthRate(); }},
        {0, "txtEst(2)", Value::estimateEPSGrowthRate, Rule::Rounded,
         [](const clsCompany &c) { return c.estimateEPSGrowthRate(); }},
        {2, "txtForecast(0)", Value::forcastHighPe, Rule::PE, nullptr},
        {2, "txtForecast(1)", Value::forcastLowPe, Rule::PE, nullptr},
        {3, "txtBM(0)", Value::BMProfitMargin, Rule::Model,
         [](const clsCompany &c) { return c.effectiveBMProfitMargin(); }},
        {3, "txtBM(1)", Value::BMTaxes, Rule::Model, [](const clsCompany &c) { return c.bmTaxRate(); }},
        {3, "txtBM(2)", Value::BMAdjustments, Rule::Model,
         [](const clsCompany &c) { return c.effectiveBMAdjustments(); }},
        {3, "txtBM(3)", Value::BMShares, Rule::Model, [](const clsCompany &c) { return c.effectiveBMShares(); }},
    };
    // What a box takes: a number (growth and P/E boxes: the whole text,
    // rounded to the one decimal shown; business-model boxes: the number at
    // the start, the same number for a text the others take), nothing for an
    // empty box, or a refusal that keeps the judgment there was. The same in
    // every locale.
    struct Typed {
        const char *text;
        std::optional<float> rounded; // growth and P/E boxes
        std::optional<float> exact;   // business-model boxes
        const char *shown;            // what a number shows as
        const char *shownExact;       // in a business-model box
    };
    // 1e39 lies beyond the range of float, so no rule takes it, not even from the start of the
    // text.
    const Typed texts[] = {
        {"12.34", 12.3f, 12.34f, "12.3", "12.3"},
        {"1,500", 1500.0f, 1500.0f, "1500.0", "1500.0"},
        {"$-12", -12.0f, -12.0f, "-12.0", "-12.0"},
        {"", {}, {}, "", ""},
        {"abc", {}, {}, "", ""},
        {"14,0", {}, 14.0f, "", "14.0"}, // "," only groups thousands
        {"35%", {}, 35.0f, "", "35.0"},
        {"12abc", {}, 12.0f, "", "12.0"},
        {"$12", 12.0f, 12.0f, "12.0", "12.0"},
        {"1e39", {}, {}, "", ""},
        {"-3", -3.0f, -3.0f, "-3.0", "-3.0"},
    };
    // Records each message the screen shows, with its title and text, so refusals can be counted
    // and read.
    RecordingNotifier notes;
    const float before = 7.25f;
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        const MachineLocale locale(kind);
        for (const Box &b : boxes) {
            // The page is opened once per box, and every text is then tried in that same open box.
            open(static_cast<int16_t>(b.page));
            auto *box = child<QLineEdit>(QLatin1String(b.name));
            for (const Typed &t : texts) {
                const std::string what = std::string(b.name) + " \"" + t.text + "\" " + MachineLocale::name(kind);
                // Reset before each text, so a refused text can be told by the 7.25 it must leave
                // behind.
                setJudgment(company, b.judgment, Variant(before));
                notes.shown.clear();
                box->setText(QString::fromUtf8(t.text));
                pressEnter(box);
                const std::optional<float> expected = b.rule == Rule::Model ? t.exact : t.rounded;
                // Whitespace-only text counts as empty, so it clears the judgment and is not
                // refused.
                const bool empty = QString::fromUtf8(t.text).trimmed().isEmpty();
                const Variant stored = company.userJudgment(b.judgment);
                if (expected) {
                    ASSERT_TRUE(stored.isNumber()) << what;
                    // Both sides are float, so exact equality holds for a value stored as single.
                    EXPECT_EQ(stored.toSingle(), *expected) << what;
                    EXPECT_EQ(box->text(), QLatin1String(b.rule == Rule::Model ? t.shownExact : t.shown)) << what;
                    EXPECT_TRUE(notes.shown.isEmpty()) << what;
                } else if (empty) {
                    EXPECT_TRUE(stored.isNull()) << what;
                    // What now applies; a P/E box stays empty.
                    EXPECT_EQ(box->text(), b.applies ? shown(b.applies(company)) : QString()) << what;
                    EXPECT_TRUE(notes.shown.isEmpty()) << what;
                } else {
                    // Refused: nothing lost, and the user is told.
                    EXPECT_EQ(stored.toSingle(), before) << what;
                    // 7.25 is exact in binary and shows with one decimal as 7.3. The whole text is
                    // selected, so the next typing replaces it.
                    EXPECT_EQ(box->text(), QStringLiteral("7.3")) << what;
                    EXPECT_EQ(box->selectedText(), box->text()) << what << ": ready for the next try";
                    ASSERT_EQ(notes.shown.size(), 1) << what;
                    EXPECT_EQ(notes.shown[0].text,
                              QStringLiteral("\"") + QString::fromUtf8(t.text) +
                                  QStringLiteral("\" is not a number this study can take, so nothing was changed. "
                                                 "Please type numbers with \".\" for the decimals, as in 14.5."))
                        << what;
                    EXPECT_EQ(notes.shown[0].title, QStringLiteral("Invalid Data")) << what;
                }
                // No accepted text may store an infinite value, which is where 1e39 would lead.
                if (stored.isNumber()) {
                    EXPECT_TRUE(std::isfinite(stored.toDouble())) << what;
                }
            }
        }
    }
}

// The user types the same values, in the judgment screen and the price
// dialog, on machines with different number rules: the study, the pages'
// data and what every box and figure shows come out the same.
TEST_F(JudgmentScreenTest, TheSameTypingGivesTheSameStudyInEveryLocale)
{
    // Each locale gets its own company, sheet and screen, with view data reset and writing turned
    // on. The run collects each box's text after Enter, what every page shows, the stored price,
    // the notices and the Company.txt file, and these lists must match across locales. Four texts
    // are refused, 14,0, 9,5, 1,0 and 81,25, hence the four notices expected.
    RecordingNotifier notes;
    const struct {
        int page;
        const char *box;
        const char *typed;
    } typing[] = {
        {0, "txtEst(1)", "12.34"},      {0, "txtEst(2)", "14.6"},     {0, "txtEst(2)", "14,0"}, // refused
        {2, "txtForecast(0)", "$21.5"}, {2, "txtForecast(1)", "9,5"},                           // refused
        {2, "txtForecast(1)", "1,0"},                                                           // refused
        {3, "txtBM(0)", "12,5"}, // the number at the start: 12
        {3, "txtBM(1)", " 35 %"},       {3, "txtBM(2)", "-1.5"},
    };
    const char *const prices[] = {"81,25", "$77.90"}; // the first refused
    QList<QStringList> studies;
    for (const MachineLocale::Kind kind : MachineLocale::all) {
        const MachineLocale locale(kind);
        notes.shown.clear();
        clsCompany c;
        Fixtures::sample().fillAsLoaded(c);
        // Reset before each pass, so the Company.txt read below holds this pass's data.
        clsQNSW::resetViewDataForTests();
        clsQNSW sheet;
        sheet.setWritesViewData(true);
        sheet.setCompany(&c);
        QStringList seen;
        {
            // Scoped, so the screen and its dialogs are gone before the notices and the file are
            // read.
            frmJudgment w;
            w.Register(&sheet);
            w.show();
            for (const auto &t : typing) {
                clickCentre(w.findChild<QLabel *>(QStringLiteral("cmdView(%1)").arg(t.page)));
                auto *box = w.findChild<QLineEdit *>(QLatin1String(t.box));
                box->setText(QLatin1String(t.typed));
                pressEnter(box);
                // The box's text after Enter shows whether the typed text was taken, refused or
                // replaced.
                seen << QLatin1String(t.box) + QLatin1Char('=') + box->text();
            }
            // A fresh price dialog for each typed price: the refused first price must leave the
            // stored price for the second to set.
            for (const char *typed : prices) {
                frmPrice dialog;
                dialog.Register(&c);
                dialog.show();
                dialog.txtPrice()->setText(QLatin1String(typed));
                clickCentre(dialog.picOk());
            }
            seen << shownOnEveryPage(w);
            // A new dialog, with nothing typed, shows the price that was stored.
            frmPrice dialog;
            dialog.Register(&c);
            seen << dialog.txtPrice()->text();
            w.done(QDialog::Rejected);
        }
        for (const auto &n : notes.shown)
            seen << n.title + QLatin1Char(':') + n.text;
        QFile data(AppPaths::file(QStringLiteral("companyviews/Company.txt")));
        EXPECT_TRUE(data.open(QIODevice::ReadOnly));
        seen << QString::fromUtf8(data.readAll());

        // What the values mean, read the same everywhere.
        EXPECT_EQ(c.userJudgment(Value::estimateEPSGrowthRate).toSingle(), 14.6f) << MachineLocale::name(kind);
        EXPECT_TRUE(c.userJudgment(Value::forcastLowPe).isNull()) << MachineLocale::name(kind);
        EXPECT_EQ(c.userJudgment(Value::BMProfitMargin).toSingle(), 12.0f) << MachineLocale::name(kind);
        EXPECT_EQ(c.CurrentPrice().toSingle(), 77.9f) << MachineLocale::name(kind);
        EXPECT_EQ(notes.shown.size(), 4) << MachineLocale::name(kind);
        studies << seen;
    }
    // MachineLocale::all's first kind, named C in these messages, is the reference the others must
    // match.
    EXPECT_EQ(studies[1], studies[0]) << "en_US against C";
    EXPECT_EQ(studies[2], studies[0]) << "de_DE against C";
}

TEST_F(JudgmentScreenTest, ABoxSelectsOnFocusAndCommitsOnEnterAndAgainOnLeaving)
{
    // Focus by mouse selects the whole text, so typing replaces it. judgmentWrites is zeroed
    // before Enter, so each commit counts exactly once.
    frmJudgment &w = open(0);
    QApplication::setActiveWindow(&w);
    auto *sales = child<QLineEdit>(QStringLiteral("txtEst(1)"));
    sales->setFocus(Qt::MouseFocusReason);
    // Focus and selection settle through the event queue, so pending events are processed before
    // the checks.
    QApplication::processEvents();
    EXPECT_TRUE(sales->hasFocus());
    EXPECT_EQ(sales->selectedText(), sales->text());

    sales->setText(QStringLiteral("11"));
    judgmentWrites = 0;
    pressEnter(sales);
    EXPECT_TRUE(sales->hasFocus());
    EXPECT_EQ(judgmentWrites, 1);
    leave(sales); // unchanged, written again
    EXPECT_EQ(judgmentWrites, 2);
    EXPECT_EQ(company.userJudgment(Value::estimateSalesGrowthRate).toSingle(), 11.0f);

    // Switching to another window is no commit.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(sales, &away);
    EXPECT_EQ(judgmentWrites, 2);
}

TEST_F(JudgmentScreenTest, TabLeavesAYearGridForThePageBoxes)
{
    // The pages with boxes: from the grid, Tab and Shift+Tab reach a control
    // of the page instead of walking the grid's cells; Shift+Tab from the
    // page's first control goes round to the buttons of the bar below.
    for (int16_t page : {0, 2, 3}) {
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            // Each case reopens the page and sends the key event straight to the focused grid.
            frmJudgment &w = open(page);
            QApplication::setActiveWindow(&w);
            auto *grid = child<QTableWidget>(QStringLiteral("grid(%1)").arg(page));
            grid->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(grid->hasFocus()) << page;
            // Qt delivers Shift+Tab as Key_Backtab with Shift held, so the event is built the same
            // way.
            QKeyEvent tab(QEvent::KeyPress, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::sendEvent(grid, &tab);
            QWidget *focused = QApplication::focusWidget();
            EXPECT_NE(focused, grid) << page << " " << key;
            // Any control inside the page or the bar counts, since the test only asks whether the
            // new focus widget lies under them.
            const bool onPage = focused && child<QWidget>(QStringLiteral("view(%1)").arg(page))->isAncestorOf(focused);
            const bool onBar = focused && child<QWidget>(QStringLiteral("picJudgmentBar"))->isAncestorOf(focused);
            EXPECT_TRUE(onPage || (key == Qt::Key_Backtab && onBar)) << page << " " << key;
        }
    }
}

TEST_F(JudgmentScreenTest, CtrlTabWalksTheTabStrip)
{
    // Along the strip: Growth, Profit Margins, Historical P/E, Forecast P/E,
    // Business Model, and round again.
    const struct {
        int16_t from;
        Qt::Key key;
        int16_t to;
    } cases[] = {{0, Qt::Key_Tab, 4},
                 {4, Qt::Key_Tab, 1},
                 {3, Qt::Key_Tab, 0},
                 {1, Qt::Key_Backtab, 4},
                 {0, Qt::Key_Backtab, 3}};
    // Each case reopens at its starting page and focuses that page's grid. Ctrl+Tab moves forward
    // and Ctrl+Shift+Tab back, wrapping at both ends: from 3 forward gives 0, and from 0 back
    // gives 3.
    for (const auto &c : cases) {
        frmJudgment &w = open(c.from);
        QApplication::setActiveWindow(&w);
        QWidget *from = child<QTableWidget>(QStringLiteral("grid(%1)").arg(c.from));
        from->setFocus(Qt::TabFocusReason);
        const Qt::KeyboardModifiers mods =
            c.key == Qt::Key_Backtab ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        QKeyEvent press(QEvent::KeyPress, c.key, mods);
        QApplication::sendEvent(from, &press);
        EXPECT_EQ(w.currentTab(), c.to) << c.from << " " << c.key;
        EXPECT_TRUE(child<QWidget>(QStringLiteral("view(%1)").arg(c.to))->isVisible()) << c.from << " " << c.key;
    }
}

// Each way of closing commits the text still in the box before the window goes: the Cancel button
// picCmd(3), Escape, or the close box. Each case types its own value, so a commit left over from
// the case before cannot pass for this one.
TEST_F(JudgmentScreenTest, ClosingKeepsWhatIsTypedInABox)
{
    struct Case {
        const char *what;
        std::function<void(frmJudgment &, QWidget *box)> close;
        float typed;
    } cases[] = {
        {"Cancel", [](frmJudgment &w, QWidget *) { clickCentre(w.findChild<QLabel *>(QStringLiteral("picCmd(3)"))); },
         15.0f},
        {"Esc",
         [](frmJudgment &, QWidget *box) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(box, &esc);
         },
         16.0f},
        {"close box", [](frmJudgment &w, QWidget *) { w.close(); }, 17.0f},
    };
    for (const Case &c : cases) {
        frmJudgment &w = open(0);
        QApplication::setActiveWindow(&w);
        auto *sales = child<QLineEdit>(QStringLiteral("txtEst(1)"));
        sales->setFocus(Qt::MouseFocusReason);
        sales->setText(QString::number(c.typed));
        c.close(w, sales);
        EXPECT_FALSE(w.isVisible()) << c.what;
        EXPECT_EQ(company.userJudgment(Value::estimateSalesGrowthRate).toSingle(), c.typed) << c.what;
    }
}

// The Relevant options sit at index 1 and the Regression ones at index 0, for sales and for EPS
// alike. Choosing an option of one pair checks the matching option of the other pair and stores -1
// for Regression or 0 for Relevant in userHistoricalGrowth. Each change writes once, and the
// caption labels act as their options do.
TEST_F(JudgmentScreenTest, TheTwoHistoricalGrowthChoicesMoveTogether)
{
    open(0);
    auto *salesRelevant = child<QRadioButton>(QStringLiteral("Option1(1)"));
    auto *epsRelevant = child<QRadioButton>(QStringLiteral("Option2(1)"));
    auto *salesRegression = child<QRadioButton>(QStringLiteral("Option1(0)"));
    auto *epsRegression = child<QRadioButton>(QStringLiteral("Option2(0)"));
    EXPECT_TRUE(salesRelevant->isChecked());
    EXPECT_TRUE(epsRelevant->isChecked());
    EXPECT_EQ(judgmentWrites, 0); // showing the choice writes nothing

    salesRegression->click();
    EXPECT_TRUE(epsRegression->isChecked());
    EXPECT_EQ(company.userHistoricalGrowth(), -1);
    EXPECT_EQ(judgmentWrites, 1);

    clickCentre(child<QLabel>(QStringLiteral("lblOption2(1)")));
    EXPECT_TRUE(salesRelevant->isChecked());
    EXPECT_TRUE(epsRelevant->isChecked());
    EXPECT_EQ(company.userHistoricalGrowth(), 0);
    EXPECT_EQ(judgmentWrites, 2);

    clickCentre(child<QLabel>(QStringLiteral("lbloverride(0)")));
    EXPECT_TRUE(epsRegression->isChecked());
    EXPECT_EQ(company.userHistoricalGrowth(), -1);
}

// Choosing the business model stores an EPS growth estimate: five-year EPS over year-10 EPS,
// raised to 0.2, minus 1, times 100. Both operands are taken as float to match that float
// arithmetic. An EPS estimate typed on the Growth page then turns the business model off, and it
// stays off when page 3 comes back.
TEST_F(JudgmentScreenTest, BusinessModelEPSSetsTheGrowthEstimateUntilAnEPSEstimateIsTyped)
{
    frmJudgment &w = open(3);
    auto *businessModel = child<QRadioButton>(QStringLiteral("OptUseModel(0)"));
    auto *growthModel = child<QRadioButton>(QStringLiteral("OptUseModel(1)"));
    EXPECT_TRUE(growthModel->isChecked());
    const double fiveYearEPS = worksheet->fcst5YrBMEPS;
    const double latestEPS = static_cast<float>(company.annualData(10, AnnualItem::EPS).toDouble());
    businessModel->click();
    EXPECT_TRUE(company.useBusinessModel());
    EXPECT_FLOAT_EQ(company.userJudgment(Value::estimateEPSGrowthRate).toSingle(),
                    static_cast<float>((std::pow(static_cast<float>(fiveYearEPS) / latestEPS, 0.2) - 1) * 100));

    // An EPS estimate goes back to the growth model, for good.
    clickCentre(child<QLabel>(QStringLiteral("cmdView(0)")));
    auto *eps = child<QLineEdit>(QStringLiteral("txtEst(2)"));
    eps->setText(QStringLiteral("15"));
    pressEnter(eps);
    EXPECT_FALSE(company.useBusinessModel());
    EXPECT_EQ(company.userJudgment(Value::estimateEPSGrowthRate).toSingle(), 15.0f);
    EXPECT_TRUE(growthModel->isChecked());
    clickCentre(child<QLabel>(QStringLiteral("cmdView(3)")));
    EXPECT_TRUE(growthModel->isChecked());
    EXPECT_FALSE(company.useBusinessModel());
    EXPECT_EQ(w.currentTab(), 3);
}

// With the company already on the business model, page 0 leaves the stored 3.0 alone. The first
// showing of page 3 replaces it with the model's rate, and later showings write nothing more.
TEST_F(JudgmentScreenTest, BusinessModelEPSFirstShownFollowsTheCompany)
{
    company.setUseBusinessModel(true);
    company.setEstimateEPSGrowthRate(Variant(3.0));
    open(0);
    EXPECT_EQ(company.userJudgment(Value::estimateEPSGrowthRate).toSingle(), 3.0f);
    clickCentre(child<QLabel>(QStringLiteral("cmdView(3)")));
    EXPECT_TRUE(child<QRadioButton>(QStringLiteral("OptUseModel(0)"))->isChecked());
    EXPECT_NE(company.userJudgment(Value::estimateEPSGrowthRate).toSingle(), 3.0f);
    const int writes = judgmentWrites;
    clickCentre(child<QLabel>(QStringLiteral("cmdView(0)")));
    clickCentre(child<QLabel>(QStringLiteral("cmdView(3)")));
    EXPECT_EQ(judgmentWrites, writes);
}

// The five-year EPS is asserted positive, so -2.8 has the other sign. A zero or opposite-sign
// year-10 EPS leaves both the choice and the 6.0 estimate as they were, while an absent one takes
// the choice.
TEST_F(JudgmentScreenTest, BusinessModelEPSWithoutAUsableYearTenEPS)
{
    struct Case {
        const char *what;
        Variant latestEPS;
        bool taken;
    };
    const Case cases[] = {
        {"zero", Variant(0.0), false},
        {"of the other sign", Variant(-2.8), false},
        {"absent", Variant::null(), true},
    };
    for (const Case &c : cases) {
        // Reset for each case, since a taken choice would otherwise carry into the next.
        company.setUseBusinessModel(false);
        company.setEstimateEPSGrowthRate(Variant(6.0));
        company.setAnnualData(10, AnnualItem::EPS, c.latestEPS);
        ASSERT_GT(worksheet->fcst5YrBMEPS, 0) << c.what;
        open(3);
        child<QRadioButton>(QStringLiteral("OptUseModel(0)"))->click();
        EXPECT_EQ(company.useBusinessModel(), c.taken) << c.what;
        EXPECT_EQ(child<QRadioButton>(QStringLiteral("OptUseModel(0)"))->isChecked(), c.taken) << c.what;
        // Absent, the default estimate applies again; otherwise the estimate stays.
        EXPECT_EQ(company.userJudgment(Value::estimateEPSGrowthRate).isNull(), c.taken) << c.what;
        if (!c.taken) {
            EXPECT_EQ(company.userJudgment(Value::estimateEPSGrowthRate).toSingle(), 6.0f) << c.what;
        }
    }
}

// The average set against the latest pre-tax margin picks the trend. latest / 0.8 puts the latest
// at 80% of the average, below 95%, giving Down with the red arrow and the wide panel. latest *
// 0.8 puts it at 125%, Up, and an equal average gives Even. Each panel is centred across the
// 745-wide window, and only the wide one holds the ignore box within its width.
TEST_F(JudgmentScreenTest, TheMarginTrendPanelAndTheIgnoreChoice)
{
    const double latest = company.annualData(10, AnnualItem::PreTaxMargin).toDouble();
    struct Case {
        double average;
        const char *picture;
        int widthTwips;
    };
    const Case cases[] = {
        {latest / 0.8, "reddownarrow", 8355},
        {latest * 0.8, "UPARROW", 4335},
        {latest, "EVENYELLOW", 4335},
    };
    for (const Case &c : cases) {
        company.setPretaxprofit5yravg(c.average);
        open(4);
        auto *panel = child<QWidget>(QStringLiteral("picMarginTrends"));
        auto *picture = child<QLabel>(QStringLiteral("picTrend"));
        EXPECT_EQ(picture->pixmap().toImage(), PictureWindow::picture(QLatin1String(c.picture)).toImage()) << c.picture;
        EXPECT_EQ(panel->width(), PictureWindow::px(c.widthTwips)) << c.picture;
        EXPECT_EQ(panel->x() + panel->width() / 2, 745 / 2) << c.picture;
        auto *box = child<QCheckBox>(QStringLiteral("chkIgnoreTrend"));
        EXPECT_EQ(box->geometry().right() < panel->width(), c.widthTwips == 8355) << c.picture;
    }

    // Clicking the ignore caption toggles the box, stores 1 or 0 in IgnoreProfitTrend, and shows
    // the plain down arrow in place of the red one while the trend is ignored.
    company.setPretaxprofit5yravg(latest / 0.8);
    open(4);
    auto *box = child<QCheckBox>(QStringLiteral("chkIgnoreTrend"));
    auto *caption = child<QLabel>(QStringLiteral("lblIgnoreTrend"));
    auto *picture = child<QLabel>(QStringLiteral("picTrend"));
    EXPECT_FALSE(box->isChecked());
    clickCentre(caption);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(company.IgnoreProfitTrend().toDouble(), 1);
    EXPECT_EQ(picture->pixmap().toImage(), PictureWindow::picture(QStringLiteral("downarrow")).toImage());
    clickCentre(caption);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(company.IgnoreProfitTrend().toDouble(), 0);
    EXPECT_EQ(picture->pixmap().toImage(), PictureWindow::picture(QStringLiteral("reddownarrow")).toImage());
}

// No place is stored until the screen first closes, and rejecting it stores both left and top. A
// stored place is applied before showing, so the Show event already finds the window at 20, 40. A
// left far off screen is brought back, so the frame's corner lies inside the primary screen's
// available area.
TEST_F(JudgmentScreenTest, ThePlaceIsKeptAndComesBackOnTheScreen)
{
    EXPECT_FALSE(SettingsKeys::present(SettingsKeys::JudgmentOpenLeft));
    open(0).reject();
    EXPECT_TRUE(SettingsKeys::present(SettingsKeys::JudgmentOpenLeft));
    EXPECT_TRUE(SettingsKeys::present(SettingsKeys::JudgmentOpenTop));

    SettingsKeys::write(SettingsKeys::JudgmentOpenLeft, QStringLiteral("300"));
    SettingsKeys::write(SettingsKeys::JudgmentOpenTop, QStringLiteral("600"));
    // Already there when it is shown: a window manager frames it where it
    // stands then, while a move during the showing places its inner area.
    PlaceAtShow place;
    // Built here instead of through open(), so the filter is in place before show() is called.
    screen = std::make_unique<frmJudgment>();
    screen->Register(worksheet.get());
    screen->installEventFilter(&place);
    screen->show();
    EXPECT_EQ(place.at, QPoint(20, 40));
    EXPECT_EQ(screen->pos(), QPoint(20, 40));

    SettingsKeys::write(SettingsKeys::JudgmentOpenLeft, QStringLiteral("-9000"));
    SettingsKeys::write(SettingsKeys::JudgmentOpenTop, QStringLiteral("600"));
    frmJudgment &w = open(0);
    const QRect screenArea = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screenArea.contains(w.frameGeometry().topLeft()));
}

TEST_F(JudgmentScreenTest, TheBarOpensHelpAtThePageAndCloses)
{
    // The help button opens the current page's topic, 2100 for page 1, and picCmd(2) opens topic
    // 9. Both help windows are children of the screen.
    frmJudgment &w = open(1);
    clickCentre(child<QLabel>(QStringLiteral("picCmd(0)")));
    ASSERT_NE(HelpWindow::current(), nullptr);
    EXPECT_EQ(HelpWindow::current()->source(), modHelp::topicPage(2100));
    // Belonging to the screen, help is not locked out while the screen is modal.
    EXPECT_EQ(HelpWindow::current()->parentWidget(), &w);
    clickCentre(child<QLabel>(QStringLiteral("picCmd(2)")));
    EXPECT_EQ(HelpWindow::current()->source(), modHelp::topicPage(9));
    EXPECT_EQ(HelpWindow::current()->parentWidget(), &w);
    // Deleted here, so no help window is left over for the checks that follow.
    delete HelpWindow::current();

    // After Cancel the screen is hidden and rejected, and Enter in a box no longer writes a
    // judgment.
    clickCentre(child<QLabel>(QStringLiteral("picCmd(3)")));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // Closed, the screen writes nothing more.
    auto *sales = child<QLineEdit>(QStringLiteral("txtEst(1)"));
    sales->setText(QStringLiteral("40"));
    pressEnter(sales);
    EXPECT_TRUE(company.userJudgment(Value::estimateSalesGrowthRate).isNull());
}

TEST_F(JudgmentScreenTest, WebOpensTheLinksOfTheCompany)
{
    // The web button opens frmWebLinks as a modal dialog. The answer callback reads the
    // company-site caption, built from the trimmed name, and the number of link rows, then rejects
    // the dialog so the click can return.
    clsViewMgr views(nullptr);
    views.bind();
    company.setName(QStringLiteral(" Sample Industries  "));
    company.setURL(QStringLiteral("  www.sample.example "));
    open(0);
    QString caption;
    int links = 0;
    answerNextModal([&](QWidget *w) {
        if (auto *web = qobject_cast<frmWebLinks *>(w)) {
            caption = web->getLinkCaption(frmWebLinks::CompanySiteLink);
            links = web->grid()->model()->rowCount();
            web->reject();
        }
    });
    clickCentre(child<QLabel>(QStringLiteral("picCmd(1)")));
    EXPECT_EQ(caption, QStringLiteral("Sample Industries Web site"));
    EXPECT_GT(links, 4); // the company's links too
}

TEST_F(JudgmentScreenTest, TheModelChoicesTurnBlueUnderTheMouse)
{
    // Hovering a model choice turns its caption blue and registers its index, 1, as the tracker's
    // key. mouseExit for another key changes nothing, and once the probe reports no widget under
    // the cursor, poll turns the caption black again.
    clsMouseTracker tracker;
    QWidget *under = nullptr;
    // The probe stands in for the cursor: it decides which widget the tracker sees under the
    // mouse.
    tracker.setCursorProbe([&] { return under; });
    const ScopedHook shared(&clsMouseTracker::setShared, &tracker);
    open(3);
    auto *option = child<QRadioButton>(QStringLiteral("OptUseModel(1)"));
    under = option;
    moveOver(option);
    EXPECT_EQ(option->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(tracker.registeredKey(), QStringLiteral("1"));
    screen->mouseExit(QStringLiteral("Concepts"), nullptr); // another key: nothing
    EXPECT_EQ(option->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    under = nullptr;
    tracker.poll();
    EXPECT_EQ(option->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The screen is destroyed here, while the tracker and its shared hook still exist.
    screen.reset();
}

TEST_F(JudgmentScreenTest, WorksheetRegionsOpenTheScreenAtTheirPage)
{
    // Each worksheet region opens the screen at its page: regions 0 and 1 at Growth, 3 and 5 at
    // Forecast P/E, 4 at Business Model and 6 at Profit Margins. The hook routes the view
    // manager's judgment window to showModal, and the modal answer records the tab shown and
    // rejects.
    clsViewMgr views(nullptr);
    views.bind();
    const ScopedHook judgment(&clsViewMgr::setJudgmentWindow, &frmJudgment::showModal);
    const std::pair<int16_t, int16_t> regions[] = {{0, 0}, {1, 0}, {3, 2}, {4, 3}, {5, 2}, {6, 4}};
    for (const auto &[region, page] : regions) {
        int16_t shown = -1;
        answerNextModal([&shown](QWidget *w) {
            if (auto *s = qobject_cast<frmJudgment *>(w)) {
                shown = s->currentTab();
                s->reject();
            }
        });
        worksheet->activateRegion(region);
        EXPECT_EQ(shown, page) << region;
    }
}

TEST_F(JudgmentScreenTest, TheScreenClosesWhenItsWorksheetGoes)
{
    // Destroying the worksheet closes the screen as rejected. Unlike the close routes tested
    // earlier, the text typed in the box is dropped, not committed.
    frmJudgment &w = open(0);
    QApplication::setActiveWindow(&w);
    auto *sales = child<QLineEdit>(QStringLiteral("txtEst(1)"));
    sales->setFocus(Qt::MouseFocusReason);
    const Variant before = company.userJudgment(Value::estimateSalesGrowthRate);
    sales->setText(QStringLiteral("21"));
    const int writes = judgmentWrites;

    worksheet.reset();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    // What was typed has no worksheet left to go to.
    EXPECT_EQ(judgmentWrites, writes);
    EXPECT_EQ(company.userJudgment(Value::estimateSalesGrowthRate), before);
}

// The Growth page's log chart shows whole in its box: the frame's right edge
// and the last year's line, the end markers whole on it, and the last year's
// label under that line, inside the page.
TEST_F(JudgmentScreenTest, TheGrowthChartShowsWholeWithItsLastYearUnderItsLine)
{
    // clsGrid coordinates divided by 15 give pixels of the chart's image. Column 14's x is the
    // last year's line, and it must lie at least one pixel inside the image so that the pixels on
    // both sides of it can be read.
    open(0);
    PageBox *chart = child<PageBox>(QStringLiteral("picLogGraph"));
    ASSERT_TRUE(chart);
    const QImage &picture = chart->surface().image();
    const clsGrid &grid = *worksheet->logGrid;
    const int last = grid.XCoord(14) / 15;
    ASSERT_LT(last, picture.width() - 1);
    // The frame's right edge: form green down the plot, but where the
    // projections and their values cross it.
    int green = 0;
    // Counts green pixels down the right frame edge from y2 to Y1. Projections and their values
    // may cross the edge, so three quarters of the height is enough.
    for (int y = grid.y2 / 15; y <= grid.Y1 / 15; ++y)
        green += picture.pixel(grid.x2 / 15, y) == qRgb(0, 128, 0);
    EXPECT_GT(green, (grid.Y1 - grid.y2) / 15 * 3 / 4);
    // The end markers: black on both sides of the last year's line.
    int markers = 0;
    // A marker shows as a pixel that is black both one left and one right of the line; at least
    // two such heights are required.
    for (int y = 0; y < picture.height(); ++y)
        markers += picture.pixel(last - 1, y) == qRgb(0, 0, 0) && picture.pixel(last + 1, y) == qRgb(0, 0, 0);
    EXPECT_GE(markers, 2);

    QLabel *label = child<QLabel>(QStringLiteral("lblYear(10)"));
    ASSERT_TRUE(label);
    // The year-10 label is centred on that line within a pixel, keeps its right edge inside its
    // parent, and reads five years past the last fiscal year.
    EXPECT_NEAR(label->geometry().center().x(), chart->x() + last, 1);
    EXPECT_LE(label->geometry().right(), label->parentWidget()->width() - 1);
    EXPECT_EQ(label->text(), QString::number(company.lastFiscalYearNumber() + 5));
}

TEST_F(JudgmentScreenTest, TheLogChartLeavesTheClosedScreenAlone)
{
    // While the screen is open, the worksheet's log grid holds a canvas; after the screen is
    // destroyed it must hold none.
    open(0);
    ASSERT_TRUE(worksheet->logGrid);
    EXPECT_TRUE(worksheet->logGrid->Canvas);
    screen.reset();
    EXPECT_FALSE(worksheet->logGrid->Canvas);
}

TEST_F(JudgmentScreenTest, TheKeyboardStrikesTheYearItFramesInAGrid)
{
    // Only keyboard focus frames a cell. Arrows move the frame across years, and Space, Return and
    // keypad Enter each toggle the framed year's Growth outlier and its strike, while A and
    // Ctrl+Space leave the -1 as it was. A mouse click leaves no frame.
    frmJudgment &w = open(0);
    QApplication::setActiveWindow(&w);
    auto *grid = child<QTableWidget>(QStringLiteral("grid(0)"));
    // Where the keyboard stands in the grid: the framed cell, if any.
    const auto framed = [grid]() -> QModelIndex {
        // Looks for the FocusFrame in the viewport; a missing or hidden frame gives an invalid
        // index.
        const auto *frame = grid->viewport()->findChild<FocusFrame *>();
        if (!frame || !frame->isVisible())
            return {};
        return grid->indexAt(frame->geometry().center());
    };
    // The screen opens in its growth grid, a cell framed.
    ASSERT_TRUE(grid->hasFocus());
    QCoreApplication::processEvents();
    EXPECT_TRUE(framed().isValid());

    // From the title cell, two Right presses reach year 2 and Down stays in it, so the framed
    // column is always the year.
    grid->setCurrentCell(0, 0);
    for (const auto &[key, year] : {std::pair{Qt::Key_Right, 1}, {Qt::Key_Right, 2}, {Qt::Key_Down, 2}}) {
        QTest::keyClick(grid, key);
        QCoreApplication::processEvents();
        EXPECT_EQ(framed().column(), year);
    }
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int outlier;
    } presses[] = {{Qt::Key_Space, Qt::NoModifier, -1},
                   {Qt::Key_Return, Qt::NoModifier, 0},
                   {Qt::Key_Enter, Qt::KeypadModifier, -1},
                   {Qt::Key_A, Qt::NoModifier, -1},
                   {Qt::Key_Space, Qt::ControlModifier, -1}};
    for (const auto &p : presses) {
        QTest::keyClick(grid, p.key, p.modifiers);
        EXPECT_EQ(company.Outlier(2, OutlierMark::Growth), p.outlier) << p.key;
        EXPECT_EQ(struck(grid, 0, 2), p.outlier != 0) << p.key;
    }
    // A click gives the grid no frame.
    clickCell(grid, 1, 5);
    QCoreApplication::processEvents();
    EXPECT_FALSE(framed().isValid());
}

// On a dark desktop scheme every figure, caption and grid cell of each page
// stands apart from its ground: the page pictures and the grey trend panel
// keep their light grounds, the grid's cells and the boxes take the scheme's.
TEST_F(JudgmentScreenTest, EveryPageReadsOnADarkScheme)
{
    // Every figure and choice caption needs a contrast ratio of at least 3.0 against what is drawn
    // behind it, and so do three sample cells of each page's grid.
    const ScopedDarkScheme dark;
    const struct {
        int page;
        QStringList figures;
        QStringList choices;
    } pages[] = {
        {0,
         {"lblHistVal(1)", "lblHistVal(2)", "lblRelVal(1)", "lblRelVal(2)", "lblYear(0)", "lblYear(10)", "txtEst(1)"},
         {}},
        {4, {"lblTrendText", "lblIgnoreTrend"}, {}},
        // The low and the average P/E keep the light colours of their chart lines.
        {1, {"lblAvgPE(0)", "lblAvgPE(3)", "lblHVRVal"}, {}},
        {2, {"txtForecast(0)"}, {}},
        {3, {"lbl5YR(0)", "lbl5YR(5)", "txtBM(0)"}, {"OptUseModel(0)", "OptUseModel(1)"}},
    };
    // A falling trend, so that the ignore choice shows.
    company.setPretaxprofit5yravg(company.annualData(10, AnnualItem::PreTaxMargin).toDouble() / 0.8);
    // The pages are visited in strip order on one open screen, so each page is filled through its
    // button as a user would fill it.
    frmJudgment &w = open(0);
    for (const auto &p : pages) {
        clickCentre(child<QLabel>(QStringLiteral("cmdView(%1)").arg(p.page)));
        for (const QString &name : p.figures) {
            auto *figure = child<QWidget>(name);
            ASSERT_NE(figure, nullptr);
            EXPECT_GE(drawnContrast(figure), 3.0) << p.page << " " << name.toStdString();
        }
        for (const QString &name : p.choices)
            EXPECT_GE(captionContrast(child<QAbstractButton>(name)), 3.0) << p.page << " " << name.toStdString();
        // A year heading, a row title and a figure of the grid.
        auto *grid = w.findChild<QTableWidget *>(QStringLiteral("grid(%1)").arg(p.page));
        for (const auto &[row, col] : {std::pair{0, 1}, {1, 0}, {1, 10}})
            EXPECT_GE(drawnContrast(grid->viewport(), grid->visualRect(grid->model()->index(row, col))), 3.0)
                << p.page << " cell " << row << "," << col;
    }
}

} // namespace
