/*
 * Tests the text-browser HTML pane on pages written into the test's data folder. Setup writes two
 * solid 40x20 pictures, shows a pane, and records its four signals in order in the events list.
 * The tests check navigation and refresh events, reloading of rewritten pages and pictures, and
 * clicks reported by bound element id. They also cover hover pictures, text-size steps, escaped
 * markup, and printing to PDF, checked with the pdftotext, pdfimages and pdftoppm tools.
 * FakeHtmlPane is held to the same element lookups as the real pane.
 */
#include "FakeHtmlPane.h"
#include "TestSupport.h"
#include "TextBrowserPane.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

namespace
{

class HtmlPaneTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        QDir().mkpath(path(QStringLiteral("companyviews/images")));
        // Two pictures in different colours. Their 40x20 size matches the width and height written
        // in boundPage and the size the print test looks for.
        for (const auto &[name, colour] : {std::pair{"back.png", Qt::blue}, std::pair{"back_on.png", Qt::red}}) {
            QImage picture(40, 20, QImage::Format_RGB32);
            picture.fill(colour);
            ASSERT_TRUE(picture.save(path(QStringLiteral("companyviews/images/") + QLatin1String(name))));
        }
        m_pane = new TextBrowserPane;
        // m_owner holds the pane's widget, so the widget is destroyed with the fixture.
        m_owner.reset(m_pane->widget());
        m_pane->widget()->resize(640, 480);
        m_pane->widget()->show();
        // Each handler appends one line, so events keeps the order in which the signals arrive.
        QObject::connect(m_pane, &HtmlPane::beforeNavigate,
                         [this](const QUrl &u) { events << "before " + u.fileName(); });
        QObject::connect(m_pane, &HtmlPane::downloadComplete, [this] { events << QStringLiteral("download"); });
        QObject::connect(m_pane, &HtmlPane::documentComplete,
                         [this](const QUrl &u) { events << "document " + u.fileName(); });
        QObject::connect(m_pane, &HtmlPane::elementClicked, [this](const QString &id) { events << "click " + id; });
    }
    void writePage(const QString &html) const
    {
        QFile f(page());
        // Truncate, so that a shorter rewrite leaves nothing of the previous page behind.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(html.toUtf8());
    }
    QString page() const { return path(QStringLiteral("companyviews/temp.html")); }
    QTextBrowser *browser() const { return static_cast<TextBrowserPane *>(m_pane)->browser(); }
    QString shownText() const { return browser()->document()->toPlainText(); }

    // The middle of the first stretch of the page that links to `href`, in
    // the browser's viewport; (-1, -1) when there is none.
    QPoint spotOf(const QString &href) const
    {
        // Walks every text fragment and takes the first whose anchor is href. The spot is the
        // midpoint of the cursor rectangles at its start and end: for example, centres at (10,8)
        // and (50,8) give (30,8).
        QTextDocument *doc = browser()->document();
        for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().anchorHref() == href) {
                    QTextCursor c(doc);
                    c.setPosition(it.fragment().position());
                    const QRect from = browser()->cursorRect(c);
                    c.setPosition(it.fragment().position() + it.fragment().length());
                    return (from.center() + browser()->cursorRect(c).center()) / 2;
                }
        return {-1, -1};
    }
    void mouse(QEvent::Type type, QPoint at) const
    {
        // Moves carry no button. A press carries the left button both as the button and as held; a
        // release names the left button with none held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, at, browser()->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(browser()->viewport(), &e);
    }
    void clickAt(QPoint at) const
    {
        mouse(QEvent::MouseButtonPress, at);
        mouse(QEvent::MouseButtonRelease, at);
    }
    QStringList pictureNames() const
    {
        // Image names in document order, showing which picture a hover has swapped in.
        QStringList names;
        QTextDocument *doc = browser()->document();
        for (QTextBlock b = doc->begin(); b != doc->end(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    names << it.fragment().charFormat().toImageFormat().name();
        return names;
    }

    HtmlPane *m_pane = nullptr;
    std::unique_ptr<QWidget> m_owner;
    QStringList events;
};

// Ids CPrice, nav1, Back and 7508 are bound. The external link and the upper-case "#NAV1" link
// have no id of their own.
const char *const boundPage =
    "<html><head><meta charset=\"utf-8\"></head><body>\n"
    "<table><tr><td id=\"CPrice\" bgcolor=\"yellow\">$48.35</td><td>Quality</td></tr></table>\n"
    "<div id=nav1><b>Quality</b> and growth</div>\n"
    "<p><img id=\"Back\" src=\"images/back.png\" width=40 height=20></p>\n"
    "<p><a id=\"7508\" href=\"http://help.example/7508\">Risk help</a></p>\n"
    "<p><a href=\"http://example.com/\">Elsewhere</a> <a href=\"#NAV1\">Quality again</a></p>\n"
    "</body></html>\n";

TEST_F(HtmlPaneTest, NavigationAndRefreshRaiseTheirEvents)
{
    writePage(QStringLiteral("<p>first</p>"));
    m_pane->navigate(page());
    // navigate raises its three events in this order, while refresh raises only the download.
    EXPECT_EQ(events, (QStringList{"before temp.html", "download", "document temp.html"}));
    EXPECT_EQ(m_pane->url(), QUrl::fromLocalFile(page()));
    events.clear();
    m_pane->refresh();
    EXPECT_EQ(events, QStringList{QStringLiteral("download")});
}

TEST_F(HtmlPaneTest, ARewrittenPageIsShownAnew)
{
    writePage(QStringLiteral("<p>first</p>"));
    m_pane->navigate(page());
    writePage(QStringLiteral("<p>second</p>"));
    m_pane->navigate(page());
    // A second navigate to the same file, and a refresh, must show the rewritten text and not a
    // kept copy.
    EXPECT_EQ(shownText(), QStringLiteral("second"));
    writePage(QStringLiteral("<p>third</p>"));
    m_pane->refresh();
    EXPECT_EQ(shownText(), QStringLiteral("third"));
}

// A picture rewritten under its name (a meter, for the next company) is
// shown as it is now, in this pane and in another.
TEST_F(HtmlPaneTest, ARewrittenPictureIsShownAnew)
{
    const QString file = path(QStringLiteral("companyviews/images/meter.png"));
    // Writes a picture in the given colour under the same name, navigates, and compares the
    // document's image resource with it pixel by pixel.
    const auto shownPicture = [&](HtmlPane *pane, Qt::GlobalColor colour) {
        QImage picture(30, 10, QImage::Format_RGB32);
        picture.fill(colour);
        EXPECT_TRUE(picture.save(file));
        pane->navigate(page());
        QTextDocument *doc = static_cast<TextBrowserPane *>(pane)->browser()->document();
        const QVariant shown = doc->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/meter.png")));
        return shown.value<QImage>().convertToFormat(QImage::Format_RGB32) == picture;
    };
    writePage(QStringLiteral("<p><img src=\"images/meter.png\"></p>"));
    EXPECT_TRUE(shownPicture(m_pane, Qt::green));
    // The same colour twice, then yellow: the pane must not keep the picture it loaded before. The
    // second pane and the return to the first check this across panes.
    EXPECT_TRUE(shownPicture(m_pane, Qt::green));
    EXPECT_TRUE(shownPicture(m_pane, Qt::yellow));
    auto *other = new TextBrowserPane;
    const std::unique_ptr<QWidget> owner(other->widget());
    EXPECT_TRUE(shownPicture(other, Qt::yellow));
    EXPECT_TRUE(shownPicture(other, Qt::cyan));
    EXPECT_TRUE(shownPicture(m_pane, Qt::green));
}

TEST_F(HtmlPaneTest, ClicksReachTheWindowByIdAndFollowNothing)
{
    writePage(QString::fromUtf8(boundPage));
    m_pane->navigate(page());
    // Only elements with an id are listed, in page order. findElement ignores case and returns the
    // id as written, or empty when there is none.
    EXPECT_EQ(m_pane->elementIds(), (QStringList{"CPrice", "nav1", "Back", "7508"}));
    EXPECT_EQ(m_pane->findElement(QStringLiteral("cprice")), QStringLiteral("CPrice"));
    EXPECT_EQ(m_pane->findElement(QStringLiteral("qnsw")), QString());
    events.clear();
    // Six clicks give five events: the external link reports nothing and is not followed, and
    // "#NAV1" reports nav1 as written.
    for (const char *href : {"#CPrice", "#nav1", "#Back", "#7508", "http://example.com/", "#NAV1"}) {
        const QPoint at = spotOf(QLatin1String(href));
        ASSERT_NE(at, QPoint(-1, -1)) << href;
        clickAt(at);
    }
    EXPECT_EQ(events, (QStringList{"click CPrice", "click nav1", "click Back", "click 7508", "click nav1"}));
    EXPECT_EQ(m_pane->url(), QUrl::fromLocalFile(page()));
    // A bound element keeps the look it is written with, not a link's.
    const QTextCursor price = browser()->document()->find(QStringLiteral("$48.35"));
    EXPECT_FALSE(price.charFormat().fontUnderline());
    EXPECT_EQ(price.charFormat().foreground().color(), browser()->palette().text().color());
}

// The fake the window tests use knows a page's elements as the real pane does.
TEST_F(HtmlPaneTest, TheFakePaneFindsTheSameElements)
{
    writePage(QString::fromUtf8(boundPage));
    m_pane->navigate(page());
    auto *fake = new FakeHtmlPane;
    std::unique_ptr<QWidget> owner(fake->widget());
    QObject::connect(fake, &HtmlPane::elementClicked, [this](const QString &id) { events << "fake " + id; });
    fake->navigate(page());
    EXPECT_EQ(fake->elementIds(), m_pane->elementIds());
    events.clear();
    // Lookup ignores case and reports the id as written. An unknown id returns false and emits
    // nothing.
    EXPECT_TRUE(fake->click(QStringLiteral("cprice")));
    EXPECT_FALSE(fake->click(QStringLiteral("qnsw")));
    EXPECT_EQ(events, QStringList{QStringLiteral("fake CPrice")});
}

// Links are found by their id or their name; a click reports the id.
TEST_F(HtmlPaneTest, AnchorsAreFoundByNameOrId)
{
    writePage(QStringLiteral("<p>The <a href=\"#\" name=\"Lterm\" id=\"8200\">long term</a>, the "
                             "<a href=\"#\" id=\"7401\">earnings</a> and <a name=\"growth\">growth</a>.</p>"));
    m_pane->navigate(page());
    auto *fake = new FakeHtmlPane;
    std::unique_ptr<QWidget> owner(fake->widget());
    fake->navigate(page());
    const struct {
        const char *sought;
        const char *found;
    } cases[] = {{"lterm", "8200"},    {"LTERM", "8200"}, {"8200", "8200"}, {"7401", "7401"},
                 {"Growth", "growth"}, {"earnings", ""},  {"", ""}};
    for (const auto &c : cases) {
        EXPECT_EQ(m_pane->findNamedElement(QLatin1String(c.sought)), QLatin1String(c.found)) << c.sought;
        EXPECT_EQ(fake->findNamedElement(QLatin1String(c.sought)), QLatin1String(c.found)) << c.sought;
    }
    // findElement looks at ids only, so a name finds nothing there.
    EXPECT_EQ(m_pane->findElement(QStringLiteral("lterm")), QString());
    events.clear();
    clickAt(spotOf(QStringLiteral("#8200")));
    EXPECT_EQ(events, QStringList{QStringLiteral("click 8200")});
}

TEST_F(HtmlPaneTest, ARefreshedPageIsBoundAgain)
{
    writePage(QString::fromUtf8(boundPage));
    m_pane->navigate(page());
    writePage(QStringLiteral("<p><img id=\"close\" src=\"images/back.png\"> <span id=summaryHelp>Help</span></p>"));
    m_pane->refresh();
    // After a refresh only the new page's ids are bound, and clicks on them are reported.
    EXPECT_EQ(m_pane->elementIds(), (QStringList{"close", "summaryHelp"}));
    events.clear();
    clickAt(spotOf(QStringLiteral("#summaryHelp")));
    clickAt(spotOf(QStringLiteral("#close")));
    EXPECT_EQ(events, (QStringList{"click summaryHelp", "click close"}));
}

TEST_F(HtmlPaneTest, HoverShowsTheElementsHoverPicture)
{
    // The page swaps the picture itself, or the window names the pair; the
    // second time round the mouse comes back over an element it left.
    for (const bool pageSwaps : {true, false}) {
        QString html = QString::fromUtf8(boundPage);
        if (pageSwaps) {
            // Clears any named pairs so that only the page's own script swaps the picture.
            m_pane->setHoverPictures({});
            html.replace(QStringLiteral("<img id=\"Back\""),
                         QStringLiteral("<img onmouseover=\"this.src='images/back_on.png'\" "
                                        "onmouseout=\"this.src='images/back.png'\" id=\"Back\""));
        } else {
            // "BACK.png" differs in case from the page's back.png yet still names the pair, so the
            // match ignores case.
            m_pane->setHoverPictures({{QStringLiteral("BACK.png"), QStringLiteral("back_on.png")}});
        }
        writePage(html);
        m_pane->navigate(page());
        const QPoint over = spotOf(QStringLiteral("#Back"));
        mouse(QEvent::MouseMove, over);
        EXPECT_EQ(pictureNames(), QStringList{QStringLiteral("images/back_on.png")}) << pageSwaps;
        mouse(QEvent::MouseMove, spotOf(QStringLiteral("#CPrice")));
        EXPECT_EQ(pictureNames(), QStringList{QStringLiteral("images/back.png")});
        // Back over the picture, then a Leave event on the viewport: leaving must also restore the
        // plain picture.
        mouse(QEvent::MouseMove, over);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(browser()->viewport(), &leave);
        EXPECT_EQ(pictureNames(), QStringList{QStringLiteral("images/back.png")});
    }
}

TEST_F(HtmlPaneTest, TextSizeStepsAroundThePageAsWritten)
{
    writePage(QStringLiteral("<p>size</p>"));
    m_pane->navigate(page());
    const auto pointSize = [this] { return browser()->document()->defaultFont().pointSizeF(); };
    const double written = pointSize();
    // Sizes run from 0 to 4, with 2 as written. Going to 4 and 0 and back to 2 must restore the
    // written point size exactly.
    m_pane->setTextSize(4);
    const double largest = pointSize();
    m_pane->setTextSize(0);
    const double smallest = pointSize();
    m_pane->setTextSize(2);
    EXPECT_EQ(pointSize(), written);
    EXPECT_GT(largest, written);
    EXPECT_LT(smallest, written);
    // An out-of-range size is clamped to the largest, 4.
    m_pane->setTextSize(9);
    EXPECT_EQ(m_pane->textSize(), 4);
}

TEST_F(HtmlPaneTest, EscapedMarkupIsShownAsText)
{
    writePage(QStringLiteral("<p>&lt;b&gt;A&amp;B &quot;Q&quot; &#39;x&#39; &lt;/SCRIPT&gt;</p>"));
    m_pane->navigate(page());
    // Entities are decoded once and shown as text, not read again as markup.
    EXPECT_EQ(shownText(), QStringLiteral("<b>A&B \"Q\" 'x' </SCRIPT>"));
}

TEST_F(HtmlPaneTest, PrintsTheShownPage)
{
    // The picture is named relative to the page, not to the working folder.
    writePage(QStringLiteral("<h1>Things to check</h1><p><img id=\"close\" src=\"images/back.png\"></p>"));
    m_pane->navigate(page());
    const QString pdf = path(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        m_pane->print(&writer);
    }
    EXPECT_TRUE(runProgram(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains("Things to check"));
    // pdfimages lists the 40x20 picture, so the image resolved against the page's folder.
    EXPECT_TRUE(runProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                    .contains(QRegularExpression(QStringLiteral(R"(image\s+40\s+20\s)"))));
}

// Printed as a browser prints a page: the page's background colour and
// picture stay off the paper.
TEST_F(HtmlPaneTest, PrintsWithoutThePageBackground)
{
    writePage(QStringLiteral("<body bgcolor=\"#e8dcc0\" background=\"images/back.png\"><p>Things to check</p></body>"));
    m_pane->navigate(page());
    const QString pdf = path(QStringLiteral("page.pdf"));
    {
        QPdfWriter writer(pdf);
        m_pane->print(&writer);
    }
    // Renders the PDF at 20 dpi into a single page.png beside it.
    runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                            QStringLiteral("-singlefile"), pdf, path(QStringLiteral("page"))});
    const QImage paper(path(QStringLiteral("page.png")));
    ASSERT_FALSE(paper.isNull());
    // Both corners sit inside any page margin and the background area, and must be plain white.
    for (const QPoint corner : {QPoint(2, 2), QPoint(paper.width() - 3, paper.height() - 3)})
        EXPECT_EQ(paper.pixel(corner), qRgb(255, 255, 255));
}

} // namespace
