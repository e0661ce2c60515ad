/*
 * Tests frmWebLinks, the dialog listing web links for a company, and the view manager's way of
 * opening it. WebLinksTest binds a clsViewMgr in SetUp and writes a WebSites settings section; the
 * dialog reads those hosts when built, so setHosts must run before a dialog is constructed. Each
 * grid row carries its link number in the hidden column 0 under UserRole, a picture widget in
 * column 1 and the caption in column 2. UrlRecorder captures the addresses handed to the browser
 * and RecordingNotifier the notices shown, so tests assert on both without opening anything.
 */
#include "APIDeclares.h"
#include "FocusMark.h"
#include "HelpWindow.h"
#include "ResourcePicture.h"
#include "TestSupport.h"
#include "UrlRecorder.h"
#include "clsCompanies.h"
#include "clsCompany.h"
#include "clsHighLightCtrl.h"
#include "clsViewMgr.h"
#include "frmWebLinks.h"
#include "modHelp.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace
{

// Sends press and release, and with twice a double click and second release, straight to the
// viewport at the cell's centre; the held-buttons argument is the left button while pressed and
// none after release.
void mouseOnCell(QTableView *grid, int row, int column, bool twice = false)
{
    QWidget *port = grid->viewport();
    const QPointF at = grid->visualRect(grid->model()->index(row, column)).center();
    auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent e(type, at, port->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(port, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    if (twice) {
        send(QEvent::MouseButtonDblClick, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
    }
}

class WebLinksTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        views = std::make_unique<clsViewMgr>(nullptr);
        views->bind();
        // Every test starts with a bound manager and with every site given a host, so all links
        // can be listed.
        setHosts(everySite);
    }
    using Hosts = QList<QPair<const char *, const char *>>;
    // Every site with a host, so that every link is listed.
    const Hosts everySite{{"Maker", "www.brevane.example"},         {"Research", "www.multexinvestor.com"},
                          {"Association", "www.marrowind.example"}, {"Portal", "finance.yahoo.com"},
                          {"Statements", "statements.example.com"}, {"NewsAgency", "investor.example.com"},
                          {"PersonalFinance", "www.quicken.com"}};
    // The [WebSites] section holds exactly these keys.
    void setHosts(const Hosts &hosts)
    {
        // Removing qn.ini first means setHosts replaces the whole settings file; keys left
        // unwritten fall back to the dialog's defaults, as the defaults cases below show.
        QFile::remove(path(QStringLiteral("qn.ini")));
        for (const auto &[key, host] : hosts)
            APIDeclares::writeSetting(QStringLiteral("WebSites"), QLatin1String(key), QLatin1String(host));
    }
    void TearDown() override
    {
        // Reset explicitly so the manager is destroyed before the help window is deleted and the
        // base teardown runs.
        views.reset();
        delete HelpWindow::current();
        DataDirTest::TearDown();
    }

    // Per row: the link number, the caption, and whether the picture is the company-specific icon
    // rather than the general one.
    struct Shown {
        QList<int> links;
        QStringList captions;
        QList<bool> companyPictures;
    };
    static Shown shown(const frmWebLinks &dialog)
    {
        // Both reference pictures are loaded from resources, so comparing images tells which one a
        // row shows.
        const QImage company = Module1::loadResourcePicture(QStringLiteral("Company_specific_icon.jpg"));
        const QImage general = Module1::loadResourcePicture(QStringLiteral("greenbox.gif"));
        Shown s;
        QTableView *grid = dialog.grid();
        const QAbstractItemModel *list = grid->model();
        for (int row = 0; row < list->rowCount(); ++row) {
            s.links << list->index(row, 0).data(Qt::UserRole).toInt();
            s.captions << list->index(row, 2).data().toString();
            // The picture is a widget placed on the cell, not cell data; the cell's text must stay
            // empty, and a row showing neither picture fails.
            const auto *picture = qobject_cast<QLabel *>(grid->indexWidget(list->index(row, 1)));
            const QImage image = picture ? picture->pixmap().toImage() : QImage();
            EXPECT_TRUE(image == company || image == general) << row;
            EXPECT_TRUE(list->index(row, 1).data().toString().isEmpty()) << row;
            s.companyPictures << (image == company);
        }
        return s;
    }

    // The addresses a dialog for the company hands to the browser for each link.
    QStringList opened(const QString &url, const QString &ticker, std::initializer_list<int> links)
    {
        UrlRecorder browser;
        frmWebLinks dialog;
        dialog.initCompanyWebInfo(QStringLiteral("Acme"), url, true, ticker);
        dialog.show();
        for (int n : links)
            dialog.openLink(n);
        QStringList out;
        for (const QUrl &u : browser.opened)
            out << u.toString(QUrl::FullyEncoded);
        return out;
    }

    std::unique_ptr<clsViewMgr> views;
    RecordingNotifier notes;
};

TEST_F(WebLinksTest, TheListFollowsWhatIsKnownOfTheCompany)
{
    const QStringList general{"Brevane", "Multex Investor", "Marrowind", "Yahoo Finance"};
    const QStringList research{"Income Statement, Annual",
                               "Income Statement, Quarterly",
                               "Balance Sheet, Annual",
                               "Balance Sheet, Quarterly",
                               "Cash Flow Statement, Annual",
                               "Cash Flow Statement, Quarterly",
                               "Company Snapshot",
                               "Comparison",
                               "Quicken",
                               "Yahoo Finance"};
    struct Case {
        const char *what;
        bool given;
        QString name;
        QString url;
        QStringList captions;
    };
    // Without initCompanyWebInfo only the four general links show; with a company, ten research
    // links follow, and the company's own site is a last row only when an address is given, its
    // tab shown as a space in the caption.
    const Case cases[] = {
        {"no company", false, QStringLiteral("Acme"), QStringLiteral("www.acme.example"), general},
        {"no address", true, QStringLiteral("Acme"), QString(), general + research},
        {"an address", true, QStringLiteral("Acme\tCorp"), QStringLiteral("www.acme.example"),
         general + research + QStringList{"Acme Corp Web site"}},
    };
    for (const Case &c : cases) {
        frmWebLinks dialog;
        if (c.given)
            dialog.initCompanyWebInfo(c.name, c.url, true, QStringLiteral("ACME"));
        dialog.show();
        const Shown s = shown(dialog);
        EXPECT_EQ(s.captions, c.captions) << c.what;
        for (int row = 0; row < s.links.size(); ++row)
            EXPECT_EQ(s.links[row], row + 1) << "link n in the n-th row";
        for (int row = 0; row < s.companyPictures.size(); ++row)
            EXPECT_EQ(s.companyPictures[row], row >= 4) << c.what << " row " << row;
        EXPECT_EQ(dialog.grid()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Web Address"));
        EXPECT_TRUE(dialog.grid()->isColumnHidden(0));
        // Striped from the first link on the lighter colour.
        const QColor first = dialog.grid()->model()->index(0, 2).data(Qt::BackgroundRole).value<QBrush>().color();
        const QColor second = dialog.grid()->model()->index(1, 2).data(Qt::BackgroundRole).value<QBrush>().color();
        EXPECT_EQ(first, dialog.palette().color(QPalette::Midlight)) << c.what;
        EXPECT_EQ(second, dialog.palette().color(QPalette::Button)) << c.what;
    }
}

TEST_F(WebLinksTest, OnlyLinksWhoseSiteHasAHostAreListed)
{
    // The path and query of link 12 for ticker IBM, expected behind a host given with a port.
    const char *const stmt = "/MG.aspx?ticker=IBM&target=%2fstocks%2ffinancialinfo%2fratios%2fvaluation";
    struct Case {
        const char *what;
        Hosts hosts;
        bool company;
        QList<int> listed;
        int link; // opened for the ticker IBM
        QString address;
    };
    // With no keys written, only 2, 4, 13 and 14 have hosts, and 13 and 14 need a company. A host
    // with a port is accepted and prefixed with http. An empty Portal removes 4 and 14, and
    // opening 14 then does nothing. A Research value with a path and query is not taken as a host,
    // so link 2 vanishes and opens nothing, while Maker's link 1 appears.
    const Case cases[] = {
        {"the defaults", {}, true, {2, 4, 13, 14}, 13, "http://www.quicken.com/investments/seceval/?symbol=IBM"},
        {"the defaults, no company", {}, false, {2, 4}, 2, "http://www.multexinvestor.com"},
        {"a host with a port",
         {{"Statements", "127.0.0.1:8081"}},
         true,
         {2, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14},
         12,
         QStringLiteral("http://127.0.0.1:8081") + QLatin1String(stmt)},
        {"a host emptied", {{"Portal", ""}}, true, {2, 13}, 14, QString()},
        {"not a host",
         {{"Research", "evil.example/x?y"}, {"Maker", "www.brevane.example"}},
         false,
         {1, 4},
         2,
         QString()},
    };
    for (const Case &c : cases) {
        setHosts(c.hosts);
        UrlRecorder browser;
        frmWebLinks dialog;
        if (c.company)
            dialog.initCompanyWebInfo(QStringLiteral("Acme"), QString(), true, QStringLiteral("IBM"));
        dialog.show();
        const Shown s = shown(dialog);
        EXPECT_EQ(s.links, c.listed) << c.what;
        for (int row = 0; row < s.links.size(); ++row)
            EXPECT_EQ(s.companyPictures[row], s.links[row] > 4) << c.what << " row " << row;
        // Opening a link that is not listed sends nothing to the browser.
        dialog.openLink(c.link);
        EXPECT_EQ(browser.opened, c.address.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(c.address)}) << c.what;
    }
    // No case shows a notice, so a missing or rejected host only drops the link.
    EXPECT_TRUE(notes.shown.isEmpty());
}

TEST_F(WebLinksTest, LinksTakeTheTickerEncoded)
{
    // Link 14 puts the ticker into the address; link 4 opens the site root without it.
    EXPECT_EQ(opened(QString(), QStringLiteral("IBM"), {14, 4}),
              (QStringList{"http://finance.yahoo.com/q?s=IBM", "http://finance.yahoo.com"}));
    const QStringList statements = opened(QString(), QStringLiteral("IBM"), {5});
    ASSERT_EQ(statements.size(), 1);
    // endsWith ignores case here, so only the path and query are fixed.
    EXPECT_TRUE(statements[0].endsWith(
        "/IS.aspx?ticker=IBM&target=%2fstocks%2ffinancialinfo%2fstatements%2fincomestatement%2fannual",
        Qt::CaseInsensitive))
        << statements[0].toStdString();
    // The ticker is percent-encoded as a query value: the space becomes %20, the ampersand %26 and
    // the equals sign %3D, so it stays one value of s.
    EXPECT_EQ(opened(QString(), QStringLiteral("BRK B&x=1"), {14}),
              QStringList{"http://finance.yahoo.com/q?s=BRK%20B%26x%3D1"});
    EXPECT_EQ(frmWebLinks::GetTickerSearchURL(QStringLiteral("/a/$1/$*/$1"), QStringLiteral("IBM")),
              QStringLiteral("/a/I/IBM/I"));
    EXPECT_TRUE(notes.shown.isEmpty());
}

TEST_F(WebLinksTest, TheCompanysOwnAddressOpensOnlyAsAWebPage)
{
    struct Case {
        QString url;
        QStringList opened;
        QString message;
    };
    const QString notAWebPage = QStringLiteral("This company's web address is not a web page and was not opened.");
    // A missing scheme becomes http, scheme case and surrounding spaces are normalized, and the
    // same $ substitutions apply. Other schemes and an address with no host are refused with the
    // not-a-web-page notice; an unknown or missing letter after $ gives the substitution notice
    // naming it.
    const Case cases[] = {
        {QStringLiteral("www.acme.example"), {"http://www.acme.example"}, QString()},
        {QStringLiteral(" HTTPS://acme.example/ir "), {"https://acme.example/ir"}, QString()},
        {QStringLiteral("http://acme.example/q?t=$*&l=$1"), {"http://acme.example/q?t=IBM&l=I"}, QString()},
        {QStringLiteral("acme.example:8080/x"), {"http://acme.example:8080/x"}, QString()},
        {QStringLiteral("javascript:alert(1)"), {}, notAWebPage},
        {QStringLiteral("file:///etc/passwd"), {}, notAWebPage},
        {QStringLiteral("mailto:ir@acme.example"), {}, notAWebPage},
        {QStringLiteral("//"), {}, notAWebPage},
        {QStringLiteral("$x"), {}, QStringLiteral("Invalid Ticker substitution symbol: x")},
        {QStringLiteral("http://acme.example/$"), {}, QStringLiteral("Invalid Ticker substitution symbol: ")},
    };
    for (const Case &c : cases) {
        notes.shown.clear();
        // CompanySiteLink is the number of the company's own row; each call builds a new dialog.
        EXPECT_EQ(opened(c.url, QStringLiteral("IBM"), {frmWebLinks::CompanySiteLink}), c.opened)
            << c.url.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(notes.shown.isEmpty()) << c.url.toStdString();
        } else {
            ASSERT_EQ(notes.shown.size(), 1) << c.url.toStdString();
            EXPECT_EQ(notes.shown[0].text, c.message);
            EXPECT_EQ(notes.shown[0].title, QStringLiteral("ZAVO Quarrin"));
        }
    }
}

TEST_F(WebLinksTest, OpenWaitsForAClickOnTheList)
{
    UrlRecorder browser;
    frmWebLinks dialog;
    dialog.initCompanyWebInfo(QStringLiteral("Acme"), QString(), true, QStringLiteral("IBM"));
    dialog.show();
    // picButton numbers the picture buttons: 0 opens the selected link, 1 closes the dialog, 2
    // opens help on topic 13.
    QLabel *open = dialog.picButton(0);
    EXPECT_FALSE(dialog.openEnabled());
    EXPECT_EQ(open->toolTip(), QStringLiteral("Select a link above to activate this button"));
    // Setting the current index in code does not enable Open; only a mouse click on the list does,
    // so this first click on Open opens nothing.
    dialog.grid()->setCurrentIndex(dialog.grid()->model()->index(13, 2));
    clickCentre(open);
    EXPECT_TRUE(browser.opened.isEmpty()) << "Open is inert before a click on the list";

    mouseOnCell(dialog.grid(), 13, 2);
    EXPECT_TRUE(dialog.openEnabled());
    EXPECT_EQ(open->toolTip(), QStringLiteral("Click to launch your browser and open the selected link"));
    // A cell click selects the whole row: one range, one row high and three columns wide, the
    // hidden column included.
    const QItemSelection ranges = dialog.grid()->selectionModel()->selection();
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].height(), 1);
    EXPECT_EQ(ranges[0].width(), 3);
    // Open now opens the clicked row 13, then a double click on row 3 opens that link directly;
    // the dialog stays open after both.
    clickCentre(open);
    mouseOnCell(dialog.grid(), 3, 2, true);
    ASSERT_EQ(browser.opened.size(), 2);
    EXPECT_EQ(browser.opened[0], QUrl(QStringLiteral("http://finance.yahoo.com/q?s=IBM")));
    EXPECT_EQ(browser.opened[1], QUrl(QStringLiteral("http://finance.yahoo.com")));
    EXPECT_TRUE(dialog.isVisible()) << "several links can be opened one after the other";

    clickCentre(dialog.picButton(2));
    ASSERT_NE(HelpWindow::current(), nullptr);
    EXPECT_EQ(HelpWindow::current()->source(), modHelp::topicPage(13));
    clickCentre(dialog.picButton(1));
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(WebLinksTest, EnterOnTheListOpensTheCurrentLink)
{
    UrlRecorder browser;
    frmWebLinks dialog;
    dialog.initCompanyWebInfo(QStringLiteral("Acme"), QString(), true, QStringLiteral("IBM"));
    dialog.show();
    auto press = [&](Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(dialog.grid(), &e);
    };
    // Return with no current row opens nothing; Return and Enter each open the current row with no
    // mouse click first, unlike the Open button.
    press(Qt::Key_Return);
    EXPECT_TRUE(browser.opened.isEmpty()) << "no link is current yet";
    dialog.grid()->setCurrentIndex(dialog.grid()->model()->index(13, 2));
    press(Qt::Key_Return);
    dialog.grid()->setCurrentIndex(dialog.grid()->model()->index(3, 2));
    press(Qt::Key_Enter);
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl(QStringLiteral("http://finance.yahoo.com/q?s=IBM")),
                                           QUrl(QStringLiteral("http://finance.yahoo.com"))}));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(WebLinksTest, WithoutATickerOfItsOwnTheLoadedCompanysIsUsed)
{
    clsCompanies companies;
    clsViewMgr listening(&companies);
    listening.bind();
    // Emitting companyLoaded by hand makes the bound manager record the company without loading a
    // study; an empty ticker then makes the dialog use HSAL.
    clsCompany loaded;
    loaded.setTicker(QStringLiteral("HSAL"));
    emit companies.companyLoaded(&loaded);
    // The global theViewMgr must point at this manager, not the fixture's, since the dialog's
    // ticker must come from this company.
    ASSERT_EQ(theViewMgr, &listening);
    EXPECT_EQ(opened(QString(), QString(), {14}), QStringList{"http://finance.yahoo.com/q?s=HSAL"});
}

