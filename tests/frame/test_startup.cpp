/*
 * Tests start-up pieces: the check for a newer announced version stored in the settings, the
 * yes/no prompt's answer, the updater's error return, the single-instance hand-off, the splash
 * screen's time, and the large-font help texts. The fixture tests use the settings folder set up
 * by DataDirTest.
 */
#include "APIDeclares.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "TestSupport.h"
#include "frmLargeFont.h"
#include "frmSplash.h"
#include "frmYesNo.h"
#include "clsCollector.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QEventLoop>
#include <QTimer>

namespace {

class StartupTest : public DataDirTest
{
};

TEST_F(StartupTest, AnnouncedVersionIsNewerOnlyWhenItReadsAndExceedsOurs)
{
    const struct {
        const char *web;
        bool newer;
    } cases[] = {
        {"4.1.6", false}, {"4.1.7", true}, {"4.2.0", true}, {"5.0.0", true}, {"4.0.9", false},
        {"3.9.9", false}, {"4.1", false},  {"4.x.1", false}, {"", false},    {"4.1.99999", false},
        {"4..7", false},  {" 4.1.7", true},
    };
    // With no WebVersion key the check is false. Each case then writes the key and checks again,
    // so no case depends on an earlier one.
    EXPECT_FALSE(Module1::isNewerVersionAvailable()); // no key at all
    // Only a three-part numeric version above ours counts. Short, lettered, empty or double-dot
    // texts, and a part of 99999, read as not newer, while a leading space is accepted.
    for (const auto &c : cases) {
        ASSERT_TRUE(APIDeclares::writeSetting("Updates", "WebVersion", QString::fromLatin1(c.web)));
        EXPECT_EQ(Module1::isNewerVersionAvailable(), c.newer) << c.web;
    }
}

TEST_F(StartupTest, YesNoPromptAnswersThroughItsBag)
{
    const struct {
        int key;
        double result;
    } cases[] = {{Qt::Key_Return, 1}, {Qt::Key_Escape, 2}};
    for (const auto &c : cases) {
        frmYesNo prompt;
        prompt.parms = std::make_shared<clsCollector>();
        // The key press is posted on a zero timer so it arrives after exec has started the
        // dialog's event loop.
        QTimer::singleShot(0, &prompt, [&] {
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(&prompt, &press);
        });
        prompt.exec();
        // Return stores 1 under result in the collector, and Escape stores 2.
        EXPECT_EQ(prompt.parms->item("result").toDouble(), c.result);
    }
    // Closed another way: the answer stays unset.
    frmYesNo prompt;
    prompt.parms = std::make_shared<clsCollector>();
    QTimer::singleShot(0, &prompt, [&] { prompt.reject(); });
    prompt.exec();
    EXPECT_TRUE(prompt.parms->item("result").isNull());
}

TEST_F(StartupTest, MissingUpdaterIsAnErrorNumber)
{
    EXPECT_EQ(Module1::launchUpdater(), 53);
}

TEST_F(StartupTest, SecondInstanceAsksTheFirstToComeForward)
{
    SingleInstance first;
    ASSERT_TRUE(first.acquire());
    bool asked = false;
    QEventLoop loop;
    QObject::connect(&first, &SingleInstance::activationRequested, &loop, [&] {
        asked = true;
        loop.quit();
    });
    // The five-second timer ends the loop if no request comes, so the test fails instead of
    // hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    SingleInstance second;
    // The second acquire fails because the first holds the instance, and it asks the first to come
    // forward.
    EXPECT_FALSE(second.acquire());
    loop.exec();
    EXPECT_TRUE(asked);
}

TEST_F(StartupTest, SplashStaysItsTime)
{
    frmSplash splash(nullptr, 300);
    QElapsedTimer clock;
    clock.start();
    splash.exec();
    // Ten milliseconds of slack allow for timer granularity.
    EXPECT_GE(clock.elapsed(), 290);
}

TEST(StartupTexts, LargeFontWarningLines)
{
    // The warning text splits on CRLF into five pieces.
    EXPECT_EQ(frmLargeFont::warningText().split("\r\n").size(), 5);
    const QStringList help = frmFontHelp::instructionsText().split("\r\n");
    ASSERT_EQ(help.size(), 17); // sixteen lines, each ended
    EXPECT_EQ(help[3], "\"Advanced\" button. On this window, change the font size to read ");
    EXPECT_EQ(help[9], "\"Advanced\" button. On this window, click the \"Appearance\" tab and ");
    EXPECT_EQ(help[15], "font size to read \"Small Fonts\" and click OK.");
}

} // namespace
