/*
 * Covers the start-up steps. The update check compares the Updates/WebVersion setting with the
 * running version. The yes/no prompt writes its answer into a shared clsCollector bag.
 * SingleInstance lets a second start reach the first over a local socket only the user can open.
 * The splash and the large-font windows are checked for their timing and exact texts. Every
 * StartupTest runs over DataDirTest's data folder, so the settings these tests write go there.
 */
#include "APIDeclares.h"
#include "Clock.h"
#include "SingleInstance.h"
#include "Startup.h"
#include "TestSupport.h"
#include "clsCollector.h"
#include "frmLargeFont.h"
#include "frmSplash.h"
#include "frmYesNo.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <sys/stat.h>

namespace
{

// Adds nothing to DataDirTest, so these tests get its data-folder setup under their own suite
// name.
class StartupTest : public DataDirTest
{
};

TEST_F(StartupTest, AnnouncedVersionIsNewerOnlyWhenItReadsAndExceedsOurs)
{
    // Each text is stored as the announced version, next to whether it must count as newer than
    // the running 4.1.6. Three readable dot-separated parts are needed, and a leading space is
    // tolerated: " 4.1.7" counts. "4.1", "4..7", "4.x.1" and "4.1.99999" do not.
    const struct {
        const char *web;
        bool newer;
    } cases[] = {
        {"4.1.6", false}, {"4.1.7", true},  {"4.2.0", true}, {"5.0.0", true},      {"4.0.9", false}, {"3.9.9", false},
        {"4.1", false},   {"4.x.1", false}, {"", false},     {"4.1.99999", false}, {"4..7", false},  {" 4.1.7", true},
    };
    // Runs before the loop writes anything, so it covers the case where the key is absent.
    EXPECT_FALSE(Module1::isNewerVersionAvailable()); // no key at all
    for (const auto &c : cases) {
        // The ASSERT stops the test if writing fails, since the check below would then read the
        // previous case's value.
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
        // The zero timer delivers the press from inside the loop that exec() runs, so the answer
        // can end that loop.
        QTimer::singleShot(0, &prompt, [&] {
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(&prompt, &press);
        });
        prompt.exec();
        EXPECT_EQ(prompt.parms->item("result").toDouble(), c.result);
    }
    // Closed another way: the answer stays unset.
    frmYesNo prompt;
    prompt.parms = std::make_shared<clsCollector>();
    QTimer::singleShot(0, &prompt, [&] { prompt.reject(); });
    prompt.exec();
    // reject() skips the key handling, so nothing writes "result" and the item stays null.
    EXPECT_TRUE(prompt.parms->item("result").isNull());
}

// The question must be readable on the prompt's picture: its label's area,
// rendered, holds dark text pixels as well as the light panel.
TEST_F(StartupTest, YesNoQuestionShowsOnItsPanel)
{
    frmYesNo prompt;
    prompt.setInstructions(QStringLiteral("There is a newer version of Quarrin Available."));
    // grab() renders the prompt off screen, so the test needs no visible window.
    const QImage shot = prompt.grab().toImage();
    const QRect label = prompt.lblInstructions->geometry();
    int dark = 0, light = 0;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x) {
            // A pixel with a grey level below 96 counts as text and one above 200 as panel. Middle
            // greys count as neither.
            const int grey = qGray(shot.pixel(x, y));
            dark += grey < 96;
            light += grey > 200;
        }
    EXPECT_GT(dark, 50);
    // More than half the label must be light. For a 300×40 label, that means over 6000 light
    // pixels.
    EXPECT_GT(light, label.width() * label.height() / 2);
}

TEST_F(StartupTest, MissingUpdaterIsAnErrorNumber)
{
    // With no updater present, the launcher returns 53 rather than throwing.
    EXPECT_EQ(Module1::launchUpdater(), 53);
}

TEST_F(StartupTest, SecondInstanceAsksTheFirstToComeForward)
{
    SingleInstance first;
    ASSERT_TRUE(first.acquire());
    bool asked = false;
    QEventLoop loop;
    // Connected before the second instance starts, so its request cannot arrive unheard.
    QObject::connect(&first, &SingleInstance::activationRequested, &loop, [&] {
        asked = true;
        loop.quit();
    });
    // The five-second timer ends the wait if no request comes, so the test fails instead of
    // hanging.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    SingleInstance second;
    // A failed acquire is what makes the second instance send its request to the first.
    EXPECT_FALSE(second.acquire());
    loop.exec();
    EXPECT_TRUE(asked);
}

