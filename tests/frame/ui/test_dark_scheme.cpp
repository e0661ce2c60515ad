// On a dark desktop the frame's windows keep their texts readable: each is
// drawn in a colour that stands apart from the ground it is painted on.
#include "HelpWindow.h"
#include "InkOnGround.h"
#include "TestSupport.h"
#include "clsMouseTracker.h"
#include "frmAbout.h"
#include "modHelp.h"

#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace
{

// Text reads from about this contrast.
constexpr double kReads = 3.0;

// Each test sets a shared mouse tracker and a dark colour scheme. The destructor deletes the help
// window while that tracker is still set and only then clears it.
class FrameDarkSchemeTest : public DataDirTest
{
  protected:
    FrameDarkSchemeTest() { clsMouseTracker::setShared(&tracker); }
    ~FrameDarkSchemeTest() override
    {
        delete HelpWindow::current();
        clsMouseTracker::setShared(nullptr);
    }

    clsMouseTracker tracker;
    ScopedDarkScheme dark;
};

// Measures the contrast of the ink inside the version label's rectangle on a screenshot of the
// whole about box.
TEST_F(FrameDarkSchemeTest, TheAboutBoxsVersionStandsApartFromItsPicture)
{
    frmAbout about;
    about.show();
    const QImage shot = about.grab().toImage();
    EXPECT_GE(inkContrastIn(shot, about.versionLabel()->geometry()), kReads);
}

TEST_F(FrameDarkSchemeTest, HelpPagesStandApartFromTheirGround)
{
    // The contents, a page and its heading, and a link.
    const struct {
        int topic;
        const char *text;
        const char *link;
    } places[] = {
        {0, "Contents", ""},
        {1, "Quarrin studies one company", ""},
        {1, "Quarrin Help", ""},
        {5, "Preferences", "4.html"},
    };
    // Each entry opens a help topic, finds the given text, and checks the contrast between that
    // text's ink and its ground.
    for (const auto &p : places) {
        SCOPED_TRACE(p.text);
        modHelp::showHelpTopic(nullptr, p.topic);
        auto *browser = HelpWindow::current()->findChild<QTextBrowser *>();
        ASSERT_NE(browser, nullptr);
        const auto shown = shownText(browser, QLatin1String(p.text), QLatin1String(p.link));
        ASSERT_TRUE(shown.has_value());
        EXPECT_GE(shown->contrast(), kReads)
            << "in " << shown->ink.name().toStdString() << " on " << shown->ground.name().toStdString();
    }
}

// Tests whether the keyboard frame that Tab draws around the first link stands out from the page
// behind it.
TEST_F(FrameDarkSchemeTest, TheKeyboardsFrameRoundAHelpLinkShows)
{
    modHelp::showHelpTopic(nullptr, 1);
    HelpWindow *help = HelpWindow::current();
    auto *browser = help->findChild<QTextBrowser *>();
    ASSERT_NE(browser, nullptr);
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    browser->setFocus(Qt::TabFocusReason);
    const QImage without = browser->viewport()->grab().toImage();
    QTest::keyClick(browser, Qt::Key_Tab);
    ASSERT_TRUE(browser->textCursor().hasSelection()) << "the keyboard is on the first link";
    const QImage with = browser->viewport()->grab().toImage();
    ASSERT_EQ(with.size(), without.size());
    // The frame is what Tab added to the page.
    QRect frame;
    // The frame's area is the bounding rectangle of every pixel that changed when Tab was pressed.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                frame |= QRect(x, y, 1, 1);
    ASSERT_FALSE(frame.isEmpty());
    const QColor ground = groundIn(without, frame);
    // Starting at 1 means that if no changed pixel stands out, the check against kReads (3.0)
    // fails.
    double most = 1;
    for (int y = frame.top(); y <= frame.bottom(); ++y)
        for (int x = frame.left(); x <= frame.right(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                most = std::max(most, contrastRatio(QColor(with.pixel(x, y)), ground));
    EXPECT_GE(most, kReads) << "on " << ground.name().toStdString();
}

} // namespace
