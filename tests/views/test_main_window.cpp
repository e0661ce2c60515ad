// The main window: the road of a company to the page, the commands, the map,
// the button bar, the menus and the user modes.
#include "APIDeclares.h"
#include "ConceptPanel.h"
#include "ControlArea.h"
#include "CvlBuilder.h"
#include "HelpWindow.h"
#include "MainWindowFixture.h"
#include "PageFixture.h"
#include "ResourcePicture.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsHighLightCtrl.h"
#include "clsParcePage.h"
#include "clsQNSW.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "frmQuarrin.h"
#include "frmWebLinks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace
{

// Adds to the main-window fixture a record of what the pane showed, a way to read the help topic
// on screen, and a teardown that closes help and clears the hooks tests install on clsViewMgr.
class MainWindowRoad : public MainWindowTest
{
  protected:
    // What the pane showed at each navigation and refresh: the page's ids and
    // whether it names the company.
    struct Shown {
        // True when the content arrived after a beforeNavigate; false for a refresh in place.
        bool navigation;
        QStringList ids;
        QString page;
    };
    // Tests call this after open() and before the loads they want to watch, so earlier showings
    // are not recorded.
    void record()
    {
        // beforeNavigate only marks the next completion. downloadComplete takes the record and
        // clears the mark, so a completion with no navigation before it counts as a refresh. Using
        // pane as the context ends both connections when the pane goes.
        QObject::connect(pane, &HtmlPane::beforeNavigate, pane, [this] { m_navigating = true; });
        QObject::connect(pane, &HtmlPane::downloadComplete, pane, [this] {
            shown.append({m_navigating, pane->elementIds(), pane->page});
            m_navigating = false;
        });
    }
    int helpTopicShown() const
    {
        // The help window's source file name, up to its first dot, is read as the topic number.
        // With no help window open the result is -1.
        HelpWindow *help = HelpWindow::current();
        return help ? help->source().fileName().section(QLatin1Char('.'), 0, 0).toInt() : -1;
    }
    void TearDown() override
    {
        // Deleting the help window keeps one test's topic from being read by the next. Resetting
        // the clsViewMgr hooks stops later tests from calling closures that captured this test's
        // locals by reference.
        delete HelpWindow::current();
        clsViewMgr::setJudgmentWindow({});
        clsViewMgr::setMaintenanceWindow({});
        MainWindowTest::TearDown();
    }

    QList<Shown> shown;

  private:
    bool m_navigating = false;
};

// The company name as the page's HTML writes it, with entities escaped. Any golden other than
// "normal" gets the second name.
QString companyName(const QString &golden)
{
    return golden == QLatin1String("normal") ? QStringLiteral("Northwind Rail &amp; Steel")
                                             : QStringLiteral("Gadget &quot;Go&quot; Labs");
}

TEST_F(MainWindowRoad, FirstCompanyRendersMainAfterTheBlankRefreshAndLiftsTheOpeningPicture)
{
    open();
    record();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Quarrin 4"));
    EXPECT_TRUE(main->picOpen()->isVisible());
    EXPECT_TRUE(main->picBG()->isVisible());
    EXPECT_FALSE(pane->widget()->isVisible());
    EXPECT_FALSE(main->menuBarMenu(QStringLiteral("mnuCompanyBar"))->menuAction()->isVisible());
    // Before a company is loaded, only bar items 5, 6 and 7 are enabled.
    for (int item = 0; item < 8; ++item)
        EXPECT_EQ(main->buttonBarButton(item)->enabled(), item >= 5) << item;
    // Focus may be nowhere when the test window is not active, so either outcome is accepted.
    EXPECT_TRUE(main->txtTicker()->hasFocus() || QApplication::focusWidget() == nullptr);

    // The typed ticker is expected to be cleared by the load.
    main->txtTicker()->setText(QStringLiteral("XYZ"));
    load(QStringLiteral("normal"));

    // The worksheet's first recalculation finds no view and refreshes the
    // empty pane; then MAIN is rendered and shown.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_FALSE(shown[0].navigation);
    EXPECT_TRUE(shown[0].page.isEmpty());
    EXPECT_TRUE(shown[1].navigation);
    EXPECT_TRUE(shown[1].ids.contains(QStringLiteral("nav1")));
    EXPECT_TRUE(shown[1].page.contains(companyName(QStringLiteral("normal"))));
    // Exactly one navigation, to temp.html under companyviews.
    EXPECT_EQ(pane->navigated, QStringList{path(QStringLiteral("companyviews/temp.html"))});
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("MAIN"));
    EXPECT_FALSE(main->picOpen()->isVisible());
    EXPECT_FALSE(main->picBG()->isVisible());
    EXPECT_TRUE(pane->widget()->isVisible());
    EXPECT_EQ(pane->textSize(), 1);
    EXPECT_TRUE(main->txtTicker()->text().isEmpty());
    // Retrieve stays off once the load has emptied the ticker box.
    EXPECT_FALSE(main->retrieveEnabled());
    for (int item = 0; item < 8; ++item)
        EXPECT_TRUE(main->buttonBarButton(item)->enabled()) << item;
    EXPECT_TRUE(main->menuBarMenu(QStringLiteral("mnuCompanyBar"))->menuAction()->isVisible());
    // The page's elements are bound: its navigation leads on.
    ASSERT_TRUE(pane->click(QStringLiteral("nav1")));
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("QUALITY"));
}

