/*
 * Drives frmJudgementWiz over a golden study company, mostly through a fake HTML pane that counts
 * refreshes and records navigations, and sometimes through the window's own browser. Each test
 * loads a company with open, optionally changes it, binds it to a new worksheet and builds the
 * wizard on that worksheet, with the fixture's collector as its parameters. It then clicks
 * options, types in the Other boxes, presses keys or closes the window. The checks read back the
 * company's stored answers and judgments, the recalculations seen through the worksheet's
 * dataChanged signal, the enabled buttons, the parts each page shows, the help topics opened and
 * where the keyboard focus lands.
 */
#include "AppPaths.h"
#include "CollectorKeys.h"
#include "DrawnContrast.h"
#include "FakeHtmlPane.h"
#include "FocusMark.h"
#include "HelpWindow.h"
#include "PageBox.h"
#include "StudyFixture.h"
#include "StudyItems.h"
#include "TestSupport.h"
#include "WidgetEvents.h"
#include "WorksheetDrawing.h"
#include "clsCollector.h"
#include "clsCompany.h"
#include "clsQNSW.h"
#include "clsViewMgr.h"
#include "frmJudgementWiz.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <cmath>
#include <memory>
#include <optional>

namespace
{

// A wizard on a golden company's own worksheet, over a fake browser pane.
class WizardTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        // The data directory is set up first; view data left by an earlier test is reset, and a
        // view manager is bound before any worksheet exists.
        DataDirTest::SetUp();
        WorksheetDrawing::install();
        clsQNSW::resetViewDataForTests();
        m_views = std::make_unique<clsViewMgr>(nullptr);
        m_views->bind();
    }
    void TearDown() override
    {
        // Torn down in order of dependence: any help window first, then the wizard, which is given
        // the worksheet, then the worksheet, which is given the company, then the views.
        delete HelpWindow::current();
        wizard.reset();
        sheet.reset();
        company.reset();
        m_views.reset();
        DataDirTest::TearDown();
    }

    void open(const QString &golden, const std::function<void(clsCompany &)> &change = {})
    {
        // The old wizard and worksheet go before the company they point to is replaced.
        wizard.reset();
        sheet.reset();
        company = loadStudyFixture(studyCaseFolder(golden.toStdString()));
        // Changes are made before the worksheet is built, so it sees the changed company from the
        // start.
        if (change)
            change(*company);
        sheet = std::make_unique<clsQNSW>();
        sheet->setWritesViewData(true);
        sheet->setCompany(company.get());
        // With realBrowser set, no pane is passed and the wizard uses its own browser; pane then
        // stays null, so tests that read pane keep realBrowser false.
        pane = realBrowser ? nullptr : new FakeHtmlPane;
        wizard = std::make_unique<frmJudgementWiz>(nullptr, pane);
        wizard->setQnsw(sheet.get());
        wizard->parms = &bag;
    }
    // The window shown and in front, taking the keys.
    void showInFront()
    {
        wizard->show();
        QApplication::setActiveWindow(wizard.get());
    }
    // The page of the option shown, then the option clicked as the user does.
    void choose(int option)
    {
        wizard->showPage(frmJudgementWiz::pageOfOption(option));
        wizard->rQuestion(option)->click();
    }
    // The focus leaves a box as the user tabs away within the window.
    static void leave(QLineEdit *box)
    {
        // Sent straight to the box: the focus does not move, only the box's focus-out handling
        // runs.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
    }
    // A null or other non-number judgment reads as NaN, so its absence can be checked with isnan.
    static float number(const Variant &v) { return v.isNumber() ? v.toSingle() : NAN; }

    std::unique_ptr<clsViewMgr> m_views;
    std::unique_ptr<clsCompany> company;
    std::unique_ptr<clsQNSW> sheet;
    std::unique_ptr<frmJudgementWiz> wizard;
    FakeHtmlPane *pane = nullptr;
    bool realBrowser = false; // the window's own browser instead of the fake
    clsCollector bag;
};

// What the company held at one recalculation of the study.
struct Seen {
    // One entry is pushed for each dataChanged signal.
    float eps, sales;
    int16_t answer3, answer5;
    float highPE;
};

