/*
 * Tests the About, Credits and Disclaimer windows. SharedTrackerTest installs its own
 * clsMouseTracker as the shared one, with a probe that returns the test's `under` pointer, so
 * hovering follows the test rather than the real pointer. UrlRecorder collects the links the
 * windows open, so link buttons can be checked without a browser. Layouts are compared in pixels.
 * The tracker tests check that no widget stays registered once a window closes.
 */
#include "FocusMark.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "UrlRecorder.h"
#include "WebLink.h"
#include "WidgetEvents.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"
#include "frmAbout.h"
#include "frmCredits.h"
#include "frmDisclaimer.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{

// The program's shared tracker while a test runs, its cursor nowhere in
// particular, over a data folder of its own.
class SharedTrackerTest : public DataDirTest
{
  protected:
    SharedTrackerTest()
    {
        // The probe reads `under` each time it runs, so a test changes what counts as hovered by
        // assigning it.
        tracker.setCursorProbe([this] { return under; });
        clsMouseTracker::setShared(&tracker);
    }
    // Clears the shared pointer before the member tracker is destroyed, so no later test sees a
    // dangling tracker.
    ~SharedTrackerTest() override { clsMouseTracker::setShared(nullptr); }

    clsMouseTracker tracker;
    QWidget *under = nullptr;
};

using AboutTest = SharedTrackerTest;

TEST(AboutVersionTest, PlainDecimalPartsJoinedByDots)
{
    // Parts are written in plain decimal with no padding: {2, 5, 12} gives "2.5.12", not
    // "2.5.0012".
    EXPECT_EQ(frmAbout::versionText({2, 5, 0}), "Version: 2.5.0");
    EXPECT_EQ(frmAbout::versionText({2, 5, 12}), "Version: 2.5.12");
    EXPECT_EQ(frmAbout::versionText({10, 0, 7}), "Version: 10.0.7");
    frmAbout about;
    EXPECT_EQ(about.versionLabel()->text(), "Version: 4.1.6");
}

TEST_F(AboutTest, BackgroundAndVersionTextCloseItButtonsDoNot)
{
    SettingsKeys::write(SettingsKeys::WebSiteMaker, QStringLiteral("www.brevane.test"));
    UrlRecorder browser;
    frmAbout about;
    about.show();

    click(about.picButton(0));
    EXPECT_TRUE(about.isVisible());
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened.first(), QUrl(QStringLiteral("http://www.brevane.test")));

    // The credits are modal; a click anywhere on them closes them, and the about box stays.
    QString creditsShown;
    // The credits are modal, so the click below blocks until they close. This zero timer runs
    // inside their loop, records that they are up, and clicks them shut.
    QTimer::singleShot(0, [&] {
        auto *credits = qobject_cast<frmCredits *>(QApplication::activeModalWidget());
        ASSERT_NE(credits, nullptr);
        creditsShown = credits->isVisible() ? "shown" : "hidden";
        click(credits);
    });
    click(about.picButton(1));
    EXPECT_EQ(creditsShown, "shown");
    EXPECT_TRUE(about.isVisible());

    // Clicks on the version label or on the background close the window, unlike clicks on the
    // buttons.
    click(about.versionLabel());
    EXPECT_FALSE(about.isVisible());

    about.show();
    click(&about);
    EXPECT_FALSE(about.isVisible());

    about.show();
    about.close(); // the close box
    EXPECT_FALSE(about.isVisible());
}

// The Web Site button opens the maker's host of the settings, as the Web
// Resources links do; without one it is not shown and the credits take its
// place. The two buttons never touch.
TEST_F(AboutTest, TheWebSiteButtonShowsOnlyWithTheMakersHost)
{
    // A host is trimmed and may carry a port. An empty value, a path, a user part or spaces mean
    // no button.
    const struct {
        const char *maker; // nullptr: no key
        const char *opens; // nullptr: no button
    } cases[] = {
        {"www.brevane.test", "http://www.brevane.test"},
        {" maker.test:8080 ", "http://maker.test:8080"},
        {nullptr, nullptr},
        {"", nullptr},
        {"maker.test/path", nullptr},
        {"user@maker.test", nullptr},
        {"not a host", nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.maker ? c.maker : "(no key)");
        // The settings file is removed every round, so the previous case's key cannot carry over.
        QFile::remove(path(QStringLiteral("qn.ini")));
        if (c.maker)
            SettingsKeys::write(SettingsKeys::WebSiteMaker, QString::fromUtf8(c.maker));
        UrlRecorder browser;
        frmAbout about;
        about.show();
        QLabel *site = about.picButton(0);
        QLabel *credits = about.picButton(1);
        EXPECT_EQ(site->isVisible(), c.opens != nullptr);
        EXPECT_TRUE(credits->isVisible());
        if (c.opens) {
            // With both buttons shown, at least 6 pixels must lie between the site button's right
            // edge and the credits' left edge.
            EXPECT_GE(credits->geometry().left() - site->geometry().right(), 6);
            click(site);
            EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(QString::fromUtf8(c.opens))});
        } else {
            // With no site button, the credits move to its left position.
            EXPECT_EQ(credits->geometry().left(), site->geometry().left());
        }
        EXPECT_GE(about.versionLabel()->geometry().left() - credits->geometry().right(), 6);
    }
}