TEST_F(MainWindowRoad, ASecondCompanyRebuildsTheShownViewThenShowsMain)
{
    open();
    load(QStringLiteral("normal"));
    // GROWTH is on screen before the second load, so that load rebuilds it first.
    views->RequestView(QStringLiteral("GROWTH"));
    // Recording starts after the first company, so only the second load's showings are counted.
    record();
    load(QStringLiteral("losses"));
    // At least two showings: GROWTH refreshed in place with the new company, then a navigation to
    // MAIN.
    ASSERT_GE(shown.size(), 2);
    EXPECT_FALSE(shown.front().navigation);
    EXPECT_TRUE(shown.front().page.contains(QStringLiteral("Historical Growth."))) << "GROWTH rebuilt";
    EXPECT_TRUE(shown.front().page.contains(companyName(QStringLiteral("losses"))));
    EXPECT_TRUE(shown.back().navigation);
    EXPECT_TRUE(shown.back().ids.contains(QStringLiteral("nav1"))) << "then MAIN";
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("MAIN"));
}

TEST_F(MainWindowRoad, ACompanyTooYoungShowsItsPageOnEveryView)
{
    open();
    load(QStringLiteral("young"));
    // Each view requested shows the same page for a company too young to judge.
    for (const char *key : {"MAIN", "QUALITY", "RISK"}) {
        views->RequestView(QLatin1String(key));
        EXPECT_TRUE(pane->page.contains(QStringLiteral("Investment would be speculative"))) << key;
    }
}

TEST_F(MainWindowRoad, TheSummaryAndUnknownKeysChangeNothingHere)
{
    open();
    load(QStringLiteral("normal"));
    views->RequestView(QStringLiteral("QUALITY"));
    const QStringList navigated = pane->navigated;
    // The summary key, an empty key and WIZRESULT are each expected to leave the navigations and
    // the current view as they were.
    for (const char *key : {"SUMMARY", "", "WIZRESULT"})
        views->RequestView(QLatin1String(key));
    EXPECT_EQ(pane->navigated, navigated);
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("QUALITY"));
}

TEST_F(MainWindowRoad, ThePriceCellOpensThePriceDialogInAdvancedModeOnly)
{
    open();
    load(QStringLiteral("normal"));
    // cprice is expected to open frmPrice only in advanced mode. modalOpenedBy reports the name of
    // the dialog that opened, or an empty string when none did.
    for (const bool advanced : {false, true}) {
        views->setAdvancedMode(advanced);
        EXPECT_EQ(modalOpenedBy([this] { ASSERT_TRUE(pane->click(QStringLiteral("cprice"))); }),
                  advanced ? QStringLiteral("frmPrice") : QString())
            << advanced;
    }
    // "Update Price" of the Company menu opens it too.
    EXPECT_EQ(modalOpenedBy([this] { main->menuItem(QStringLiteral("companyMenu"), 0)->trigger(); }),
              QStringLiteral("frmPrice"));
}

TEST_F(MainWindowRoad, OfflineResetKeepsTheViewAndGivesTheDefaultsANewWorksheet)
{
    open();
    load(QStringLiteral("normal"));
    views->RequestView(QStringLiteral("GROWTH"));
    clsCompany *company = main->loadedCompany();
    // The QPointer turns null if the reset deletes the old worksheet, so the checks on it further
    // down run only while it still exists.
    const QPointer<clsQNSW> before = main->qnsw();
    const Variant byDefault = company->estimateSalesGrowthRate();
    // Moving an estimate away from its default lets the test see the reset restore it.
    company->setEstimateSalesGrowthRate(Variant(3.5));
    ASSERT_NE(company->estimateSalesGrowthRate(), byDefault);
    const int refreshes = pane->refreshes;

    // Expected afterwards: the estimate back at its default, the same view, a new worksheet bound
    // to the same company, and at least one refresh.
    main->resetCompany();
    EXPECT_EQ(company->estimateSalesGrowthRate(), byDefault);
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("GROWTH"));
    EXPECT_NE(main->qnsw(), before.data());
    EXPECT_EQ(main->qnsw()->company(), company);
    EXPECT_GT(pane->refreshes, refreshes);
    // The old worksheet hears the company no more and reaches the page no more.
    if (before) {
        EXPECT_EQ(before->company(), nullptr);
        const int now = pane->refreshes;
        // Emitting dataChanged on the old worksheet by hand shows its link to the pane is gone,
        // because the refresh count does not move.
        emit before->dataChanged();
        EXPECT_EQ(pane->refreshes, now);
    }
}

TEST_F(MainWindowRoad, SwitchingTheModeRecalculatesOnceAndRebuildsThePage)
{
    open();
    load(QStringLiteral("normal"));
    int recalculated = 0;
    // pane as the context object ties the counter's connection to the pane's lifetime.
    QObject::connect(main->qnsw(), &clsQNSW::dataChanged, pane, [&] { ++recalculated; });
    const int refreshes = pane->refreshes;
    // One mode switch is expected to give exactly one recalculation, one refresh and help topic 2.
    views->setAdvancedMode(true);
    EXPECT_EQ(recalculated, 1);
    EXPECT_EQ(pane->refreshes, refreshes + 1);
    EXPECT_TRUE(main->isAdvanced());
    EXPECT_EQ(main->helpTopic(), 2);
}