TEST_F(WizardTest, EachOptionWritesItsAnswerAndJudgmentsInOrder)
{
    enum class Writes { Answer, Growth, PE };
    struct Case {
        int option;
        Writes writes;
    };
    const Case cases[] = {{0, Writes::Answer},  {1, Writes::Answer}, {2, Writes::Answer},  {3, Writes::Answer},
                          {4, Writes::Answer},  {5, Writes::Answer}, {6, Writes::Growth},  {7, Writes::Growth},
                          {8, Writes::Growth},  {9, Writes::Growth}, {10, Writes::Growth}, {11, Writes::Answer},
                          {12, Writes::Answer}, {13, Writes::PE},    {14, Writes::PE},     {15, Writes::PE},
                          {16, Writes::PE}};
    for (const Case &c : cases) {
        open(QStringLiteral("normal"));
        // An option's question number is its page less one; the first page asks nothing.
        const int16_t question = static_cast<int16_t>(frmJudgementWiz::pageOfOption(c.option) - 1);
        // The rate or P/E the option stands for, read before the study changes.
        const float growth[] = {sheet->getActualHistGrowth(2).toSingle(), sheet->getActualHist5YrGrowth(2).toSingle(),
                                static_cast<float>(sheet->qnEPSGrowthConsideringWizJudgment()), 12.5f, 0.0f};
        // Indexed by option less 13: options 13 to 16 stand for the average high P/E, its 5-year
        // value, no value and 0.
        const Variant pe[] = {sheet->AvgHighPe, sheet->PEAvg5HighPe, Variant::null(), Variant(0.0f)};
        std::vector<Seen> seen;
        // Connected anew for each case to that case's worksheet; the company's state is copied at
        // each recalculation, before any later write.
        QObject::connect(sheet.get(), &clsQNSW::dataChanged, [&] {
            seen.push_back({number(company->userJudgment(clsCompany::JudgmentValue::estimateEPSGrowthRate)),
                            number(company->userJudgment(clsCompany::JudgmentValue::estimateSalesGrowthRate)),
                            company->wizQuestion(3), company->wizQuestion(5),
                            number(company->userJudgment(clsCompany::JudgmentValue::forcastHighPe))});
        });
        // Refreshes are counted before the click, so only this choice's renders are compared with
        // its recalculations.
        const int renders = static_cast<int>(pane->refreshes);
        choose(c.option);
        SCOPED_TRACE(c.option);
        EXPECT_EQ(company->wizQuestion(question), c.option);
        EXPECT_TRUE(wizard->answered(frmJudgementWiz::pageOfOption(c.option)));
        // Every recalculation renders the page again.
        EXPECT_EQ(pane->refreshes - renders, static_cast<int>(seen.size()));
        switch (c.writes) {
        case Writes::Answer:
            ASSERT_EQ(seen.size(), 1u);
            break;
        // A growth option recalculates twice: first with only the EPS rate set and sales still
        // NaN, then with sales set too. The third answer is still -1 at the second recalculation,
        // so it is written after both.
        case Writes::Growth: {
            const float rate = growth[c.option - 6];
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_FLOAT_EQ(seen[0].eps, rate);
            EXPECT_TRUE(std::isnan(seen[0].sales));
            EXPECT_FLOAT_EQ(seen[1].sales, rate);
            // The answer is recorded last.
            EXPECT_EQ(seen[1].answer3, -1);
            EXPECT_FLOAT_EQ(number(company->estimateSalesGrowthRate()), rate);
            break;
        }
        // A P/E option recalculates once, with its answer already stored; the options with no P/E
        // leave the high P/E NaN.
        case Writes::PE: {
            const Variant &expected = pe[c.option - 13];
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].answer5, c.option);
            if (expected.isNumber())
                EXPECT_FLOAT_EQ(seen[0].highPE, expected.toSingle());
            else
                EXPECT_TRUE(std::isnan(seen[0].highPE));
            break;
        }
        }
    }
}

TEST_F(WizardTest, ContinueNeedsAnAnswerAndACompanyOldAndBigEnough)
{
    // Sales of 40 in year 10 make the company fail the size rule.
    const auto notBig = [](clsCompany &c) { c.setAnnualData(10, AnnualItem::Sales, Variant(40.0)); };
    // Clearing the high price of years 1 to 6 makes it fail the age rule.
    const auto notOld = [](clsCompany &c) {
        for (int16_t year = 1; year <= 6; ++year)
            c.setAnnualData(year, AnnualItem::HighPrice, Variant::null());
    };
    struct Case {
        const char *what;
        std::function<void(clsCompany &)> change;
        bool sound;
    } cases[] = {{"old and big", {}, true},
                 {"not big", notBig, false},
                 {"not old", notOld, false},
                 {"neither",
                  [&](clsCompany &c) {
                      notBig(c);
                      notOld(c);
                  },
                  false}};
    for (const Case &c : cases) {
        open(QStringLiteral("normal"), c.change);
        EXPECT_EQ(wizard->currentPage(), 1) << c.what;
        EXPECT_TRUE(wizard->answered(1)) << c.what;
        // Page 1 counts as answered, yet Continue is enabled only for a company that passes both
        // rules.
        EXPECT_EQ(wizard->buttonEnabled(frmJudgementWiz::Continue), c.sound) << c.what;
        EXPECT_FALSE(wizard->buttonEnabled(frmJudgementWiz::Previous)) << c.what;
        // A disabled Continue takes no click.
        clickCentre(wizard->picButton(frmJudgementWiz::Continue));
        EXPECT_EQ(wizard->currentPage(), c.sound ? 2 : 1) << c.what;
    }
    open(QStringLiteral("normal"));
    // Pages 2 to 6 start unanswered; a click on the first option's words checks its button and
    // enables Continue.
    for (int16_t page = 2; page <= 6; ++page) {
        wizard->showPage(page);
        EXPECT_FALSE(wizard->buttonEnabled(frmJudgementWiz::Continue)) << page;
        const int first = frmJudgementWiz::optionsOfPage(page)->first;
        clickCentre(wizard->lblQuestion(first));
        EXPECT_TRUE(wizard->rQuestion(first)->isChecked()) << page;
        EXPECT_TRUE(wizard->buttonEnabled(frmJudgementWiz::Continue)) << page;
    }
    // Back and forth: the answered pages keep Continue.
    clickCentre(wizard->picButton(frmJudgementWiz::Previous));
    EXPECT_EQ(wizard->currentPage(), 5);
    EXPECT_TRUE(wizard->buttonEnabled(frmJudgementWiz::Continue));
}

