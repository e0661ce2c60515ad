// On a dark desktop the main window's pages, its list and its dialogs keep
// their figures readable: each is drawn in a colour that stands apart from
// the ground it is painted on.
#include "InkOnGround.h"
#include "MainWindowFixture.h"
#include "clsViewMgr.h"
#include "frmQuarrin.h"
#include "frmSummary.h"
#include "frmWebLinks.h"

#include <QHeaderView>
#include <QTableView>
#include <QTextBrowser>

namespace
{

// Text reads from about this contrast.
constexpr double kReads = 3.0;

// The base fixture supplies the window and company helpers. This one adds the dark desktop and a
// window that shows its pages in the program's own browser.
class DarkSchemeTest : public MainWindowTest
{
  protected:
    // The window as the program makes it, showing its pages in its own browser.
    void openShowingPages()
    {
        // The window that was already open is closed first, and the new one is sized and shown.
        close();
        main = new frmQuarrin;
        main->resize(1000, 760);
        main->show();
    }
    // Gives the page browser, or null when the pane's widget is not a QTextBrowser.
    QTextBrowser *page() const { return qobject_cast<QTextBrowser *>(main->WebBrowser1()->widget()); }

    // Made before the windows, so that they are made on the dark desktop.
    ScopedDarkScheme dark;
};

// One figure to check: the mode and the view that show it, the text to find, the link it sits in,
// and a label for failure messages.
struct Figure {
    bool advanced;
    const char *view;
    const char *text;
    const char *link; // the bound element it stands in, "" for none
    const char *what;
};

TEST_F(DarkSchemeTest, PageFiguresStandApartFromTheirGround)
{
    openShowingPages();
    load(QStringLiteral("normal"));
    const Figure figures[] = {
        {false, "MAIN", "$48.35", "#cprice", "price cell"},
        {false, "MAIN", "4.7", "#nav1", "quality meter"},
        {false, "MAIN", "45.19", "#nav2", "buy price"},
        {false, "MAIN", "This company appears to be reasonably good.", "", "quality sentence"},
        {false, "QUALITY", "4.7", "", "quality meter"},
        {false, "QUALITY", "3.8", "#nav1", "growth meter"},
        {false, "GROWTH", "3.8", "", "growth meter"},
        {false, "GROWTH", "10.5%", "", "historical sales growth"},
        {false, "EFFICIENCY", "$48.35", "#cprice", "price cell"},
        {false, "BUY_PRICE", "$85.11", "", "forecast high price"},
        {false, "BUY_PRICE", "$48.35", "", "current price on the chart"},
        {false, "BUY_PRICE", "14.9%", "#nav1", "return at the buy price"},
        {false, "BUY_PRICE", "10.7%", "#nav2", "risk at the buy price"},
        {false, "REWARD", "13.4", "", "total return"},
        {false, "RISK", "17.7", "", "risk index"},
        {false, "RISK", "upside/downside ratio", "#7508", "help link"},
        {false, "MOOD", "Reasonable", "", "mood"},
        {true, "MAIN", "$48.35", "#cprice", "price cell on yellow"},
        {true, "RISK", "$48.35", "#cprice", "price cell on yellow"},
    };
    for (const Figure &f : figures) {
        const QString what = QStringLiteral("%1 %2 (%3)")
                                 .arg(QLatin1String(f.view), QLatin1String(f.what), f.advanced ? "advanced" : "novice");
        SCOPED_TRACE(what.toStdString());
        // The mode is switched only when it differs, before the view is requested, so the page is
        // drawn in the mode under test.
        if (views->AdvancedMode() != f.advanced)
            views->setAdvancedMode(f.advanced);
        views->RequestView(QLatin1String(f.view));
        const auto shown = shownText(page(), QLatin1String(f.text), QLatin1String(f.link));
        ASSERT_TRUE(shown.has_value()) << f.text;
        // Passes when the text's ink has at least kReads contrast against the ground it is painted
        // on.
        EXPECT_GE(shown->contrast(), kReads)
            << f.text << " in " << shown->ink.name().toStdString() << " on " << shown->ground.name().toStdString();
    }
}

TEST_F(DarkSchemeTest, TheSummarysFiguresStandApartFromTheirGround)
{
    openShowingPages();
    load(QStringLiteral("normal"));
    // The summary dialog is built on the company loaded above, with its own browser.
    frmSummary summary;
    summary.show();
    auto *browser = summary.findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    for (const auto &[text, link] : {std::pair{"$48.35", "#cprice"}, {"Reasons to Buy", ""}, {"45.19", ""}}) {
        const auto shown = shownText(browser, QLatin1String(text), QLatin1String(link));
        ASSERT_TRUE(shown.has_value()) << text;
        EXPECT_GE(shown->contrast(), kReads)
            << text << " in " << shown->ink.name().toStdString() << " on " << shown->ground.name().toStdString();
    }
}

// The rows of a grid as painted: each stripe's text stands apart from it.
void expectRowsRead(QTableView *grid, int column, const char *what)
{
    // The viewport is grabbed once. The first two rows are checked because they fall on two
    // different stripes.
    const QImage shot = grid->viewport()->grab().toImage();
    ASSERT_GE(grid->model()->rowCount(), 2) << what;
    for (int row = 0; row < 2; ++row) {
        // Cells are inset by 2 pixels so that grid lines stay out of the sample.
        const QRect cell = grid->visualRect(grid->model()->index(row, column)).adjusted(2, 2, -2, -2);
        EXPECT_GE(inkContrastIn(shot, cell), kReads) << what << " row " << row;
    }
    const QHeaderView *heading = grid->horizontalHeader();
    // The heading title of the same column, also inset by 2 pixels, in the heading's own viewport
    // coordinates.
    const QRect title(heading->sectionViewportPosition(column) + 2, 2, heading->sectionSize(column) - 4,
                      heading->height() - 4);
    EXPECT_GE(inkContrastIn(heading->viewport()->grab().toImage(), title), kReads) << what << " heading";
}

TEST_F(DarkSchemeTest, GridRowsStandApartFromTheirStripes)
{
    addCompany(QStringLiteral("Alder Works"), QStringLiteral("7.5"), QStringLiteral("100"), QStringLiteral("20"),
               QStringLiteral("18"));
    addCompany(QStringLiteral("Birch Mills"), QStringLiteral("2.5"), QStringLiteral("100"), QStringLiteral("20"),
               QStringLiteral("25"));
    // Advanced mode is set before the window opens, so the list is shown.
    views->setAdvancedMode(true);
    openShowingPages();
    // The list is reloaded so the two companies added above are listed.
    main->reloadCompanyList();
    expectRowsRead(main->gridCompanies(), 1, "company list");

    frmWebLinks links;
    links.show();
    // The web resources grid is checked on its column 2.
    expectRowsRead(links.grid(), 2, "web resources");
}

} // namespace