TEST_F(MainWindowRoad, ClosingKeepsTheSortAndThePlaceUnlessMinimised)
{
    // A minimised window does not store its place; a maximised or normal one does.
    const struct {
        Qt::WindowState state;
        bool placeWritten;
    } cases[] = {{Qt::WindowMinimized, false}, {Qt::WindowMaximized, true}, {Qt::WindowNoState, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.state));
        // The settings are deleted on each pass, so any value read back was written by this pass's
        // close.
        for (const char *key : {"FormWidth", "FormHeight", "FormTop", "FormLeft"})
            APIDeclares::deleteSetting(QStringLiteral("DefaultOpen"), QLatin1String(key));
        APIDeclares::deleteSetting(QStringLiteral("Companies"), QStringLiteral("Sortorder"));
        open();
        main->setWindowState(c.state);
        const QRect place = main->geometry();
        close();
        // Sortorder reads back 2 whatever the window state.
        EXPECT_EQ(APIDeclares::readSetting("Companies", "Sortorder"), QStringLiteral("2"));
        // Width is stored as 15 times the pixels, so 800 pixels reads back as 12000. A setting
        // that was never written reads back as the word Empty.
        EXPECT_EQ(APIDeclares::readSetting("DefaultOpen", "FormWidth"),
                  c.placeWritten ? QString::number(place.width() * 15) : QStringLiteral("Empty"));
    }
}

// The stored place is the window's outer corner, title bar included, so a
// place at the screen's top leaves the title bar on the screen.
TEST_F(MainWindowRoad, TheStoredPlaceIsTheOuterCorner)
{
    // A stored top of 300 is divided by 15, putting the frame's top at 20 pixels. With no left
    // stored the frame sits at 0, and the size is the default 800 by 573.
    ASSERT_TRUE(APIDeclares::writeSetting("DefaultOpen", "FormTop", "300"));
    open();
    EXPECT_EQ(main->frameGeometry().topLeft(), QPoint(0, 20));
    EXPECT_EQ(main->size(), QSize(800, 573));
    // move() places the frame's corner, so the stored left becomes 150 × 15 = 2250 and the top 60
    // × 15 = 900.
    main->move(150, 60);
    close();
    EXPECT_EQ(APIDeclares::readSetting("DefaultOpen", "FormLeft"), QStringLiteral("2250"));
    EXPECT_EQ(APIDeclares::readSetting("DefaultOpen", "FormTop"), QStringLiteral("900"));
    EXPECT_EQ(APIDeclares::readSetting("DefaultOpen", "FormWidth"), QStringLiteral("12000"));
}

TEST_F(MainWindowRoad, TheStoredSizeIsHeldAtTheMinimum)
{
    // A width that is not a number and a width of 9000 both give 800. 9000 / 15 = 600 pixels,
    // which is below the 800 minimum.
    const struct {
        const char *width;
        int expected;
    } cases[] = {{"abc", 800}, {"9000", 800}};
    for (const auto &c : cases) {
        ASSERT_TRUE(APIDeclares::writeSetting("DefaultOpen", "FormWidth", c.width));
        open();
        EXPECT_EQ(main->width(), c.expected) << c.width;
        // The height keeps its minimum of 573 whatever width was stored.
        EXPECT_GE(main->height(), 573);
    }
}

// Before a company only Find, Understand and (with a ticker) Retrieve light
// up; afterwards every active region but the current view's.
TEST_F(MainWindowRoad, HoverLooksFollowTheCompanyTheTickerAndTheCurrentView)
{
    open();
    // Whether each tag's hover look shows before and after a company loads. After loading, MAIN
    // stays dark because it is the current view, and Retrieve stays dark because the load empties
    // the ticker.
    const struct {
        const char *tag;
        bool before, after;
    } cases[] = {
        {"MAIN", false, false},     {"QUALITY", false, true}, {"FORM_BACK", false, true}, {"Find", true, true},
        {"UNDERSTAND", true, true}, {"MOOD", false, false},   {"Retrieve", false, false},
    };
    for (const auto &c : cases) {
        // The hover look is hidden before each probe, so a look left over from the previous tag
        // cannot pass the check.
        main->picNavActiveArea()->hide();
        hover(QLatin1String(c.tag));
        EXPECT_EQ(hoverShown(), c.before) << c.tag;
    }
    // Any text in the ticker box lights Retrieve.
    main->txtTicker()->setText(QStringLiteral("b"));
    hover(QStringLiteral("Retrieve"));
    EXPECT_TRUE(hoverShown());
    EXPECT_EQ(main->picNavActiveArea()->toolTip(),
              QStringLiteral("Download company data from the internet for the ticker selected"));

    load(QStringLiteral("normal"));
    for (const auto &c : cases) {
        main->picNavActiveArea()->hide();
        hover(QLatin1String(c.tag));
        EXPECT_EQ(hoverShown(), c.after) << c.tag;
        if (hoverShown()) {
            // The hover look's tooltip is expected to match the tooltip of the region label found
            // for the tag.
            EXPECT_EQ(main->picNavActiveArea()->toolTip(), main->lblNavRegion(main->findRegionLabel(c.tag)).toolTip);
        }
    }
    // The mouse leaving the hover look takes it away.
    hover(QStringLiteral("QUALITY"));
    main->mouseExit(QStringLiteral("QUALITY"), main->picNavActiveArea());
    EXPECT_FALSE(hoverShown());
}