TEST_F(WizardTest, StoredAnswersComeBackWithoutRecalculating)
{
    // Answers and Other values are stored on the company before any wizard exists.
    company = loadStudyFixture(studyCaseFolder("normal"));
    const int16_t answers[] = {1, 5, 7, 12, 16};
    for (int16_t q = 1; q <= 5; ++q)
        company->setWizQuestion(q, answers[q - 1]);
    company->setWizOthergrowth(12.5f);
    company->setWizOtherPE(18.25f);
    sheet = std::make_unique<clsQNSW>();
    sheet->setCompany(company.get());
    int judgments = 0;
    // Counts JudgmentChanged from here on; building the wizard must neither fire it nor change the
    // EPS rate.
    QObject::connect(company.get(), &clsCompany::JudgmentChanged, [&] { ++judgments; });
    const Variant eps = company->estimateEPSGrowthRate();
    pane = new FakeHtmlPane;
    wizard = std::make_unique<frmJudgementWiz>(nullptr, pane);
    wizard->setQnsw(sheet.get());
    EXPECT_EQ(judgments, 0);
    EXPECT_EQ(company->estimateEPSGrowthRate(), eps);
    for (int16_t q = 1; q <= 5; ++q) {
        EXPECT_TRUE(wizard->rQuestion(answers[q - 1])->isChecked()) << q;
        // Question q sits on page q + 1.
        EXPECT_TRUE(wizard->answered(static_cast<int16_t>(q + 1))) << q;
    }
    EXPECT_EQ(wizard->txtOtherGrowth()->text(), "12.5");
    EXPECT_EQ(wizard->txtOtherPE()->text(), "18.25");
    wizard->showPage(3);
    EXPECT_TRUE(wizard->buttonEnabled(frmJudgementWiz::Continue));

    // An answer outside its question's options is not put back.
    company->setWizQuestion(1, 4);
    // A second wizard built on the same worksheet must leave option 4 unchecked and page 2
    // unanswered.
    frmJudgementWiz other(nullptr, new FakeHtmlPane);
    other.setQnsw(sheet.get());
    EXPECT_FALSE(other.rQuestion(4)->isChecked());
    EXPECT_FALSE(other.answered(2));
}

TEST_F(WizardTest, SuggestionMarkerStandsBesideTheSuggestedAnswer)
{
    open(QStringLiteral("normal"));
    for (int16_t page = 2; page <= 6; ++page) {
        wizard->showPage(page);
        // The worksheet's suggestion for question page - 1, which must be one of this page's
        // options.
        const int suggested = sheet->getQNAnswerToWizQuestion(static_cast<int16_t>(page - 1));
        ASSERT_EQ(frmJudgementWiz::pageOfOption(suggested), page);
        const QLabel *area = wizard->lblQuestion(suggested);
        const QPoint areaMiddle = area->mapTo(wizard.get(), area->rect().center());
        const QLabel *marker = wizard->picQNChoice();
        const QPoint markerMiddle = marker->mapTo(wizard.get(), marker->rect().center());
        // The marker's middle is within one pixel of the answer's middle, and the marker starts at
        // the window's left edge.
        EXPECT_LE(std::abs(markerMiddle.y() - areaMiddle.y()), 1) << page;
        EXPECT_EQ(marker->mapTo(wizard.get(), QPoint(0, 0)).x(), 0) << page;
    }
}

