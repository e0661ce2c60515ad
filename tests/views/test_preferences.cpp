/*
 * Tests frmZAVOPreferences: three check boxes (advanced mode, startup instructions, wizard), each
 * beside a picture of its text, and picture buttons where picCmd(0) is OK, picCmd(1) is Cancel and
 * picCmd(2) is Help. The fixture makes a bound clsViewMgr and records each UserModeChange it emits
 * in modes. The tests read and write settings through APIDeclares in the Startup, Setup and
 * Preferences sections. They cover how the boxes start, what each way of closing stores, where the
 * window opens, the hover pictures and the help topic, and the keyboard focus order.
 */
#include "APIDeclares.h"
#include "DialogButton.h"
#include "FocusMark.h"
#include "HelpWindow.h"
#include "ResourcePicture.h"
#include "SettingsKeys.h"
#include "TestSupport.h"
#include "WidgetEvents.h"
#include "clsViewMgr.h"
#include "frmZAVOPreferences.h"
#include "modHelp.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <array>
#include <functional>
#include <optional>

namespace
{

class PreferencesTest : public DataDirTest
{
  protected:
    void SetUp() override
    {
        DataDirTest::SetUp();
        // Each test gets its own view manager; the connection appends each announced mode, in
        // order, to modes.
        views = std::make_unique<clsViewMgr>(nullptr);
        views->bind();
        QObject::connect(views.get(), &clsViewMgr::UserModeChange, [this](bool on) { modes << on; });
    }
    void TearDown() override
    {
        // The view manager goes before the data directory's teardown. Any help window a test
        // opened is deleted so the next test starts with none; deleting a null pointer does
        // nothing.
        views.reset();
        delete HelpWindow::current();
        DataDirTest::TearDown();
    }

    // Both helpers pass plain section and key names to APIDeclares.
    static QString setting(const char *section, const char *key)
    {
        return APIDeclares::readSetting(QLatin1String(section), QLatin1String(key));
    }
    static void store(const char *section, const char *key, const char *value)
    {
        APIDeclares::writeSetting(QLatin1String(section), QLatin1String(key), QLatin1String(value));
    }