TEST_F(WebLinksTest, TheDialogComesBackWhereItWasClosed)
{
    {
        frmWebLinks dialog;
        dialog.show();
        // Moved to 150, 60 and closed, the position is saved as 2250 and 900, fifteen times each
        // pixel coordinate.
        dialog.move(150, 60);
        dialog.close();
    }
    EXPECT_EQ(APIDeclares::readSetting(QStringLiteral("WebLinks"), QStringLiteral("OpenLeft")), QStringLiteral("2250"));
    EXPECT_EQ(APIDeclares::readSetting(QStringLiteral("WebLinks"), QStringLiteral("OpenTop")), QStringLiteral("900"));
    // A new dialog reads the saved values back to the same position.
    frmWebLinks again;
    EXPECT_EQ(again.pos(), QPoint(150, 60));

    // A stored left that lands far off screen is not restored; the dialog appears at x 0.
    APIDeclares::writeSetting(QStringLiteral("WebLinks"), QStringLiteral("OpenLeft"), QStringLiteral("-90000"));
    frmWebLinks offScreen;
    EXPECT_EQ(offScreen.pos().x(), 0);
}

TEST_F(WebLinksTest, TheViewManagerOpensItWithOrWithoutACompany)
{
    for (bool loaded : {false, true}) {
        int rows = -1;
        // showWebLinks runs the dialog modally and returns only once it closes, so the checks are
        // queued to run while it is showing: they count its rows and click the close button.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<frmWebLinks *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            rows = dialog->grid()->model()->rowCount();
            clickCentre(dialog->picButton(1));
        });
        views->showWebLinks(QStringLiteral("Acme"), QStringLiteral("www.acme.example"), loaded, QStringLiteral("ACME"));
        // Without a company only the four general rows; with one and an address, four general, ten
        // research and the company's own site make 15.
        EXPECT_EQ(rows, loaded ? 15 : 4);
    }
}

TEST_F(WebLinksTest, TabLeavesTheListAtOnceAndTheListShowsItHasTheKeyboard)
{
    frmWebLinks dialog;
    dialog.initCompanyWebInfo(QStringLiteral("Acme"), QString(), true, QStringLiteral("IBM"));
    dialog.show();
    // The dialog is made the active window so that focus changes in the grid take effect.
    QApplication::setActiveWindow(&dialog);
    QTableView *grid = dialog.grid();
    // The focus mark is a FocusFrame that is a direct child of the grid; it counts as shown only
    // while visible.
    const auto framed = [grid] {
        const auto *frame = grid->findChild<FocusFrame *>(QString(), Qt::FindDirectChildrenOnly);
        return frame && frame->isVisible();
    };
    grid->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(framed());
    // Down keeps focus in the list, but a single Tab moves it out and hides the mark.
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_FALSE(framed());
    // A click gives the focus without the mark.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_TRUE(grid->hasFocus());
    EXPECT_FALSE(framed());
}

} // namespace