TEST_F(WizardTest, OtherGrowthBox)
{
    open(QStringLiteral("normal"));
    // Option 6 is chosen first, so the typing below changes the rates and the stored answer
    // without choosing Other.
    choose(6);
    QLineEdit *box = wizard->txtOtherGrowth();
    struct Case {
        const char *typed;
        bool number;
        float rate; // the rates afterwards
    } cases[] = {{"12", true, 12.0f},      {"1,500", true, 1500.0f}, {"abc", false, 1500.0f},
                 {"1e39", false, 1500.0f}, {" 7.25 ", true, 7.25f},  {"", false, 7.25f}};
    for (const Case &c : cases) {
        box->setText(QLatin1String(c.typed));
        EXPECT_EQ(wizard->rQuestion(10)->isEnabled(), c.number) << c.typed;
        EXPECT_EQ(wizard->lblQuestion(10)->isEnabled(), c.number) << c.typed;
        EXPECT_FLOAT_EQ(number(company->estimateEPSGrowthRate()), c.rate) << c.typed;
        EXPECT_FLOAT_EQ(number(company->estimateSalesGrowthRate()), c.rate) << c.typed;
        // Typing records the answer but leaves the option chosen.
        EXPECT_EQ(company->wizQuestion(3), 10) << c.typed;
        EXPECT_TRUE(wizard->rQuestion(6)->isChecked()) << c.typed;
    }
    // Leaving the box stores the typed value only while Other is chosen.
    box->setText(QStringLiteral("9"));
    // With option 6 chosen, leaving after typing 9 leaves wizOthergrowth at 0.
    leave(box);
    EXPECT_EQ(company->wizOthergrowth(), 0.0f);
    // Choosing Other takes the 9 typed before. Letters then disable it, and leaving with them
    // stores nothing, so the rate stays 9.
    wizard->rQuestion(10)->click();
    box->setText(QStringLiteral("letters"));
    EXPECT_FALSE(wizard->rQuestion(10)->isEnabled());
    leave(box);
    EXPECT_EQ(company->wizOthergrowth(), 0.0f);
    EXPECT_FLOAT_EQ(number(company->estimateEPSGrowthRate()), 9.0f);
    // A number left while Other is chosen is stored.
    box->setText(QStringLiteral("11.5"));
    leave(box);
    EXPECT_EQ(company->wizOthergrowth(), 11.5f);
}

TEST_F(WizardTest, OtherPEBox)
{
    open(QStringLiteral("normal"));
    choose(14);
    // The P/E of option 14, which the loop below must leave untouched.
    const Variant chosen = company->forcastHighPe();
    QLineEdit *box = wizard->txtOtherPE();
    // A change only enables or disables the option; leaving writes nothing
    // while another option is chosen.
    for (const char *typed : {"22", "abc", "2,000"}) {
        box->setText(QLatin1String(typed));
        leave(box);
        EXPECT_EQ(wizard->rQuestion(16)->isEnabled(), QLatin1String(typed) != QLatin1String("abc")) << typed;
        EXPECT_EQ(company->forcastHighPe(), chosen) << typed;
        EXPECT_EQ(company->wizOtherPE(), 0.0f) << typed;
    }
    // Choosing Other takes the last number typed, 2000, at once.
    wizard->rQuestion(16)->click();
    EXPECT_FLOAT_EQ(number(company->forcastHighPe()), 2000.0f);
    // Typing alone does not change the P/E; leaving the box stores the value and sets the P/E.
    box->setText(QStringLiteral("19.5"));
    EXPECT_FLOAT_EQ(number(company->forcastHighPe()), 2000.0f);
    leave(box);
    EXPECT_FLOAT_EQ(company->wizOtherPE(), 19.5f);
    EXPECT_FLOAT_EQ(number(company->forcastHighPe()), 19.5f);
    // A text that is no number keeps the P/E typed before, whatever the option.
    for (const char *typed : {"x", "", "1e39"}) {
        box->setText(QLatin1String(typed));
        EXPECT_FALSE(wizard->rQuestion(16)->isEnabled()) << typed;
        EXPECT_FALSE(wizard->lblQuestion(16)->isEnabled()) << typed;
        leave(box);
        EXPECT_FLOAT_EQ(company->wizOtherPE(), 19.5f) << typed;
        EXPECT_FLOAT_EQ(number(company->forcastHighPe()), 19.5f) << typed;
    }
}

TEST_F(WizardTest, ClosingKeepsTheOtherPETyped)
{
    // Each way of closing must store the number typed in the Other P/E box while the box still has
    // focus: Finish on Continue, Esc sent to the box, or the close box. Each way types its own
    // value, so the values cannot be mixed up.
    struct Case {
        const char *what;
        std::function<void(frmJudgementWiz &, QWidget *box)> close;
        float typed;
    } cases[] = {
        {"Finish", [](frmJudgementWiz &w, QWidget *) { clickCentre(w.picButton(frmJudgementWiz::Continue)); }, 30.0f},
        {"Esc",
         [](frmJudgementWiz &, QWidget *box) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(box, &esc);
         },
         31.0f},
        {"close box", [](frmJudgementWiz &w, QWidget *) { w.close(); }, 32.0f},
    };
    for (const Case &c : cases) {
        open(QStringLiteral("normal"));
        wizard->show();
        QApplication::setActiveWindow(wizard.get());
        choose(16);
        QLineEdit *box = wizard->txtOtherPE();
        // The box holds the focus when the window closes, as after a user's click.
        box->setFocus(Qt::MouseFocusReason);
        box->setText(QString::number(c.typed));
        c.close(*wizard, box);
        EXPECT_FALSE(wizard->isVisible()) << c.what;
        EXPECT_EQ(company->wizOtherPE(), c.typed) << c.what;
        EXPECT_EQ(number(company->forcastHighPe()), c.typed) << c.what;
    }
}