    std::unique_ptr<clsViewMgr> views;
    QList<bool> modes;
};

TEST_F(PreferencesTest, BoxesStartTickedUnlessTheKeyIsExactlyFalse)
{
    struct Case {
        const char *stored; // nullptr: no [Startup] keys
        bool ticked;
    };
    // Only the exact text "False" unticks a box: "false", "", "0" and "True" all leave it ticked.
    const Case cases[] = {{nullptr, true}, {"False", false}, {"false", true}, {"True", true}, {"", true}, {"0", true}};
    for (const Case &c : cases) {
        // Stored keys persist from one case to the next, so the case with no keys has to come
        // first.
        if (c.stored) {
            store("Startup", "ShowWiz", c.stored);
            store("Startup", "ShowInstruction", c.stored);
        }
        frmZAVOPreferences dialog;
        const char *what = c.stored ? c.stored : "(none)";
        EXPECT_EQ(dialog.ckShowWiz->isChecked(), c.ticked) << what;
        EXPECT_EQ(dialog.ckShowStartup->isChecked(), c.ticked) << what;
        // The advanced-mode box ignores the Startup keys and starts unticked while the view
        // manager is in novice mode.
        EXPECT_FALSE(dialog.ckAdvancedMode->isChecked()) << what;
    }
    // The advanced box starts from the view manager's mode, not from a setting.
    views->setAdvancedMode(true);
    frmZAVOPreferences advanced;
    EXPECT_TRUE(advanced.ckAdvancedMode->isChecked());
}

TEST_F(PreferencesTest, OkWritesAllThreeEvenUnchanged)
{
    // Any mode recorded before the dialog opens is dropped, so only OK's announcement is counted.
    modes.clear();
    frmZAVOPreferences dialog;
    dialog.show();
    clickCentre(dialog.picCmd(0));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(setting("Startup", "ShowWiz"), QStringLiteral("True"));
    EXPECT_EQ(setting("Startup", "ShowInstruction"), QStringLiteral("True"));
    // OK writes all three keys even with nothing changed, and UserModeChange(false) is emitted
    // once.
    EXPECT_EQ(setting("Setup", "UserMode"), QStringLiteral("NOVICE"));
    EXPECT_EQ(modes, QList<bool>{false}) << "the mode is announced on every OK";
}

TEST_F(PreferencesTest, ClickingATextTogglesItsBox)
{
    frmZAVOPreferences dialog;
    dialog.show();
    // The array's order is advanced mode, startup, wizard, matching picPrefText(0..2).
    auto states = [&dialog] {
        return std::array<bool, 3>{dialog.ckAdvancedMode->isChecked(), dialog.ckShowStartup->isChecked(),
                                   dialog.ckShowWiz->isChecked()};
    };
    EXPECT_EQ(states(), (std::array<bool, 3>{false, true, true}));
    for (int i = 0; i < 3; ++i) {
        const std::array<bool, 3> before = states();
        std::array<bool, 3> toggled = before;
        toggled[i] = !toggled[i];
        clickCentre(dialog.picPrefText(i));
        EXPECT_EQ(states(), toggled) << i;
        clickCentre(dialog.picPrefText(i));
        EXPECT_EQ(states(), before) << i << ": twice leaves it as it was";
        // The third click leaves each box toggled. Starting from {false, true, true}, the net
        // result is {true, false, false}, which OK stores as ADVANCED, False and False.
        clickCentre(dialog.picPrefText(i));
    }
    clickCentre(dialog.picCmd(0));
    EXPECT_EQ(setting("Setup", "UserMode"), QStringLiteral("ADVANCED"));
    EXPECT_EQ(setting("Startup", "ShowInstruction"), QStringLiteral("False"));
    EXPECT_EQ(setting("Startup", "ShowWiz"), QStringLiteral("False"));
    EXPECT_TRUE(views->AdvancedMode());
}

TEST_F(PreferencesTest, EnterSavesFromAnyControl)
{
    for (int target = 0; target < 5; ++target) {
        // ShowWiz is stored as True first, so a False read afterwards shows that the unticked box
        // was saved.
        store("Startup", "ShowWiz", "True");
        frmZAVOPreferences dialog;
        dialog.show();
        dialog.ckShowWiz->setChecked(false);
        QWidget *targets[5] = {dialog.ckAdvancedMode, dialog.ckShowStartup, dialog.ckShowWiz, dialog.picPrefText(1),
                               &dialog};
        // Even targets get Return and odd ones the keypad's Enter, so both keys are tried across
        // the five targets.
        QKeyEvent enter(QEvent::KeyPress, target % 2 ? Qt::Key_Enter : Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(targets[target], &enter);
        EXPECT_FALSE(dialog.isVisible()) << target;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << target;
        EXPECT_EQ(setting("Startup", "ShowWiz"), QStringLiteral("False")) << target;
    }
}

TEST_F(PreferencesTest, CancelAndTheCloseBoxStoreNothingButThePlace)
{
    for (int way = 0; way < 3; ++way) {
        modes.clear();
        frmZAVOPreferences dialog;
        dialog.show();
        // The place is stored as 15 times the pixel position: 120 gives 1800 and 90 gives 1350.
        dialog.move(120, 90);
        dialog.ckAdvancedMode->setChecked(true);
        dialog.ckShowWiz->setChecked(false);
        // Way 0 clicks Cancel, way 1 uses the close box, and way 2 sends Esc to a check box.
        if (way == 0) {
            clickCentre(dialog.picCmd(1));
        } else if (way == 1) {
            dialog.close();
        } else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(dialog.ckShowWiz, &escape);
        }
        EXPECT_FALSE(dialog.isVisible()) << way;
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << way;
        // No way of closing emits UserModeChange, and the ticked advanced box and unticked wizard
        // box are not stored.
        EXPECT_TRUE(modes.isEmpty()) << way;
        EXPECT_EQ(setting("Startup", "ShowWiz"), QStringLiteral("Empty")) << way;
        EXPECT_EQ(setting("Setup", "UserMode"), QStringLiteral("NOVICE")) << way;
        EXPECT_EQ(setting("Preferences", "OpenLeft"), QStringLiteral("1800")) << way;
        EXPECT_EQ(setting("Preferences", "OpenTop"), QStringLiteral("1350")) << way;
        // A new dialog opens where the last one was moved, read back from OpenLeft and OpenTop.
        frmZAVOPreferences again;
        EXPECT_EQ(again.pos(), QPoint(120, 90)) << way;
    }
}

TEST_F(PreferencesTest, PlacesFromTheSettingsStayOnTheScreen)
{
    // availableGeometry leaves out task bars, so the whole window must fit inside it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char *left;
        const char *top;
        // Where the window lands, given its size; none: centred, as designed.
        std::function<std::optional<QPoint>(QSize)> at;
    };
    const auto centred = [](QSize) { return std::optional<QPoint>(); };
    // A left or top that is not a number centres the window. -9000 is pulled to the screen's
    // top-left. 1e12 pushes the window against the right edge, while a top of 450 gives 30 pixels
    // (450 / 15).
    const Case cases[] = {
        {"abc", "300", centred},
        {"300", "x", centred},
        {"-9000", "-30", [&](QSize) { return std::optional<QPoint>(screen.topLeft()); }},
        {"1e12", "450",
         [&](QSize size) { return std::optional<QPoint>(QPoint(screen.right() + 1 - size.width(), 30)); }},
    };
    for (const Case &c : cases) {
        store("Preferences", "OpenLeft", c.left);
        store("Preferences", "OpenTop", c.top);
        frmZAVOPreferences dialog;
        // frameGeometry includes the title bar and borders, so the window's frame, not just its
        // inside, must be on the screen.
        const QRect r = dialog.frameGeometry();
        EXPECT_TRUE(screen.contains(r)) << c.left;
        if (const std::optional<QPoint> at = c.at(r.size()))
            EXPECT_EQ(r.topLeft(), *at) << c.left;
        else
            EXPECT_EQ(r.center(), screen.center()) << c.left;
    }
}