TEST_F(MainWindowRoad, RegionClicksRunTheirCommands)
{
    int judgmentTab = -1, maintenance = 0;
    // The judgment and maintenance windows are replaced with recorders for this test; TearDown
    // sets the hooks back to empty.
    clsViewMgr::setJudgmentWindow([&](clsQNSW &, int16_t tab) { judgmentTab = tab; });
    clsViewMgr::setMaintenanceWindow([&] { ++maintenance; });
    // Advanced mode is set before open, so the window opens in it.
    views->setAdvancedMode(true);
    open();
    load(QStringLiteral("normal"));

    clickRegion(QStringLiteral("QUALITY"));
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("QUALITY"));
    EXPECT_EQ(modalOpenedBy([&] { clickRegion(QStringLiteral("UNDERSTAND")); }), QStringLiteral("frmDisclaimer"));
    int reloads = 0;
    // Counts reloads of the company list, one of which maintenance is expected to cause.
    QObject::connect(companies, &clsCompanies::dbChanged, pane, [&] { ++reloads; });
    clickRegion(QStringLiteral("MAINTENANCE"));
    EXPECT_EQ(maintenance, 1);
    EXPECT_EQ(reloads, 1);
    clickRegion(QStringLiteral("JUDGMENT"));
    // JUDGMENT opens its window on tab 0.
    EXPECT_EQ(judgmentTab, 0);
}

// The window a click opened took the mouse's moves; once it has gone, the
// region still under the mouse takes the next click without a move.
TEST_F(MainWindowRoad, ARegionStillUnderTheMouseTakesTheNextClick)
{
    int judgments = 0;
    clsViewMgr::setJudgmentWindow([&](clsQNSW &, int16_t) { ++judgments; });
    views->setAdvancedMode(true);
    open();
    load(QStringLiteral("normal"));
    // The real cursor's position is saved and restored at the end, because moving it outlasts the
    // test.
    const QPoint before = QCursor::pos();
    QWidget *area = main->picControlArea();
    const QRect judgment = main->lblNavRegion(main->findRegionLabel(QStringLiteral("JUDGMENT"))).pixels();
    // Puts the cursor on the centre of the JUDGMENT region in global coordinates, then processes
    // events so the map sees it.
    QCursor::setPos(area->mapToGlobal(judgment.center()));
    QApplication::processEvents();

    ASSERT_TRUE(clickRegion(QStringLiteral("JUDGMENT")));
    EXPECT_EQ(judgments, 1);
    // After the window the click opened has gone, the map shows JUDGMENT's hover look again
    // without any mouse move.
    EXPECT_TRUE(hoverShown());
    EXPECT_EQ(main->picNavActiveArea()->property("tag").toString(), QStringLiteral("JUDGMENT"));

    // Away from the map, nothing comes back.
    QCursor::setPos(main->mapToGlobal(QPoint(main->width() - 5, main->height() - 5)));
    QApplication::processEvents();
    // With the cursor near the window's bottom-right corner, off the map, a second click leaves no
    // hover look.
    ASSERT_TRUE(clickRegion(QStringLiteral("JUDGMENT")));
    EXPECT_FALSE(hoverShown());
    QCursor::setPos(before);
}

TEST_F(MainWindowRoad, NoviceBarShowsFiveItemsTogetherAtTheRight)
{
    open();
    // Item 1's width stands for every item's width, and the bar's width is the right edge the
    // items pack against.
    const int w = main->PicButtonBarItem(1)->width();
    const int W = main->picMenuBar()->width();
    for (const bool advanced : {false, true}) {
        views->setAdvancedMode(advanced);
        QList<int> visible;
        for (int i = 0; i < 8; ++i)
            if (main->PicButtonBarItem(i)->isVisible())
                visible << main->PicButtonBarItem(i)->x();
        // Items sit one width apart and end at the bar's right edge. For example, with W 600 and w
        // 40, novice mode places five items at 400, 440, 480, 520 and 560, while advanced mode
        // starts all eight at 280.
        const QList<int> expected =
            advanced ? QList<int>{W - 8 * w, W - 7 * w, W - 6 * w, W - 5 * w, W - 4 * w, W - 3 * w, W - 2 * w, W - w}
                     : QList<int>{W - 5 * w, W - 4 * w, W - 3 * w, W - 2 * w, W - w};
        EXPECT_EQ(visible, expected) << advanced;
        // The arrow and the concept button go with novice mode, the company grid with advanced
        // mode.
        EXPECT_EQ(main->iButtonBarArrow()->isVisible(), !advanced);
        EXPECT_EQ(main->gridCompanies()->isVisible(), advanced);
        EXPECT_EQ(main->picConceptButton()->isVisible(), !advanced);
    }
}