TEST_F(WizardTest, ChoicesReadTheStudy)
{
    open(QStringLiteral("normal"));
    const auto caption = [&](int i) { return wizard->lblChoices(i)->text(); };
    // One decimal, a leading space, and no zero before the point: 12.34 gives " 12.3", and 0.5
    // gives " .5".
    EXPECT_EQ(frmJudgementWiz::choiceNumber(12.34), " 12.3");
    EXPECT_EQ(frmJudgementWiz::choiceNumber(0.5), " .5");
    EXPECT_EQ(caption(0), "10 yr historical growth rate " +
                              frmJudgementWiz::choiceNumber(sheet->getActualHistGrowth(2).toDouble()) + "%");
    EXPECT_EQ(caption(3), "Analyst estimate  12.5%");
    EXPECT_EQ(caption(4), "Other");
    EXPECT_EQ(caption(7), "Quarrin estimate " + frmJudgementWiz::choiceNumber(company->peFcstHighPE()));
    EXPECT_TRUE(wizard->rQuestion(9)->isEnabled());

    // The program's estimate follows the first answer when page 4 is shown again.
    wizard->showPage(4);
    // The caption before option 2 is chosen on the first question; it must differ afterwards.
    const QString before = caption(2);
    EXPECT_EQ(before,
              "Quarrin estimate " + frmJudgementWiz::choiceNumber(sheet->qnEPSGrowthConsideringWizJudgment()) + "%");
    choose(2);
    wizard->showPage(4);
    EXPECT_EQ(caption(2),
              "Quarrin estimate " + frmJudgementWiz::choiceNumber(sheet->qnEPSGrowthConsideringWizJudgment()) + "%");
    EXPECT_NE(caption(2), before);

    // Without an analysts' estimate its option and area are dead.
    open(QStringLiteral("young"));
    EXPECT_EQ(caption(3), "Analyst estimate n/a");
    EXPECT_FALSE(wizard->rQuestion(9)->isEnabled());
    EXPECT_FALSE(wizard->lblChoices(3)->isEnabled());
    wizard->showPage(4);
    // A click on the dead option's words neither checks it nor records an answer, so the answer
    // stays -1.
    clickCentre(wizard->lblQuestion(9));
    EXPECT_FALSE(wizard->rQuestion(9)->isChecked());
    EXPECT_EQ(company->wizQuestion(3), -1);
}

// A choice that cannot be taken is greyed, yet still reads on the wizard's
// light ground, whether the desktop's own grey is light or mid.
TEST_F(WizardTest, ADeadChoiceStillReadsOnALightOrDarkScheme)
{
    // Each pass builds a new wizard under its scheme and drops it before the scheme object goes at
    // the end of the pass.
    for (const bool darkScheme : {false, true}) {
        std::optional<ScopedDarkScheme> dark;
        if (darkScheme)
            dark.emplace();
        open(QStringLiteral("young"));
        showInFront();
        wizard->showPage(4);
        ASSERT_FALSE(wizard->lblChoices(3)->isEnabled());
        // The dead caption's drawn text must reach a contrast of at least 3 against its ground.
        EXPECT_GE(drawnContrast(wizard->lblChoices(3)), 3.0) << (darkScheme ? "dark" : "light");
        wizard.reset();
    }
}

TEST_F(WizardTest, PagesShowTheirPartsAndButtons)
{
    open(QStringLiteral("normal"));
    const QString temp = AppPaths::file(QStringLiteral("companyviews/temp.html"));
    // The help topic of each page, first to sixth.
    const int32_t topics[] = {7000, 7400, 7500, 7100, 7300, 7200};
    for (int16_t page = 1; page <= 6; ++page) {
        wizard->showPage(page);
        SCOPED_TRACE(page);
        // Every page is written to the same temp file, and the pane navigates to it.
        EXPECT_EQ(pane->navigated.last(), temp);
        EXPECT_EQ(wizard->windowHelpTopic(), topics[page - 1]);
        EXPECT_EQ(wizard->fQuestions()->isVisibleTo(wizard.get()), page > 1);
        EXPECT_EQ(wizard->picGraph()->isVisibleTo(wizard.get()), page > 1);
        // On pages 2 to 6 the pane is 162 shorter, leaving room below for the question panel.
        EXPECT_EQ(pane->widget()->height(), page == 1 ? wizard->height() : wizard->height() - 162);
        for (int16_t p = 2; p <= 6; ++p)
            EXPECT_EQ(wizard->picQuestions(p)->isVisibleTo(wizard.get()), p == page);
        // Gallery works on pages 2 and 3 only, and Previous on every page after the first.
        EXPECT_EQ(wizard->buttonEnabled(frmJudgementWiz::Gallery), page == 2 || page == 3);
        EXPECT_EQ(wizard->buttonEnabled(frmJudgementWiz::Previous), page > 1);
    }

    // Gallery and Help open their topics on this window.
    const auto topicShown = [] {
        return HelpWindow::current() ? HelpWindow::current()->source().fileName() : QString();
    };
    // Page 3's Gallery opens 7600 and page 2's opens 7700. On page 5 Gallery is off, so the click
    // leaves 7700 shown, and Help opens page 5's own topic, 7300.
    wizard->showPage(3);
    clickCentre(wizard->picButton(frmJudgementWiz::Gallery));
    EXPECT_EQ(topicShown(), "7600.html");
    wizard->showPage(2);
    clickCentre(wizard->picButton(frmJudgementWiz::Gallery));
    EXPECT_EQ(topicShown(), "7700.html");
    wizard->showPage(5);
    clickCentre(wizard->picButton(frmJudgementWiz::Gallery));
    EXPECT_EQ(topicShown(), "7700.html");
    clickCentre(wizard->picButton(frmJudgementWiz::Help));
    EXPECT_EQ(topicShown(), "7300.html");
}

