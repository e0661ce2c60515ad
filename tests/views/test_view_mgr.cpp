/*
 * Tests clsViewMgr: the user mode setting, looking up the nine clsView pages by key, building
 * their HTML files, routing clicks on page elements, following company loads and opening the
 * judgment and maintenance windows. Each test builds its own manager on top of PageFixture, which
 * SetUp points at the "normal" study company. Tests that need another company or price call
 * useCompany again before rendering. Most checks collect emitted signals into lists through
 * lambdas and compare the whole list, so the order of emissions matters as much as their content.
 */
#include "APIDeclares.h"
#include "AppPaths.h"
#include "FakeHtmlPane.h"
#include "HelpWindow.h"
#include "PageFixture.h"
#include "StudyFixture.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsQNSW.h"
#include "clsView.h"
#include "clsViewMgr.h"
#include "frmPrice.h"

#include "modHelp.h"
#include <QLineEdit>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <memory>

namespace
{

// The nine keys that have a clsView, in upper case. The loops below rely on SUMMARY being the one
// view exempt from the too-young page, and on WIZRESULT and TOOYOUNGORSMALL being absent from this
// list.
const char *const kViewKeys[] = {"RISK", "REWARD",  "GROWTH", "EFFICIENCY", "BUY_PRICE",
                                 "MOOD", "QUALITY", "MAIN",   "SUMMARY"};

// A fake pane, owned by its widget as panes are, the widget by the test.
struct OwnedPane {
    // Declared before widget because members initialize in declaration order and widget's
    // initializer reads pane; tests keep only this raw pointer and never delete it themselves.
    FakeHtmlPane *pane = new FakeHtmlPane;
    std::unique_ptr<QWidget> widget{pane->widget()};
};

class ViewMgrTest : public PageFixture
{
  protected:
    // Every test starts on the normal study company; a test that needs the young one or a changed
    // price switches with useCompany before building any page.
    void SetUp() override
    {
        PageFixture::SetUp();
        useCompany(QStringLiteral("normal"));
    }
    void TearDown() override
    {
        // Click tests may leave a help window open; deleting it here means HelpWindow::current is
        // null when the next test starts.
        delete HelpWindow::current();
        // The judgment and maintenance hooks are static, so they are reset with empty functions;
        // otherwise a lambda capturing a test's local log by reference would outlive that test.
        clsViewMgr::setJudgmentWindow({});
        clsViewMgr::setMaintenanceWindow({});
        PageFixture::TearDown();
    }
    // Reads through the same settings API the manager writes with, so tests see exactly what it
    // stored.
    QString setting(const char *section, const char *key) const
    {
        return APIDeclares::readSetting(QLatin1String(section), QLatin1String(key));
    }
    // Path of a file in the installed companyviews folder, where both rendered and hand-made pages
    // live.
    QString companyViews(const QString &name) const { return AppPaths::file(QStringLiteral("companyviews/") + name); }
};

TEST_F(ViewMgrTest, ModeComesFromTheSettingsAndEveryWriteIsAnnounced)
{
    // stored is the UserMode value written before construction (null means no key), advanced is
    // the mode the manager should report, and written is the value it must leave in the settings.
    struct Case {
        const char *stored;
        bool advanced;
        const char *written;
    };
    // Only the exact upper-case ADVANCED turns advanced mode on; lower-case advanced and a missing
    // key both give NOVICE, and the constructor writes that value back.
    for (const Case &c : {Case{nullptr, false, "NOVICE"}, Case{"ADVANCED", true, "ADVANCED"},
                          Case{"advanced", false, "NOVICE"}, Case{"NOVICE", false, "NOVICE"}}) {
        // Removing qn.ini before each case makes the null case really start with no UserMode key.
        QFile::remove(path(QStringLiteral("qn.ini")));
        if (c.stored)
            APIDeclares::writeSetting(QStringLiteral("Setup"), QStringLiteral("UserMode"), QLatin1String(c.stored));
        clsViewMgr views(nullptr);
        EXPECT_EQ(views.AdvancedMode(), c.advanced) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(setting("Setup", "UserMode"), QLatin1String(c.written));
    }

    clsViewMgr views(nullptr);
    views.bind();
    QList<bool> announced;
    // UserModeChange fires on every set, even one that does not change the value, so two writes of
    // true give two announcements.
    QObject::connect(&views, &clsViewMgr::UserModeChange, [&](bool on) { announced << on; });
    views.setAdvancedMode(true);
    views.setAdvancedMode(true);
    views.setAdvancedMode(false);
    EXPECT_EQ(announced, (QList<bool>{true, true, false}));

    // The worksheet writes the manager's mode into the pages, whatever the file says.
    views.setAdvancedMode(true);
    // The worksheet takes the mode from the bound manager rather than the file, so the NOVICE
    // written here does not turn clsQNSW's advanced mode off.
    APIDeclares::writeSetting(QStringLiteral("Setup"), QStringLiteral("UserMode"), QStringLiteral("NOVICE"));
    EXPECT_TRUE(clsQNSW::advancedMode());
}

TEST_F(ViewMgrTest, ViewsAreFoundAndRequestedByKeyInAnyCase)
{
    clsViewMgr views(nullptr);
    for (const char *key : kViewKeys) {
        // Keys go in lower case to show the lookup ignores case, while viewKey still reports the
        // upper-case form.
        clsView *view = views.getViewFromKey(QLatin1String(key).toString().toLower());
        ASSERT_NE(view, nullptr) << key;
        EXPECT_EQ(view->viewKey(), QLatin1String(key));
    }
    // An empty key and the two page keys that have no clsView object all give null.
    for (const char *key : {"", "WIZRESULT", "TOOYOUNGORSMALL"})
        EXPECT_EQ(views.getViewFromKey(QLatin1String(key)), nullptr) << key;
    QStringList shown;
    QObject::connect(&views, &clsViewMgr::Viewchanged, [&](clsView *v) { shown << v->viewKey(); });
    // RequestView emits Viewchanged only for keys that resolve to a view; the three unknown keys
    // are skipped without a signal, leaving QUALITY and SUMMARY in call order.
    for (const char *key : {"quality", "", "WIZRESULT", "TOOYOUNGORSMALL", "Summary"})
        views.RequestView(QLatin1String(key));
    EXPECT_EQ(shown, (QStringList{"QUALITY", "SUMMARY"}));
}

TEST_F(ViewMgrTest, LoadedCompanyIsKnownBeforeTheWindowsHearOfIt)
{
    clsCompanies companies;
    clsViewMgr views(&companies);
    // bind runs before the window's connect below, so the manager's handler is connected first and
    // has already updated its state when later companyLoaded handlers run.
    views.bind();
    EXPECT_FALSE(views.isCompanyLoaded());
    EXPECT_EQ(views.currentCompanyTicker(), QString());
    QList<bool> seenByWindow;
    QObject::connect(&companies, &clsCompanies::companyLoaded,
                     [&](clsCompany *) { seenByWindow << views.isCompanyLoaded() << views.TooYoungOrSmall(); });
    // The young study has ticker TINY and is flagged too young or small; loading the normal study
    // afterwards clears the flag, so the flag follows each load.
    companies.loadCompany(loadStudyFixture(studyCaseFolder("young")), QStringLiteral("NoWizard"));
    EXPECT_EQ(seenByWindow, (QList<bool>{true, true}));
    EXPECT_EQ(views.currentCompanyTicker(), QStringLiteral("TINY"));
    companies.loadCompany(loadStudyFixture(studyCaseFolder("normal")), QStringLiteral("NoWizard"));
    EXPECT_EQ(views.currentCompanyTicker(), QStringLiteral("NRML"));
    EXPECT_FALSE(views.TooYoungOrSmall());
}

TEST_F(ViewMgrTest, TooYoungCompanyGetsItsPageEverywhereButTheSummaryAndTheWizard)
{
    useCompany(QStringLiteral("young"));
    // The reference too-young page is rendered directly, so each built view can be compared to it
    // as text.
    const QString tooYoung = render(QStringLiteral("TOOYOUNGORSMALL"));
    ASSERT_TRUE(tooYoung.contains(QLatin1String("too small")));
    clsViewMgr views(nullptr);
    // Setting the flag by hand avoids a company load; the young company chosen above still
    // supplies the data.
    views.setTooYoungOrSmall(true);
    for (const char *key : kViewKeys) {
        views.buildPage(QLatin1String(key));
        // SUMMARY writes summary.html rather than temp.html, so temp.html is not compared after
        // it; the summary keeps its real content even for a too-young company.
        if (QLatin1String(key) != QLatin1String("SUMMARY")) {
            EXPECT_EQ(pageFile(QStringLiteral("temp.html")), tooYoung) << key;
        }
    }
    EXPECT_TRUE(visibleText(pageFile(QStringLiteral("summary.html"))).contains(QLatin1String("Reasons to Buy")));
    // WIZRESULT also builds into temp.html but is exempt from the too-young page.
    views.buildPage(QStringLiteral("WIZRESULT"));
    EXPECT_NE(pageFile(QStringLiteral("temp.html")), tooYoung);

    views.setTooYoungOrSmall(false);
    // With the flag cleared, MAIN renders its normal content again.
    views.buildPage(QStringLiteral("MAIN"));
    EXPECT_TRUE(visibleText(pageFile(QStringLiteral("temp.html"))).contains(QLatin1String("Quality")));
    EXPECT_NE(pageFile(QStringLiteral("temp.html")), tooYoung);
}

TEST_F(ViewMgrTest, PageFileIsRenderedOnEveryReadUnlessHandMadePagesAreTried)
{
    clsViewMgr views(nullptr);
    clsView *main = views.getViewFromKey(QStringLiteral("MAIN"));
    // HTMLFilename renders the page each time it is called: after the price changes to 50.00, the
    // same call rewrites temp.html with the new price, with no buildPage in between.
    EXPECT_EQ(main->HTMLFilename(), QStringLiteral("temp.html"));
    EXPECT_TRUE(visibleText(pageFile(QStringLiteral("temp.html"))).contains(QLatin1String("$48.35")));
    useCompany(QStringLiteral("normal"), {{"currentPrice", "50.00"}});
    EXPECT_EQ(main->HTMLFilename(), QStringLiteral("temp.html"));
    EXPECT_TRUE(visibleText(pageFile(QStringLiteral("temp.html"))).contains(QLatin1String("$50.00")));
    EXPECT_EQ(views.getViewFromKey(QStringLiteral("SUMMARY"))->HTMLFilename(), QStringLiteral("summary.html"));

    // The rendered files are removed first; with the TESTING HTML setting true, HTMLFilename
    // returns each view's hand-made file name and, as the existence checks show, renders nothing.
    QFile::remove(companyViews(QStringLiteral("temp.html")));
    QFile::remove(companyViews(QStringLiteral("summary.html")));
    APIDeclares::writeSetting(QStringLiteral("TESTING"), QStringLiteral("HTML"), QStringLiteral("true"));
    const std::pair<const char *, const char *> handMade[] = {
        {"MAIN", "Quarrin.html"},        {"QUALITY", "Q_Index.html"},
        {"GROWTH", "Growth.html"},       {"EFFICIENCY", "Efficiency.html"},
        {"BUY_PRICE", "Buy_Price.html"}, {"REWARD", "Tot_Return.html"},
        {"RISK", "Risk.html"},           {"MOOD", "Mood.html"},
        {"SUMMARY", "Summary.html"}};
    for (const auto &[key, page] : handMade)
        EXPECT_EQ(views.getViewFromKey(QLatin1String(key))->HTMLFilename(), QLatin1String(page));
    EXPECT_FALSE(QFile::exists(companyViews(QStringLiteral("temp.html"))));
    EXPECT_FALSE(QFile::exists(companyViews(QStringLiteral("summary.html"))));
}

// What a click on each id of a page that has them all does, per view.
TEST_F(ViewMgrTest, ClicksFollowEachViewsTable)
{
    // One page carrying every id any view reacts to, so the same document can be handed to each
    // view in turn and every click's effect compared with that view's row.
    const QString allIds = QStringLiteral(
        "<table><tr><td id=\"cprice\">$1</td></tr></table><div id=\"nav1\">a</div><div id=\"nav2\">b</div>"
        "<img id=\"back\" src=\"x.jpg\"><img id=\"qnsw\" src=\"x.jpg\"><img id=\"qnsw1\" src=\"x.jpg\">"
        "<img id=\"qnsw2\" src=\"x.jpg\"><img id=\"close\" src=\"x.jpg\"><img id=\"summaryhelp\" src=\"x.jpg\">"
        "<a id=\"7508\" href=\"#7508\">ratio</a>");
    QFile page(path(QStringLiteral("all.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(allIds.toUtf8());
    page.close();

    // Expected effects in click order, as id:effect; an id missing from a row does nothing in that
    // view. Every view opens the CURRENTPRICE form from cprice, navigation ids raise Viewchanged,
    // and only RISK opens help for 7508.
    const std::pair<const char *, const char *> expected[] = {
        {"MAIN", "cprice:form CURRENTPRICE nav1:view QUALITY nav2:view BUY_PRICE"},
        {"QUALITY", "cprice:form CURRENTPRICE nav1:view GROWTH nav2:view EFFICIENCY back:view MAIN"},
        {"BUY_PRICE", "cprice:form CURRENTPRICE nav1:view REWARD nav2:view RISK back:view MAIN"},
        {"MOOD", "cprice:form CURRENTPRICE back:view MAIN qnsw:form MOOD"},
        {"GROWTH", "cprice:form CURRENTPRICE back:view QUALITY qnsw:form GROWTH qnsw1:form GROWTH qnsw2:form GROWTH"},
        {"EFFICIENCY", "cprice:form CURRENTPRICE back:view QUALITY qnsw:form EFFICIENCY"},
        {"REWARD", "cprice:form CURRENTPRICE back:view BUY_PRICE qnsw:form REWARD"},
        {"RISK", "cprice:form CURRENTPRICE back:view BUY_PRICE qnsw:form RISK 7508:help 7508"},
        {"SUMMARY", "cprice:form CURRENTPRICE close:close summaryhelp:help"},
    };
    clsViewMgr views(nullptr);
    OwnedPane owned;
    FakeHtmlPane &pane = *owned.pane;
    QStringList effects;
    QObject::connect(&views, &clsViewMgr::Viewchanged, [&](clsView *v) { effects << "view " + v->viewKey(); });
    for (const auto &[key, wanted] : expected) {
        clsView *view = views.getViewFromKey(QLatin1String(key));
        // These connections are removed at the end of each pass, so each view's signals land in
        // effects only while that view is tested.
        QObject::connect(view, &clsView::ShowForm, [&](const QString &form) { effects << "form " + form; });
        QObject::connect(view, &clsView::closeSummary, [&] { effects << QStringLiteral("close"); });
        QObject::connect(view, &clsView::summaryHelp, [&] { effects << QStringLiteral("help"); });
        // The pane is reloaded before each view attaches, so every view binds fresh elements of
        // the same page.
        pane.navigate(path(QStringLiteral("all.html")));
        view->setHTMLDocument(&pane);
        QStringList got;
        for (const char *id :
             {"CPRICE", "nav1", "nav2", "back", "qnsw", "qnsw1", "qnsw2", "close", "summaryhelp", "7508"}) {
            // Effects and any help window are cleared before each click, so each entry records
            // that click alone.
            effects.clear();
            delete HelpWindow::current();
            pane.click(QLatin1String(id));
            // A help window whose source is topic page 7508 is recorded as help 7508, any other by
            // its source; summaryhelp opens no window here, its single help entry comes from the
            // summaryHelp signal.
            if (HelpWindow::current())
                effects << QStringLiteral("help %1").arg(HelpWindow::current()->source() == modHelp::topicPage(7508)
                                                             ? QStringLiteral("7508")
                                                             : HelpWindow::current()->source().toString());
            // Ids without any effect are left out, which is why each expected row lists only the
            // ids that view reacts to.
            if (!effects.isEmpty())
                got << QString::fromLatin1(id).toLower() + QLatin1Char(':') + effects.join(QLatin1Char(','));
        }
        EXPECT_EQ(got.join(QLatin1Char(' ')), QLatin1String(wanted)) << key;
        // Disconnecting every connection on the view stops earlier lambdas from recording during
        // later passes.
        QObject::disconnect(view, nullptr, nullptr, nullptr);
    }
}

// A window's part: every requested view is rendered, shown and bound.
TEST_F(ViewMgrTest, PagesAreWalkedByTheirOwnElements)
{
    clsViewMgr views(nullptr);
    OwnedPane owned;
    FakeHtmlPane &pane = *owned.pane;
    // Holds the view last announced by Viewchanged, which the pane handlers bind to whatever
    // document the pane finishes loading.
    QPointer<clsView> shown;
    QStringList log;
    for (const char *key : kViewKeys)
        QObject::connect(views.getViewFromKey(QLatin1String(key)), &clsView::ShowForm,
                         [&](const QString &form) { log << "form " + form; });
    // Plays the window's part: records the key and navigates the pane to the view's HTML file,
    // which HTMLFilename renders first.
    QObject::connect(&views, &clsViewMgr::Viewchanged, [&](clsView *view) {
        shown = view;
        log << view->viewKey();
        pane.navigate(AppPaths::file(QStringLiteral("companyviews/")) + view->HTMLFilename());
    });
    // Binding on documentComplete is what lets the next click reach the new page's elements;
    // downloadComplete rebinds only a view already bound to this pane.
    QObject::connect(&pane, &HtmlPane::documentComplete, [&] { shown->setHTMLDocument(&pane); });
    QObject::connect(&pane, &HtmlPane::downloadComplete, [&] {
        if (shown && shown->HTMLDocument() == &pane)
            shown->setHTMLDocument(&pane);
    });

    views.RequestView(QStringLiteral("main"));
    // Trace: NAV1 goes to QUALITY, nav2 to EFFICIENCY, back to QUALITY, nav1 to GROWTH, qnsw opens
    // GROWTH's form without changing view, back twice reaches MAIN, then BUY_PRICE, REWARD,
    // BUY_PRICE, RISK, the price form, BUY_PRICE, MAIN; the last back logs nothing because MAIN
    // has no back element.
    for (const char *id : {"NAV1", "nav2", "back", "nav1", "qnsw", "back", "back", "nav2", "nav1", "back", "nav2",
                           "cprice", "back", "back", "back"})
        pane.click(QLatin1String(id));
    EXPECT_EQ(log, (QStringList{"MAIN", "QUALITY", "EFFICIENCY", "QUALITY", "GROWTH", "form GROWTH", "QUALITY", "MAIN",
                                "BUY_PRICE", "REWARD", "BUY_PRICE", "RISK", "form CURRENTPRICE", "BUY_PRICE", "MAIN"}));

    // A recalculation rebuilds the shown page and refreshes it: its elements still lead on.
    log.clear();
    // After the price change, MAIN is rebuilt and the pane refreshed from the same file; nav1
    // still navigates, so the view is bound to the reloaded elements.
    useCompany(QStringLiteral("normal"), {{"currentPrice", "50.00"}});
    views.buildPage(QStringLiteral("MAIN"));
    pane.refresh();
    EXPECT_TRUE(visibleText(pane.page).contains(QLatin1String("$50.00")));
    pane.click(QStringLiteral("nav1"));
    EXPECT_EQ(log, QStringList{"QUALITY"});
}

TEST_F(ViewMgrTest, DoorsOpenTheirWindowsOnceInstalled)
{
    clsCompanies companies;
    clsViewMgr views(&companies);
    views.bind();
    auto company = loadStudyFixture(studyCaseFolder("normal"));
    clsQNSW sheet;
    sheet.setCompany(company.get());

    QStringList log;
    {
        // Before the judgment screen is installed its door says so.
        RecordingNotifier notes;
        // Before a judgment hook is installed, showJudgment only posts this notice;
        // showMaintenance without a hook leaves no trace in the log.
        views.showJudgment(sheet, 1);
        ASSERT_EQ(notes.shown.size(), 1);
        EXPECT_EQ(notes.shown[0].text, QStringLiteral("The judgment screen is not available yet."));
    }
    views.showMaintenance();
    EXPECT_TRUE(log.isEmpty());

    // The judgment line records the worksheet company's ticker, showing the sheet passed in is the
    // one the hook receives.
    clsViewMgr::setJudgmentWindow([&](clsQNSW &worksheet, int16_t tab) {
        log << QStringLiteral("judgment %1 %2").arg(worksheet.company()->Ticker()).arg(tab);
    });
    clsViewMgr::setMaintenanceWindow([&] { log << QStringLiteral("maintenance"); });
    // dbChanged is logged after maintenance, so the companies object announces a database change
    // once the maintenance hook has run.
    QObject::connect(&companies, &clsCompanies::dbChanged, [&] { log << QStringLiteral("dbChanged"); });
    views.showJudgment(sheet, 4);
    // The worksheet's regions open the judgment screen at their pages through the manager.
    sheet.activateRegion(1);
    sheet.activateRegion(5);
    views.showMaintenance();
    EXPECT_EQ(log, (QStringList{"judgment NRML 4", "judgment NRML 0", "judgment NRML 2", "maintenance", "dbChanged"}));

    // The price region opens the price dialog on the worksheet's company.
    QString opened;
    // The price dialog is modal, so answerNextModal reads its price field and closes it; 48.35 is
    // the normal study's current price, as the page tests show.
    answerNextModal([&](QWidget *w) {
        if (auto *price = qobject_cast<frmPrice *>(w))
            opened = price->txtPrice()->text();
        w->close();
    });
    sheet.activateRegion(2);
    EXPECT_EQ(opened, QStringLiteral("48.35"));
}

TEST_F(ViewMgrTest, EveryPictureThePagesNameIsInstalledUnderThatName)
{
    // A damaged picture is put right when the manager is bound.
    const QString images = AppPaths::file(QStringLiteral("companyviews/images/"));
    // Writing text into bg.jpg makes it unreadable as an image; bind must replace it, which the
    // null check on the reloaded picture confirms.
    QFile damaged(images + QStringLiteral("bg.jpg"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    damaged.close();
    clsViewMgr views(nullptr);
    views.bind();

    // Captures the file name after images/ for each jpg, gif or bmp any template names, so the
    // check covers every picture the pages use rather than a fixed list.
    const QRegularExpression named(QStringLiteral(R"(images/([A-Za-z0-9_\-]+\.(?:jpg|gif|bmp)))"));
    QSet<QString> names;
    QDirIterator templates(QStringLiteral(":/templates"), QDir::Files);
    while (templates.hasNext()) {
        QFile t(templates.next());
        ASSERT_TRUE(t.open(QIODevice::ReadOnly));
        for (const auto &m : named.globalMatch(QString::fromUtf8(t.readAll())))
            names << m.captured(1);
    }
    // A known name guards against the pattern or the template resource matching nothing, which
    // would make the loop below pass vacuously.
    ASSERT_TRUE(names.contains(QStringLiteral("Screen3graph2.jpg")));
    const QStringList installed = QDir(images).entryList(QDir::Files);
    // contains compares names case-sensitively here, so a file installed under a differently cased
    // name fails.
    for (const QString &name : std::as_const(names))
        EXPECT_TRUE(installed.contains(name)) << name.toStdString();
    QImage background(images + QStringLiteral("bg.jpg"));
    EXPECT_FALSE(background.isNull());
}

} // namespace