TEST_F(MainWindowRoad, BarItemsActOnlyWhenEnabledAndHelpFollowsTheMode)
{
    open();
    // Item 4 is disabled before a company is loaded, so clicking it opens nothing.
    EXPECT_EQ(modalOpenedBy([this] { clickCentre(main->PicButtonBarItem(4)); }), QString()) << "Summary";
    int links = -1;
    // The second closure inspects the dialog while it is open. It is expected to list two general
    // sites by default.
    EXPECT_EQ(modalOpenedBy([this] { clickCentre(main->PicButtonBarItem(5)); },
                            [&](QWidget *w) { links = qobject_cast<frmWebLinks *>(w)->grid()->model()->rowCount(); }),
              QStringLiteral("frmWebLinks"));
    EXPECT_EQ(links, 2) << "the general sites that have a host by default";

    // Help topic by state: 5 in novice mode, 6000 in advanced mode, and 5100 once a company is
    // loaded in advanced mode.
    const struct {
        bool advanced;
        const char *company;
        int topic;
    } cases[] = {{false, "", 5}, {true, "", 6000}, {true, "normal", 5100}};
    for (const auto &c : cases) {
        views->setAdvancedMode(c.advanced);
        // An empty company string skips the load; the third pass loads one while advanced mode
        // stays on.
        if (*c.company)
            load(QLatin1String(c.company));
        clickCentre(main->PicButtonBarItem(7));
        EXPECT_EQ(helpTopicShown(), c.topic);
    }
    // The concept picture follows the view, and so does its help.
    views->RequestView(QStringLiteral("RISK"));
    EXPECT_EQ(main->conceptPictureName(false), QStringLiteral("Risk_off.jpg"));
    // Concepts is item 7 of the help menu; with RISK shown it opens topic 5700.
    main->menuItem(QStringLiteral("mnuhelp"), 7)->trigger();
    EXPECT_EQ(helpTopicShown(), 5700);
}

TEST_F(MainWindowRoad, MenusFollowTheModeAndTheCompany)
{
    open();
    // Captions, with their & mnemonics, and shortcuts at fixed indexes in each menu.
    const struct {
        const char *menu;
        int index;
        const char *caption;
        const char *shortcut;
    } items[] = {
        {"mnuFile", 0, "&Search", ""},
        {"mnuFile", 5, "Sa&ve", "Ctrl+S"},
        {"mnuFile", 10, "&Print", "Ctrl+P"},
        {"mnuFile", 15, "E&xit", "Ctrl+Q"},
        {"companyMenu", 0, "Update &Price", ""},
        {"companyMenu", 5, "&Update Company", ""},
        {"companyMenu", 10, "&Judgment...", "Ctrl+J"},
        {"companyMenu", 15, "&Reset Judgment", ""},
        {"companyMenu", 20, "&Summary", "F4"},
        {"OptionsMenu", 0, "&Maintenance", "Ctrl+M"},
        {"OptionsMenu", 5, "&Preferences", "Ctrl+O"},
        {"OptionsMenu", 10, "&Web", "Ctrl+W"},
        {"mnuhelp", 0, "&Quarrin Help", ""},
        {"mnuhelp", 5, "&Understand the risks...", ""},
        {"mnuhelp", 7, "&Concepts", ""},
        {"mnuhelp", 10, "&About", ""},
    };
    for (const auto &i : items) {
        QAction *a = main->menuItem(QLatin1String(i.menu), i.index);
        ASSERT_NE(a, nullptr) << i.caption;
        EXPECT_EQ(a->text(), QLatin1String(i.caption));
        // An empty string gives an empty QKeySequence, so an item listed without a shortcut must
        // have none.
        EXPECT_EQ(a->shortcut(), QKeySequence(QLatin1String(i.shortcut))) << i.caption;
    }
    auto visible = [this](const char *menu, int index) {
        return main->menuItem(QLatin1String(menu), index)->isVisible();
    };
    QMenu *company = main->menuBarMenu(QStringLiteral("mnuCompanyBar"));
    // The states are ordered so a company, once loaded, stays loaded for the last two passes, and
    // the last pass turns advanced mode off with a company present.
    const struct {
        bool advanced;
        bool loaded;
    } states[] = {{false, false}, {true, false}, {true, true}, {false, true}};
    for (const auto &s : states) {
        views->setAdvancedMode(s.advanced);
        // Loads only once.
        if (s.loaded && !main->hasCompany())
            load(QStringLiteral("normal"));
        SCOPED_TRACE(QStringLiteral("advanced %1 loaded %2").arg(s.advanced).arg(s.loaded).toStdString());
        // Save shows only with advanced mode and a company together. The company menu follows
        // loading, its first four items follow the mode, and Summary and Print always show.
        EXPECT_EQ(visible("mnuFile", 5), s.advanced && s.loaded);
        EXPECT_EQ(company->menuAction()->isVisible(), s.loaded);
        for (const int index : {0, 5, 10, 15})
            EXPECT_EQ(visible("companyMenu", index), s.advanced);
        EXPECT_TRUE(visible("companyMenu", 20));
        EXPECT_EQ(visible("OptionsMenu", 0), s.advanced);
        EXPECT_TRUE(visible("mnuFile", 10));
    }
}