TEST_F(WizardTest, HelpLinksOfEveryDocumentOpenTheirTopicOnly)
{
    open(QStringLiteral("normal"));
    struct Case {
        int16_t page;
        const char *nav1;
        const char *nav2;
    } cases[] = {{1, "", ""}, {2, "8200", "7401"}, {3, "7501", "7502"}, {4, "8300", ""}, {5, "", ""}, {6, "", "8000"}};
    for (const Case &c : cases) {
        wizard->showPage(c.page);
        EXPECT_EQ(wizard->Nav1(), QLatin1String(c.nav1)) << c.page;
        EXPECT_EQ(wizard->Nav2(), QLatin1String(c.nav2)) << c.page;
    }
    // After a recalculation the page is read again and bound again.
    wizard->showPage(2);
    const qsizetype navigations = pane->navigated.size();
    const int refreshes = pane->refreshes;
    // One recalculation gives one refresh; the links found after it open their help topics, while
    // the pane itself navigates nowhere.
    company->FireJudgementChanged();
    EXPECT_EQ(pane->refreshes, refreshes + 1);
    EXPECT_EQ(wizard->Nav1(), "8200");
    ASSERT_TRUE(pane->click(QStringLiteral("8200")));
    EXPECT_EQ(HelpWindow::current()->source().fileName(), "8200.html");
    ASSERT_TRUE(pane->click(QStringLiteral("7401")));
    EXPECT_EQ(HelpWindow::current()->source().fileName(), "7401.html");
    EXPECT_EQ(pane->navigated.size(), navigations);
}

TEST_F(WizardTest, GrowthPageDrawsTheChosenProjection)
{
    open(QStringLiteral("normal"));
    wizard->showPage(4);
    // Scans every pixel of the graph's image for an exact colour.
    const auto hasColour = [&](QColor colour) {
        const QImage image = wizard->picGraph()->surface().image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    const QColor colours[] = {QColor(0, 128, 0), QColor(128, 64, 0), QColor(192, 0, 0), QColor(0, 0, 255)};
    // No projection is chosen yet, so the second colour is absent.
    EXPECT_FALSE(hasColour(colours[1]));
    for (int option = 6; option <= 9; ++option) {
        wizard->rQuestion(option)->click();
        // Only the second and third colours are checked: option 7 draws the second, option 8 the
        // third, and options 6 and 9 draw neither.
        for (int other = 7; other <= 8; ++other)
            EXPECT_EQ(hasColour(colours[other - 6]), other == option) << option << " " << other;
    }
}

TEST_F(WizardTest, ClosingWays)
{
    struct Case {
        const char *what;
        std::function<void(frmJudgementWiz &)> close;
        bool discarded;
    } cases[] = {
        {"Discard", [](frmJudgementWiz &w) { clickCentre(w.picButton(frmJudgementWiz::Discard)); }, true},
        {"close box", [](frmJudgementWiz &w) { w.close(); }, false},
        {"Esc",
         [](frmJudgementWiz &w) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(&w, &esc);
         },
         false},
        {"Finish",
         [](frmJudgementWiz &w) {
             w.showPage(6);
             w.rQuestion(15)->click();
             clickCentre(w.picButton(frmJudgementWiz::Continue));
         },
         false},
    };
    for (const Case &c : cases) {
        open(QStringLiteral("normal"));
        // Each case gets its own collector, so only this close can set Discard.
        clsCollector parms;
        wizard->parms = &parms;
        wizard->show();
        c.close(*wizard);
        EXPECT_FALSE(wizard->isVisible()) << c.what;
        // Only Discard sets the Discard key; Esc, the close box, and Finish on page 6 with option
        // 15 leave it unset.
        EXPECT_EQ(parms.itemIsTrue(CollectorKeys::Discard), c.discarded) << c.what;
        // The worksheet no longer reaches the window.
        EXPECT_EQ(wizard->qnsw(), nullptr) << c.what;
    }
}

} // namespace