TEST_F(PreferencesTest, TextsLightUpUnderTheMouseAndHelpOpensItsTopic)
{
    frmZAVOPreferences dialog;
    dialog.show();
    // The expected hover picture is the text's area cut from the full hover image.
    const QImage hover = DialogButton::cut(Module1::loadResourcePicture(QStringLiteral("ZAVOPreferences_over.jpg")),
                                           QRect(660, 840, 4500, 300))
                             .toImage();
    ASSERT_FALSE(hover.isNull());
    EXPECT_NE(dialog.picPrefText(0)->pixmap().toImage(), hover);
    // Moving over the check box, not only over its text picture, lights the text.
    moveOver(dialog.ckAdvancedMode);
    EXPECT_EQ(dialog.picPrefText(0)->pixmap().toImage(), hover) << "a move over the box lights its text";

    clickCentre(dialog.picCmd(2));
    ASSERT_NE(HelpWindow::current(), nullptr);
    // Help opens topic 4 without closing the dialog.
    EXPECT_EQ(HelpWindow::current()->source(), modHelp::topicPage(4));
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace

TEST_F(PreferencesTest, OpensShowingTheKeyboardOnAdvancedModeAndTabReadsDownTheDialog)
{
    frmZAVOPreferences dialog;
    dialog.show();
    // The dialog must be the active window for focusWidget to report its focus, which starts on
    // the advanced-mode box.
    QApplication::setActiveWindow(&dialog);
    // A box shows its focus as the style draws it, with its words (in the
    // picture beside it) framed; a picture button shows its frame.
    QCheckBox *const boxes[3] = {dialog.ckAdvancedMode, dialog.ckShowStartup, dialog.ckShowWiz};
    // A check box counts as shown only if the style would draw keyboard focus on it, its text
    // picture has a visible FocusFrame, and the next box's picture has none. A picture button
    // needs only its own visible frame.
    const auto shown = [&dialog, &boxes](QWidget *at) {
        const auto framed = [](const QWidget *w) {
            const auto *frame = w->findChild<FocusFrame *>(QString(), Qt::FindDirectChildrenOnly);
            return frame && frame->isVisible();
        };
        for (int i = 0; i < 3; ++i) {
            if (at != boxes[i])
                continue;
            QStyleOptionButton look;
            look.initFrom(at);
            const auto drawn = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
            return (look.state & drawn) == drawn && framed(dialog.picPrefText(i)) &&
                   !framed(dialog.picPrefText((i + 1) % 3));
        }
        return framed(at);
    };
    // Tab runs down the three boxes, then OK, Cancel and Help, and wraps to the first box.
    QWidget *const order[] = {dialog.ckAdvancedMode, dialog.ckShowStartup, dialog.ckShowWiz,     dialog.picCmd(0),
                              dialog.picCmd(1),      dialog.picCmd(2),     dialog.ckAdvancedMode};
    for (QWidget *expected : order) {
        QWidget *at = QApplication::focusWidget();
        ASSERT_EQ(at, expected) << (at ? at->objectName().toStdString() : "none");
        EXPECT_TRUE(shown(at)) << at->objectName().toStdString();
        QTest::keyClick(at, Qt::Key_Tab);
    }
    // Space ticks the box the keyboard is on.
    const bool before = dialog.ckShowStartup->isChecked();
    // The last Tab, pressed on the advanced-mode box, leaves focus on the startup box.
    ASSERT_EQ(QApplication::focusWidget(), dialog.ckShowStartup);
    QTest::keyClick(dialog.ckShowStartup, Qt::Key_Space);
    EXPECT_NE(dialog.ckShowStartup->isChecked(), before);
}