TEST_F(MainWindowRoad, TheOpeningPictureFollowsTheDontShowBox)
{
    open();
    EXPECT_TRUE(main->ckDontShow()->isVisible());
    EXPECT_FALSE(main->ckDontShow()->isChecked());
    // Both sides go through a pixmap before being compared, so they are in the same image format.
    const QImage novice = Module1::loadResourcePicture(QStringLiteral("novice_opening_screen.jpg"));
    EXPECT_EQ(main->picOpen()->pixmap().toImage(), QPixmap::fromImage(novice).toImage());
    // Clicking the picture beside the box ticks it and writes False for ShowInstruction; clicking
    // the box itself writes True again.
    clickCentre(main->picDontShow());
    EXPECT_TRUE(main->ckDontShow()->isChecked());
    EXPECT_EQ(APIDeclares::readSetting("Startup", "ShowInstruction"), QStringLiteral("False"));
    main->ckDontShow()->click();
    EXPECT_EQ(APIDeclares::readSetting("Startup", "ShowInstruction"), QStringLiteral("True"));
    // Ticked once more, so the next open starts with the instruction turned off.
    main->ckDontShow()->click();

    // Reopened with the setting False, the box and its picture are hidden and the generic picture
    // shows instead.
    open();
    EXPECT_FALSE(main->ckDontShow()->isVisible());
    EXPECT_FALSE(main->picDontShow()->isVisible());
    const QImage generic = Module1::loadResourcePicture(QStringLiteral("openingscreen_generic_.jpg"));
    EXPECT_EQ(main->picOpen()->pixmap().toImage(), QPixmap::fromImage(generic).toImage());
}

TEST_F(MainWindowRoad, ResizingGrowsTheConceptTilesAndKeepsThem)
{
    open();
    // Growing the window adds tiles until they cover the panel's height. Shrinking back to the
    // minimum keeps the grown count.
    const int first = main->picConcepts()->tileCount();
    main->resize(main->width() + 100, main->height() + 300);
    const int grown = main->picConcepts()->tileCount();
    EXPECT_GT(grown, first);
    EXPECT_GE(grown * main->picConcepts()->tile().height() - 1, main->picConcepts()->height());
    main->resize(main->minimumSize());
    EXPECT_EQ(main->picConcepts()->tileCount(), grown);
    // The panes follow the window; the opening picture stays centred right of the map.
    const QRect page = pane->widget()->geometry();
    // right() and bottom() are one less than the width and height, so the page reaches the central
    // widget's edges.
    EXPECT_EQ(page.right(), main->centralWidget()->width() - 1);
    EXPECT_EQ(page.bottom(), main->centralWidget()->height() - 1);
    EXPECT_EQ(main->picOpen()->geometry().center().x(), page.center().x());
}

// A record whose name carries a right-to-left override (or another
// direction control), retrieved from a record file as the user types its
// ticker: the name stays the name, and the sentences and figures of the
// pages around it read as they are written.
TEST_F(MainWindowRoad, DirectionControlsInARecordLeaveThePagesSentencesAsTheyRead)
{
    // Local record files are used and the wizard is skipped, so typing a ticker loads from the
    // file written below.
    APIDeclares::writeSetting("Data", "UseLocal", "TRUE");
    APIDeclares::writeSetting("Startup", "ShowWiz", "False");
    const QString name = QStringLiteral("Brightwell Instruments");
    // The four direction controls, each tried in turn on a fresh record.
    const QString controls[] = {QStringLiteral("\u202E"), QStringLiteral("\u202B"), QStringLiteral("\u2067"),
                                QStringLiteral("\u200F")};
    for (const QString &control : controls) {
        // The trace shows the failing control's code point.
        SCOPED_TRACE(static_cast<int>(control.at(0).unicode()));
        // The control goes at the end, at the start and in the middle of three fields, so removal
        // is checked in each place.
        ASSERT_TRUE(CvlBuilder::sample(QStringLiteral("BRLW"))
                        .set(235, name + control)
                        .set(237, control + QStringLiteral("NASDAQ"))
                        .set(243, QStringLiteral("Scientific") + control + QStringLiteral(" Instruments"))
                        .writeTo(path(QStringLiteral("xml/B/BRLW.xml"))));
        open();
        main->txtTicker()->setFocus();
        // Typed key by key and then confirmed with Enter, the way a user retrieves a record.
        typeKeys(main->txtTicker(), QStringLiteral("BRLW"));
        pressEnter(main->txtTicker());
        ASSERT_TRUE(main->hasCompany());
        clsCompany *company = main->loadedCompany();
        // Each field is expected back without its control.
        EXPECT_EQ(company->name(), name);
        EXPECT_EQ(company->Exchange, QStringLiteral("NASDAQ"));
        EXPECT_EQ(company->Industry, QStringLiteral("Scientific Instruments"));
        // The record file carries no price; the user's comes from the price dialog.
        company->setCurrentPrice(Variant(10.0));
        // The page's visible text is expected to hold the name followed directly by the sentence.
        EXPECT_TRUE(visibleText(pane->page).contains(name + QStringLiteral(" might be a buy at $10.00.")));

        // Loading SUMMARY writes summary.html beside temp.html. Both files are checked for the
        // name and for the absence of the control.
        clsParcePage().loadPage(QStringLiteral("SUMMARY"));
        for (const char *page : {"temp.html", "summary.html"}) {
            QFile file(path(QStringLiteral("companyviews/") + QLatin1String(page)));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page;
            const QString text = QString::fromUtf8(file.readAll());
            EXPECT_TRUE(text.contains(name)) << page;
            EXPECT_FALSE(text.contains(control)) << page;
        }
        // Closed on each pass, so the next open starts a fresh window.
        close();
    }
}