// Each page's text is read whole beside the chart and above the question
// panel: the browser needs no scrolling.
TEST_F(WizardTest, EveryPageFitsAboveTheQuestions)
{
    realBrowser = true;
    open(QStringLiteral("normal"));
    wizard->show();
    auto *browser = qobject_cast<QAbstractScrollArea *>(wizard->findChild<QWidget *>(QStringLiteral("web")));
    ASSERT_NE(browser, nullptr);
    for (int16_t page = 1; page <= frmJudgementWiz::PageCount; ++page) {
        wizard->showPage(page);
        // processEvents lets the browser lay out the page before its scroll range is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(browser->verticalScrollBar()->maximum(), 0) << "page " << page;
    }
}

TEST_F(WizardTest, TheKeyboardLeavesThePageForTheAnswersAndTheButtons)
{
    realBrowser = true;
    open(QStringLiteral("normal"));
    wizard->show();
    QApplication::setActiveWindow(wizard.get());
    wizard->findChild<QWidget *>(QStringLiteral("web"))->setFocus(Qt::TabFocusReason);
    // Presses the key up to 100 times, until the button holds the focus; Backtab is sent with
    // Shift.
    const auto tabTo = [this](frmJudgementWiz::Button b, Qt::Key key) {
        QLabel *box = wizard->picButton(b);
        // Through the page's links, if any, and out of it.
        for (int i = 0; i < 100 && !box->hasFocus(); ++i)
            typeKey(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return box->hasFocus();
    };
    ASSERT_TRUE(tabTo(frmJudgementWiz::Continue, Qt::Key_Tab));
    // Space on the focused Continue moves from page 1 to page 2.
    typeKey(Qt::Key_Space);
    ASSERT_EQ(wizard->currentPage(), 2);

    // The answers are option buttons: Space takes one, the arrows the next.
    const int first = frmJudgementWiz::optionsOfPage(2)->first;
    wizard->rQuestion(first)->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_Space);
    EXPECT_TRUE(wizard->rQuestion(first)->isChecked());
    // The choice hands the keyboard to Continue; back at the answers:
    wizard->rQuestion(first)->setFocus(Qt::BacktabFocusReason);
    typeKey(Qt::Key_Down);
    EXPECT_TRUE(wizard->rQuestion(first + 1)->isChecked());
    ASSERT_TRUE(wizard->buttonEnabled(frmJudgementWiz::Continue));

    ASSERT_TRUE(tabTo(frmJudgementWiz::Continue, Qt::Key_Tab));
    typeKey(Qt::Key_Return);
    EXPECT_EQ(wizard->currentPage(), 3);
    // Previous stands left of Continue.
    ASSERT_TRUE(tabTo(frmJudgementWiz::Previous, Qt::Key_Backtab));
    // Keypad Enter, with its keypad modifier, works like Return.
    typeKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(wizard->currentPage(), 2);
}

namespace
{

// A key as the user types it, at whatever has the focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sent to whatever has the focus at that moment, so the keys follow the focus moves the window
    // makes.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The dotted mark stands over the widget (a picture button, an answer's words).
bool marked(const QWidget *w)
{
    // Only a FocusFrame that is a direct child and visible counts.
    const auto *frame = w->findChild<FocusFrame *>(QString(), Qt::FindDirectChildrenOnly);
    return frame && frame->isVisible();
}

} // namespace

TEST_F(WizardTest, EachPageStartsOnItsFirstAnswerAndAChosenAnswerLeadsToContinue)
{
    realBrowser = true;
    open(QStringLiteral("normal"));
    showInFront();
    QLabel *next = wizard->picButton(frmJudgementWiz::Continue);
    // Page 1 asks nothing: Enter goes on at once.
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_TRUE(marked(next));
    press(Qt::Key_Return);
    for (int16_t page = 2; page <= frmJudgementWiz::PageCount; ++page) {
        SCOPED_TRACE(page);
        ASSERT_EQ(wizard->currentPage(), page);
        QRadioButton *first = wizard->rQuestion(frmJudgementWiz::optionsOfPage(page)->first);
        EXPECT_EQ(QApplication::focusWidget(), first);
        EXPECT_TRUE(marked(wizard->lblQuestion(frmJudgementWiz::optionsOfPage(page)->first)));
        // Nothing chosen yet: Enter stays.
        press(Qt::Key_Return);
        EXPECT_EQ(wizard->currentPage(), page);
        press(Qt::Key_Space);
        EXPECT_TRUE(first->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), next);
        // Odd pages go on with keypad Enter and even ones with Return; after page 6 the press
        // finishes.
        press(page % 2 ? Qt::Key_Enter : Qt::Key_Return, page % 2 ? Qt::KeypadModifier : Qt::NoModifier);
    }
    // Finish.
    EXPECT_FALSE(wizard->isVisible());
    // Finish leaves the Discard key unset in the fixture's collector.
    EXPECT_FALSE(bag.itemIsTrue(CollectorKeys::Discard));
}