TEST_F(AboutTest, NoButtonLeftRegisteredAfterTheWindowCloses)
{
    // Held by unique_ptr, so the window can be destroyed partway through while the tracker lives
    // on.
    auto about = std::make_unique<frmAbout>();
    about->show();
    moveOver(about->picButton(0));
    moveOver(about->picButton(1));
    EXPECT_FALSE(about->button(0)->hovering()); // both under "Ok", yet told apart
    EXPECT_TRUE(about->button(1)->hovering());
    EXPECT_EQ(tracker.registeredWindow(), about->picButton(1));

    click(about->versionLabel());
    // Closing through the version label must unregister the button and stop polling.
    EXPECT_EQ(tracker.registeredWindow(), nullptr);
    EXPECT_FALSE(tracker.isPolling());
    about.reset();
    under = nullptr;
    // A poll after the window is gone, with the probe cleared, must find nothing left to touch.
    tracker.poll();
}

TEST_F(AboutTest, WindowsSizeToTheirPicturesAndKeepTheDesignedSizeWithoutOne)
{
    const QImage aboutPicture = Module1::loadResourcePicture("frmabout.jpg");
    ASSERT_FALSE(aboutPicture.isNull());
    SettingsKeys::write(SettingsKeys::WebSiteMaker, QStringLiteral("www.brevane.test"));
    frmAbout about;
    // The window takes the size of its background picture.
    EXPECT_EQ(about.size(), aboutPicture.size());
    EXPECT_EQ(about.picButton(0)->geometry(), QRect(22, 211, 81, 40));
    EXPECT_EQ(about.picButton(1)->geometry(), QRect(113, 210, 81, 40));
    EXPECT_EQ(about.versionLabel()->geometry(), QRect(201, 222, 197, 21));
    frmCredits credits;
    EXPECT_EQ(credits.size(), Module1::loadResourcePicture("frmcredits.jpg").size());
    EXPECT_TRUE(credits.windowFlags() & Qt::FramelessWindowHint);

    QWidget bare;
    // With a null picture, the designed size is divided by 15: 7545×3750 gives 503×250.
    PictureWindow::setBackground(&bare, QPixmap(), QSize(7545, 3750));
    EXPECT_EQ(bare.size(), QSize(503, 250));
    // The same division places the box: 1635 and 3150 give (109, 210), and 1215×600 gives 81×40.
    QLabel *box = PictureWindow::pictureBox(&bare, 1635, 3150, QPixmap(), QSize(1215, 600));
    EXPECT_EQ(box->geometry(), QRect(109, 210, 81, 40));
}

using DisclaimerTest = SharedTrackerTest;

TEST_F(DisclaimerTest, CaptionAndThreeParagraphs)
{
    frmDisclaimer risks;
    EXPECT_EQ(risks.windowTitle(), "Understanding the risks...");
    const QString text = risks.textBox()->toPlainText();
    EXPECT_EQ(text, frmDisclaimer::statement());
    // Paragraphs are separated by one blank line, and none may contain a line break of its own.
    const QStringList paragraphs = text.split("\n\n");
    ASSERT_EQ(paragraphs.size(), 3);
    for (const QString &p : paragraphs)
        EXPECT_FALSE(p.contains('\n'));
    EXPECT_TRUE(paragraphs[0].contains("projected range of probable future values"));
    EXPECT_TRUE(paragraphs[1].contains("profit margins and return on equity"));
    EXPECT_TRUE(paragraphs[2].contains("double your money in about five years"));
    EXPECT_TRUE(paragraphs[2].contains("one third of the potential gain"));
    EXPECT_EQ(risks.textBox()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(risks.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(risks.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST_F(DisclaimerTest, CloseButtonClosesWithItsOwnTrackerAndLeavesNothingRegistered)
{
    frmDisclaimer risks;
    risks.show();
    // A click in the text does not close the window, unlike clicks on the About box.
    click(risks.textBox()->viewport());
    EXPECT_TRUE(risks.isVisible());

    // The close button has a tracker of its own, so hovering it registers there and leaves the
    // shared tracker empty.
    clsMouseTracker *own = risks.closeButton()->mouseTracker();
    ASSERT_NE(own, &tracker);
    moveOver(risks.closeBox());
    EXPECT_TRUE(risks.closeButton()->hovering());
    EXPECT_EQ(own->registeredWindow(), risks.closeBox());
    EXPECT_EQ(tracker.registeredWindow(), nullptr);

    click(risks.closeBox());
    EXPECT_FALSE(risks.isVisible());
    EXPECT_EQ(own->registeredWindow(), nullptr);
    EXPECT_FALSE(own->isPolling());

    risks.show();
    moveOver(risks.closeBox());
    // Closing through the window's close box must also unregister the hovered close button.
    risks.close(); // the close box
    EXPECT_FALSE(risks.isVisible());
    EXPECT_EQ(own->registeredWindow(), nullptr);
}

TEST_F(DisclaimerTest, OpensOnItsTextShowingTheKeyboardThereAndTabReachesClose)
{
    frmDisclaimer risks;
    risks.show();
    QApplication::setActiveWindow(&risks);
    // The text shows no cursor: the mark frames it while it has the keyboard.
    const auto framed = [&risks] {
        // Only a direct child of the text box counts, so a FocusFrame placed deeper is not
        // mistaken for the mark.
        const auto *frame = risks.textBox()->findChild<FocusFrame *>(QString(), Qt::FindDirectChildrenOnly);
        return frame && frame->isVisible();
    };
    ASSERT_TRUE(risks.textBox()->hasFocus());
    EXPECT_TRUE(framed());
    QTest::keyClick(risks.textBox(), Qt::Key_Tab);
    EXPECT_TRUE(risks.closeBox()->hasFocus());
    EXPECT_FALSE(framed());
    // Space activates the focused close box, just as a click does.
    QTest::keyClick(risks.closeBox(), Qt::Key_Space);
    EXPECT_FALSE(risks.isVisible());
}

} // namespace