// A library saved before records lost their direction controls keeps them in
// the company's texts: the company opened from it reads as one retrieved now.
TEST_F(MainWindowRoad, DirectionControlsStoredInTheLibraryLeaveThePagesSentencesAsTheyRead)
{
    APIDeclares::writeSetting("Data", "UseLocal", "TRUE");
    APIDeclares::writeSetting("Startup", "ShowWiz", "False");
    const QString name = QStringLiteral("Brightwell Instruments");
    ASSERT_TRUE(
        CvlBuilder::sample(QStringLiteral("BRLW")).set(235, name).writeTo(path(QStringLiteral("xml/B/BRLW.xml"))));
    open();
    main->txtTicker()->setFocus();
    typeKeys(main->txtTicker(), QStringLiteral("BRLW"));
    pressEnter(main->txtTicker());
    ASSERT_TRUE(main->hasCompany());
    main->loadedCompany()->setCurrentPrice(Variant(10.0));
    // Saved so the company has a library row to alter.
    ASSERT_TRUE(main->loadedCompany()->Save());
    const QString exchange = main->loadedCompany()->Exchange;
    const QString industry = main->loadedCompany()->Industry;
    close();

    // The controls are written straight into the library's row, so this open sees them without the
    // retrieval path being involved.
    QSqlQuery q(library->theDatabase());
    ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE company SET name = ?, Exchange = ?, Industry = ? WHERE Ticker = ?")));
    // Bound in the order of the UPDATE's placeholders: name, exchange and industry, then the
    // ticker.
    for (const QString &text :
         {name + QStringLiteral("\u202E"), QStringLiteral("\u2067") + exchange, industry + QStringLiteral("\u200F")})
        q.addBindValue(text);
    q.addBindValue(QStringLiteral("BRLW"));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT CompanyID FROM company WHERE Ticker = 'BRLW'")) && q.next());
    const qint64 id = q.value(0).toLongLong();
    // finish() releases the query's result before the window reopens on the library.
    q.finish();

    open();
    // Loaded by id from the library, not retrieved by ticker, so the controls can only come from
    // the stored row.
    companies->loadCompanyFromDBById(id);
    ASSERT_TRUE(main->hasCompany());
    clsCompany *company = main->loadedCompany();
    EXPECT_EQ(company->name(), name);
    EXPECT_EQ(company->Exchange, exchange);
    EXPECT_EQ(company->Industry, industry);
    EXPECT_TRUE(visibleText(pane->page).contains(name + QStringLiteral(" might be a buy at $10.00.")));
}

} // namespace

namespace
{

// Where the keyboard stands: a region of the map by its tag, another control
// by its name.
QString keyboardPlace(frmQuarrin *main)
{
    // A focus stop that belongs to a map region reports its region's tag. Any other widget reports
    // its objectName, which is empty for an unnamed widget.
    QWidget *at = QApplication::focusWidget();
    if (!at)
        return QStringLiteral("nowhere");
    for (int i = 0; i < main->picControlArea()->regions.size(); ++i)
        if (main->picControlArea()->focusStop(i) == at)
            return main->lblNavRegion(i).tag;
    return at->objectName();
}

} // namespace

TEST_F(MainWindowRoad, TabWalksTheMapAsItReadsThenTheListTheBarAndThePageBox)
{
    // Bar item names in bar order; which of them appear depends on the case.
    const QStringList bar{"PicButtonBarItem0", "PicButtonBarItem4", "PicButtonBarItem5", "PicButtonBarItem6",
                          "PicButtonBarItem7"};
    const QStringList pages{"MAIN",   "QUALITY", "BUY_PRICE",  "GROWTH",   "EFFICIENCY",
                            "REWARD", "RISK",    "FORM_FRONT", "FORM_BACK"};
    // Expected focus order. Once a company is loaded, the map's regions come in reading order,
    // then the list, the bar and the page box. Before a company, only Find, UNDERSTAND and, with a
    // ticker, Retrieve take focus, and the bar starts at item 5.
    const struct {
        const char *what;
        bool advanced;
        const char *ticker;
        bool company;
        QStringList places;
    } cases[] = {
        {"before a company", false, "", false,
         QStringList{"txtTicker", "Find", "txtCompanyName", "UNDERSTAND", "picConceptButton"} + bar.mid(2) +
             QStringList{"ckDontShow", "picDontShow"}},
        {"a ticker typed", false, "brlw", false,
         QStringList{"txtTicker", "Retrieve", "Find", "txtCompanyName", "UNDERSTAND", "picConceptButton"} + bar.mid(2) +
             QStringList{"ckDontShow", "picDontShow"}},
        {"a company", false, "", true,
         QStringList{"txtTicker", "Find", "txtCompanyName"} + pages + QStringList{"UNDERSTAND", "picConceptButton"} +
             bar},
        {"advanced", true, "", true,
         QStringList{"txtTicker", "Find", "txtCompanyName"} + pages +
             QStringList{"MAINTENANCE", "JUDGMENT", "UNDERSTAND", "gridCompanies", "PicButtonBarItem0",
                         "PicButtonBarItem1", "PicButtonBarItem2", "PicButtonBarItem3"} +
             bar.mid(1)},
    };
    for (const auto &c : cases) {
        views->setAdvancedMode(c.advanced);
        open();
        // Focus moves only inside the active window, so the window is made active before focus is
        // set.
        QApplication::setActiveWindow(main);
        if (c.company)
            load(QStringLiteral("normal"));
        main->txtTicker()->setText(QLatin1String(c.ticker));
        main->txtTicker()->setFocus(Qt::OtherFocusReason);
        QStringList places;
        // Tab is pressed until focus returns to the ticker box, capped at 40 stops in case it
        // never does.
        do {
            places << keyboardPlace(main);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } while (keyboardPlace(main) != QLatin1String("txtTicker") && places.size() < 40);
        EXPECT_EQ(places, c.places) << c.what;
    }
}