TEST_F(WizardTest, ThePlacesTheKeyboardIsGivenOnAPage)
{
    realBrowser = true;
    open(QStringLiteral("normal"));
    showInFront();
    QLabel *next = wizard->picButton(frmJudgementWiz::Continue);
    const auto focus = [] { return QApplication::focusWidget(); };

    // An answered page, come back to, opens on Continue.
    wizard->showPage(2);
    // Space answers page 2's first option and Return goes to page 3; Previous then brings back the
    // answered page 2.
    press(Qt::Key_Space);
    press(Qt::Key_Return);
    ASSERT_EQ(wizard->currentPage(), 3);
    clickCentre(wizard->picButton(frmJudgementWiz::Previous));
    EXPECT_EQ(focus(), next);

    // The arrows try the answers one after the other and stay with them.
    wizard->showPage(4);
    ASSERT_EQ(focus(), wizard->rQuestion(6));
    press(Qt::Key_Space);
    // Back-tab returns to option 6, because choosing it moved the focus to Continue.
    wizard->rQuestion(6)->setFocus(Qt::BacktabFocusReason);
    press(Qt::Key_Down);
    EXPECT_TRUE(wizard->rQuestion(7)->isChecked());
    EXPECT_EQ(focus(), wizard->rQuestion(7));
    EXPECT_TRUE(marked(wizard->lblQuestion(7)));
    EXPECT_FALSE(marked(wizard->lblQuestion(6)));
    // Enter on an answered page goes on wherever the keyboard stands.
    press(Qt::Key_Return);
    EXPECT_EQ(wizard->currentPage(), 5);

    // Other wants its number: its box takes the keyboard, here and when the
    // page comes back.
    wizard->showPage(6);
    // Choosing the Other P/E puts the focus in its box; leaving the page and returning does so
    // again.
    wizard->rQuestion(16)->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    EXPECT_EQ(focus(), wizard->txtOtherPE());
    wizard->showPage(5);
    wizard->showPage(6);
    EXPECT_EQ(focus(), wizard->txtOtherPE());

    // A study that goes no further than its first impression leaves by Discard.
    open(QStringLiteral("normal"), [](clsCompany &c) { c.setAnnualData(10, AnnualItem::Sales, Variant(40.0)); });
    showInFront();
    ASSERT_FALSE(wizard->buttonEnabled(frmJudgementWiz::Continue));
    EXPECT_EQ(focus(), wizard->picButton(frmJudgementWiz::Discard));
    EXPECT_TRUE(marked(wizard->picButton(frmJudgementWiz::Discard)));
    press(Qt::Key_Return);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_TRUE(bag.itemIsTrue(CollectorKeys::Discard));
}

TEST_F(WizardTest, EveryPlaceTabReachesShowsIt)
{
    realBrowser = true;
    open(QStringLiteral("normal"));
    showInFront();
    wizard->showPage(4);
    auto *web = qobject_cast<QTextBrowser *>(wizard->findChild<QWidget *>(QStringLiteral("web")));
    ASSERT_NE(web, nullptr);
    // A picture of the page's viewport, compared with the one taken before the page had any focus.
    const auto pagePicture = [web] { return web->viewport()->grab().toImage(); };
    const QImage plain = pagePicture();
    // Once round the window from the page on: each place the keyboard
    // stands is marked.
    web->setFocus(Qt::TabFocusReason);
    QStringList reached;
    // Eight tab stops: the page, its one link, the first option, the Other growth box, three
    // picture buttons, and the page again.
    for (int i = 0; i < 8; ++i) {
        QWidget *at = QApplication::focusWidget();
        ASSERT_NE(at, nullptr);
        if (at == web && web->textCursor().hasSelection()) {
            // A link, selected whole.
            reached << QStringLiteral("link ") + web->textCursor().selectedText();
        } else if (at == web) {
            reached << QStringLiteral("page");
            EXPECT_NE(pagePicture(), plain);
        } else {
            reached << at->objectName();
            // An option's words are framed, not the small button before them.
            const bool option = qobject_cast<QRadioButton *>(at) != nullptr;
            if (option) {
                // rQuestion6 without its nine-letter prefix gives 6, the option whose words must
                // be marked.
                EXPECT_TRUE(marked(wizard->lblQuestion(at->objectName().mid(9).toInt())));
            } else if (at != wizard->txtOtherGrowth()) {
                EXPECT_TRUE(marked(at)) << at->objectName().toStdString();
            }
        }
        press(Qt::Key_Tab);
    }
    EXPECT_EQ(reached, QStringList({"page", "link recent growth.", "rQuestion6", "txtOtherGrowth", "picButton1",
                                    "picButton2", "picButton4", "page"}));
    // The page without the focus is plain again.
    press(Qt::Key_Tab);
    // Once the focus leaves, the page is drawn as before.
    EXPECT_EQ(pagePicture(), plain);
}
