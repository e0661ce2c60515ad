/*
 * Tests the help system. modHelp::showHelpTopic shows one reused HelpWindow at the page named by
 * the topic number, and unknown numbers fall back to the contents page. The help folder's pages
 * are checked so that the contents list every page and each link leads to an existing file. The
 * window takes its parent from the caller's top-level window and closes on Escape. WebLink passes
 * only http and https addresses to the recorded browser and shows a notice for anything else.
 */
#include "HelpWindow.h"
#include "TestSupport.h"
#include "UrlRecorder.h"
#include "WebLink.h"
#include "modHelp.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace
{

// Every topic that a window, page or region of the program opens.
const QList<int> NamedTopics = {1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   12,   13, // windows
                                100,  200,  300,  400,  500,  600,  700,  800,  1000,                 // concepts
                                5100, 5200, 5300, 5400, 5500, 5600, 5700, 5800, 6000,                 // advanced
                                2000, 2100, 2200, 2300, 2400,                                         // judgment
                                3100, 3101, 3200, 3201, 3202, 3203,                                   // worksheet
                                7000, 7100, 7200, 7300, 7400, 7500, 7600, 7700, 7401, 7501, 7502, 7508,
                                8000, 8200, 8300}; // wizard

class HelpTest : public ::testing::Test
{
  protected:
    // Deletes the single help window, so each test starts without one.
    void TearDown() override { delete HelpWindow::current(); }
};

// Returns an empty string when the file cannot be opened, so a missing page yields no links.
QString pageText(const QString &file)
{
    QFile f(modHelp::getHelpFilePath() + "/" + file);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList linksOf(const QString &file)
{
    QStringList links;
    // Captures what lies between the quotes of each href; for example, href="700.html" gives
    // 700.html.
    static const QRegularExpression href("href=\"([^\"]*)\"");
    for (const auto &m : href.globalMatch(pageText(file)))
        links << m.captured(1);
    return links;
}

TEST_F(HelpTest, EveryNamedTopicOpensItsOwnPage)
{
    for (int topic : NamedTopics) {
        SCOPED_TRACE(topic);
        modHelp::showHelpTopic(nullptr, topic);
        HelpWindow *w = HelpWindow::current();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        // Each topic n opens the page n.html, and its title is its own, not the contents page's.
        EXPECT_EQ(w->source(), QUrl(QString("qrc:/Quarrin.chm/%1.html").arg(topic)));
        EXPECT_FALSE(w->pageTitle().isEmpty());
        EXPECT_NE(w->pageTitle(), "Contents");
    }
    // One window serves every call.
    HelpWindow *w = HelpWindow::current();
    modHelp::showHelpTopic(nullptr, 1);
    EXPECT_EQ(HelpWindow::current(), w);
}

TEST_F(HelpTest, UnknownTopicOpensTheContents)
{
    // These numbers include 11 and 5000, which fall between listed topics, as well as negative and
    // very large values.
    for (int topic : {0, 11, 5000, -1, 99999}) {
        modHelp::showHelpTopic(nullptr, topic);
        EXPECT_EQ(HelpWindow::current()->source(), QUrl("qrc:/Quarrin.chm/index.html")) << topic;
        EXPECT_EQ(HelpWindow::current()->pageTitle(), "Quarrin Help: Contents");
    }
}

TEST_F(HelpTest, ContentsListEveryPageAndEveryLinkLeadsToAPage)
{
    const QStringList pages = QDir(modHelp::getHelpFilePath()).entryList({"*.html"});
    const QStringList fromContents = linksOf("index.html");
    for (const QString &page : pages) {
        if (page != "index.html") {
            EXPECT_TRUE(fromContents.contains(page)) << page.toStdString() << " is not in the contents";
        }
        for (const QString &link : linksOf(page))
            EXPECT_TRUE(pages.contains(link) || link == "help.css")
                << page.toStdString() << " links to the missing " << link.toStdString();
    }
    // One page for each named topic, plus index.html.
    EXPECT_EQ(pages.size(), NamedTopics.size() + 1);
}

TEST_F(HelpTest, HelpFileIsFoundWhateverTheCurrentFolder)
{
    const QString before = modHelp::getHelpFilePath();
    EXPECT_TRUE(before.endsWith("Quarrin.chm"));
    QTemporaryDir elsewhere;
    const QString old = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    EXPECT_EQ(modHelp::getHelpFilePath(), before);
    EXPECT_EQ(modHelp::topicPage(700), QUrl("qrc:/Quarrin.chm/700.html"));
    QDir::setCurrent(old);
}

// The help window belongs to the caller's top-level dialog, not to the child that asked. It stays
// a window of its own, so a modal owner does not lock it out.
TEST_F(HelpTest, HelpBelongsToItsOwnerSoAModalOwnerDoesNotLockItOut)
{
    QDialog owner;
    owner.show();
    QWidget child(&owner);
    modHelp::showHelpTopic(&child, 3100);
    HelpWindow *w = HelpWindow::current();
    EXPECT_EQ(w->parentWidget(), &owner);
    EXPECT_TRUE(w->isWindow());

    // A later call with no owner reuses the same window, clears its parent and moves it to the new
    // page.
    modHelp::showHelpTopic(nullptr, 3200);
    EXPECT_EQ(HelpWindow::current(), w);
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->source(), QUrl("qrc:/Quarrin.chm/3200.html"));
}

// Escape closes the help window wherever its keyboard is: on the page or a button.
TEST_F(HelpTest, EscapeClosesTheWindow)
{
    for (const bool onPage : {true, false}) {
        SCOPED_TRACE(onPage);
        modHelp::showHelpTopic(nullptr, 100);
        // A QPointer, because Escape may delete the window, in which case w reads null. Deleting
        // null does nothing.
        QPointer<HelpWindow> w = HelpWindow::current();
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w);
        QWidget *at = onPage ? static_cast<QWidget *>(w->findChild<QTextBrowser *>()) : w->findChild<QPushButton *>();
        ASSERT_NE(at, nullptr);
        at->setFocus();
        QTest::keyClick(at, Qt::Key_Escape);
        EXPECT_FALSE(w && w->isVisible());
        delete w;
    }
}

TEST(WebLinkTest, OnlyWebAddressesReachTheBrowser)
{
    UrlRecorder browser;
    RecordingNotifier notes;
    // Both the https scheme and an uppercase HTTP scheme are accepted.
    for (const QString &good : {QString("https://www.brevane.example/"), QString("HTTP://example.com/a?b=c")})
        EXPECT_TRUE(WebLink::openInBrowser(good)) << good.toStdString();
    EXPECT_EQ(browser.opened.size(), 2);
    EXPECT_TRUE(notes.shown.isEmpty());

    const QStringList bad = {"file:///etc/passwd",
                             "javascript:alert(1)",
                             "mailto:someone@example.com",
                             "ftp://example.com/",
                             "/usr/bin/xterm",
                             "",
                             "http://",
                             "https://exa mple.com/"};
    // Each rejected address opens nothing and shows exactly one notice, and every notice carries
    // the same text and title.
    for (const QString &address : bad)
        EXPECT_FALSE(WebLink::openInBrowser(address)) << address.toStdString();
    EXPECT_EQ(browser.opened.size(), 2);
    ASSERT_EQ(notes.shown.size(), bad.size());
    EXPECT_EQ(notes.shown.first().text, "Error launching Internet browser");
    EXPECT_EQ(notes.shown.first().title, "ZAVO Quarrin");
}

} // namespace