TEST_F(MainWindowRoad, EnterOrSpaceOnARegionRunsItsCommandAndNothingElse)
{
    int judgmentTab = -1, maintenance = 0;
    clsViewMgr::setJudgmentWindow([&](clsQNSW &, int16_t tab) { judgmentTab = tab; });
    clsViewMgr::setMaintenanceWindow([&] { ++maintenance; });
    views->setAdvancedMode(true);
    open();
    QApplication::setActiveWindow(main);
    load(QStringLiteral("normal"));
    // A ticker waits in its box: the keys on a region are the region's.
    main->txtTicker()->setText(QStringLiteral("brlw"));
    // Activates the window, puts focus on the region's stop as Tab would, checks it took focus,
    // and returns the name of any dialog the key opened.
    const auto pressOn = [this](const char *tag, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget *stop = main->picControlArea()->focusStop(main->findRegionLabel(QLatin1String(tag)));
        QApplication::setActiveWindow(main);
        stop->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(stop->hasFocus()) << tag;
        return modalOpenedBy([&] { QTest::keyClick(stop, key, modifiers); });
    };

    EXPECT_EQ(pressOn("QUALITY", Qt::Key_Return), QString());
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("QUALITY"));
    // The view shown has nothing to open.
    const int navigations = pane->navigated.size();
    // Space on the view already shown adds no navigation.
    EXPECT_EQ(pressOn("QUALITY", Qt::Key_Space), QString());
    EXPECT_EQ(pane->navigated.size(), navigations);
    EXPECT_EQ(pressOn("RISK", Qt::Key_Space), QString());
    EXPECT_EQ(main->myView()->viewKey(), QStringLiteral("RISK"));
    // Enter on the keypad counts the same as Return.
    EXPECT_EQ(pressOn("UNDERSTAND", Qt::Key_Enter, Qt::KeypadModifier), QStringLiteral("frmDisclaimer"));
    // FORM_BACK opens frmView.
    EXPECT_EQ(pressOn("FORM_BACK", Qt::Key_Return), QStringLiteral("frmView"));
    pressOn("MAINTENANCE", Qt::Key_Space);
    EXPECT_EQ(maintenance, 1);
    pressOn("JUDGMENT", Qt::Key_Return);
    EXPECT_EQ(judgmentTab, 0);
    // No retrieval was started, and the ticker waits still.
    EXPECT_TRUE(notes.shown.isEmpty());
    EXPECT_EQ(main->txtTicker()->text(), QStringLiteral("brlw"));
}

TEST_F(MainWindowRoad, TheKeyboardsMarkOnARegionIsAFrameTheMousesIsThePicture)
{
    open();
    QApplication::setActiveWindow(main);
    load(QStringLiteral("normal"));
    const int quality = main->findRegionLabel(QStringLiteral("QUALITY"));
    const QRect r = main->lblNavRegion(quality).pixels();
    // Grabs only the region's rectangle of the map.
    const auto look = [this, &r] { return main->picControlArea()->grab(r).toImage(); };
    // The region's picture inside its edge, and its edge.
    const auto inside = [](const QImage &i) { return i.copy(i.rect().adjusted(3, 3, -3, -3)); };
    // The edge sample is the pixel row one in from the top, leaving out the corner pixels.
    const auto edge = [](const QImage &i) { return i.copy(1, 1, i.width() - 2, 1); };
    const QImage plain = look();

    main->picControlArea()->focusStop(quality)->setFocus(Qt::TabFocusReason);
    const QImage focused = look();
    // Keyboard focus changes only the edge and leaves the region's picture alone.
    EXPECT_EQ(inside(focused), inside(plain));
    EXPECT_NE(edge(focused), edge(plain));

    // Focus is moved away before hovering, so the mouse's look is seen on its own.
    main->txtTicker()->setFocus(Qt::TabFocusReason);
    hover(QStringLiteral("QUALITY"));
    const QImage hovered = look();
    EXPECT_NE(inside(hovered), inside(plain));
    EXPECT_NE(edge(hovered), edge(focused));

    // Both: the mouse's picture in the keyboard's frame.
    main->picControlArea()->focusStop(quality)->setFocus(Qt::TabFocusReason);
    const QImage both = look();
    // With both, the inside matches the hover picture and the edge matches the focus frame.
    EXPECT_EQ(inside(both), inside(hovered));
    EXPECT_EQ(edge(both), edge(focused));
}