// The socket a second start knocks on is reachable by the user only; one that
// cannot be made is reported, and the instance runs on.
TEST_F(StartupTest, SingleInstanceSocketIsTheUsersOnly)
{
    QString address;
    {
        SingleInstance first;
        ASSERT_TRUE(first.acquire());
        address = first.address();
        ASSERT_FALSE(address.isEmpty());
        struct stat st {
        };
        ASSERT_EQ(::stat(QFile::encodeName(address).constData(), &st), 0);
        EXPECT_TRUE(S_ISSOCK(st.st_mode));
        // Masking with 077 keeps the group and other permission bits; zero means only the owner
        // has access.
        EXPECT_EQ(st.st_mode & 077, 0u);
    }
    // Something that no start may remove stands where the socket goes.
    ASSERT_TRUE(QDir().mkpath(address + QStringLiteral("/blocked")));
    // The handler below captures nothing, so it can become a plain function pointer. It can only
    // reach storage with static duration, hence the static list.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) { warnings << m; });
    SingleInstance alone;
    const bool acquired = alone.acquire();
    // The old handler comes back right after acquire(), so only that call's warnings are counted.
    qInstallMessageHandler(old);
    // Removes the blocking folder so later tests can create the socket there again.
    QDir(address).removeRecursively();
    EXPECT_TRUE(acquired);
    // The instance keeps running without a socket: acquire() succeeds, its address is empty, and
    // exactly one warning names the failure.
    EXPECT_TRUE(alone.address().isEmpty());
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].startsWith(QStringLiteral("A second start of Quarrin cannot reach this one: ")))
        << warnings[0].toStdString();
}

TEST_F(StartupTest, SplashStaysItsTime)
{
    // ManualClock supplies the time, so the 300-unit stay is stepped exactly: still up at 299,
    // closed and accepted at 300.
    ManualClock clock;
    frmSplash splash(nullptr, 300);
    splash.show();
    clock.advance(299);
    EXPECT_TRUE(splash.isVisible());
    clock.advance(1);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
}

TEST(StartupTexts, LargeFontWarningLines)
{
    EXPECT_EQ(frmLargeFont::warningText().split("\r\n").size(), 5);
    const QStringList help = frmFontHelp::instructionsText().split("\r\n");
    // Each line ends with CRLF, so splitting leaves an empty seventeenth element after the last
    // one.
    ASSERT_EQ(help.size(), 17); // sixteen lines, each ended
    EXPECT_EQ(help[3], "\"Advanced\" button. On this window, change the font size to read ");
    EXPECT_EQ(help[9], "\"Advanced\" button. On this window, click the \"Appearance\" tab and ");
    EXPECT_EQ(help[15], "font size to read \"Small Fonts\" and click OK.");
}

// The prompt as the start shows it: its caption and question, Enter for Yes.
TEST_F(StartupTest, UpdatePromptAsksItsQuestion)
{
    const struct {
        int key;
        bool update;
    } cases[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const auto &c : cases) {
        QString caption, question;
        // The timer runs inside the modal loop of askToUpdate(), where activeModalWidget() returns
        // the prompt. An ASSERT failing here returns only from the lambda.
        QTimer::singleShot(0, [&] {
            auto *prompt = qobject_cast<frmYesNo *>(QApplication::activeModalWidget());
            ASSERT_NE(prompt, nullptr);
            caption = prompt->windowTitle();
            question = prompt->lblInstructions->text();
            QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
            QApplication::sendEvent(prompt, &press);
        });
        // askToUpdate() turns the prompt's Return into true and its Escape into false.
        EXPECT_EQ(Module1::askToUpdate(), c.update);
        EXPECT_EQ(caption, "Update Available");
        EXPECT_EQ(question, "There is a newer version of Quarrin Available. Do you wish to update at this time?");
    }
}

TEST(StartupTexts, LargeFontWindowsWordForWord)
{
    frmLargeFont warning;
    EXPECT_EQ(warning.windowTitle(), "Quarrin");
    EXPECT_EQ(frmLargeFont::warningText(), "The font size you are using is not compatible with Quarrin 4.\r\n"
                                           "Please change the font size in the Display properties to Small fonts.\r\n"
                                           "\r\n"
                                           "If you need assistance in setting your font size, please contact\r\n"
                                           "Technical Support");
    EXPECT_EQ(warning.cmdOK->text(), "&Ok");
    EXPECT_EQ(warning.cmdHelp->text(), "&Help");

    frmFontHelp help;
    EXPECT_EQ(help.windowTitle(), "Change Font Size");
    // Checked first, because the next line dereferences the same lookup.
    ASSERT_NE(help.findChild<QPushButton *>("cmdClose"), nullptr);
    EXPECT_EQ(help.findChild<QPushButton *>("cmdClose")->text(), "&Close");
    const QString right = "Right click a blank section on your desktop. Next, left click properties";
    const QString choose = "from the drop down menu. Then, click the settings tab and choose the";
    const QStringList lines = {
        "Windows NT, ME, 98, 2000",
        right,
        choose,
        "\"Advanced\" button. On this window, change the font size to read ",
        "\"Small Fonts\" and click OK.",
        "",
        "Windows XP",
        right,
        choose,
        "\"Advanced\" button. On this window, click the \"Appearance\" tab and ",
        "change the font size to read \"Small Fonts\" and click OK.",
        "",
        "Windows 95",
        right,
        "from the drop down menu. Then, click the settings tab and change the ",
        "font size to read \"Small Fonts\" and click OK.",
    };
    // Every one of the sixteen lines is followed by CRLF, the last one included.
    EXPECT_EQ(frmFontHelp::instructionsText(), lines.join("\r\n") + "\r\n");
}

} // namespace
