/*
 * Tests picture buttons (clsHighLightCtrl), the mouse tracker (clsMouseTracker) they share and
 * keyboard use of DialogButton. A button shows one of three pictures in its label: normal, hover
 * or disabled. The tracker holds one registered window and key at a time, and it ends a hover when
 * another registration replaces it or when a poll finds the cursor elsewhere. The fixtures replace
 * the real pointer with a cursor probe that returns `under`, so each poll's outcome is set by the
 * test. Each picture is an 8x8 fill of one colour, so a single pixel tells which picture a label
 * shows.
 */
#include "Clock.h"
#include "DialogButton.h"
#include "ResourcePicture.h"
#include "WidgetEvents.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"
#include "mouseTrackable.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// One colour over the whole picture, so any pixel of it tells which of Normal, Over or Disabled is
// showing.
QPixmap filled(const QColor &c)
{
    QPixmap p(8, 8);
    p.fill(c);
    return p;
}

// Reads the top-left pixel of the label's current pixmap. A label without a pixmap gives an
// invalid QColor, which equals none of the three test colours.
QColor shown(const QLabel *box)
{
    const QPixmap p = box->pixmap();
    return p.isNull() ? QColor() : QColor(p.toImage().pixel(0, 0));
}

// Records each exit as key@objectName, for example "Ok@w1", so one string comparison checks both
// the key and the window that was reported.
struct RecordingListener : mouseTrackable {
    void mouseExit(const QString &key, QWidget *hwnd) override { exits << key + "@" + hwnd->objectName(); }
    QStringList exits;
};

// A button that notes, when told of the exit, whether its neighbour already hovers.
class WatchingButton : public clsHighLightCtrl
{
  public:
    using clsHighLightCtrl::clsHighLightCtrl;
    // Reads the neighbour's state before the base handler runs. A true value would mean the
    // tracker started the new hover before ending this one.
    void mouseExit(const QString &key, QWidget *hwnd) override
    {
        neighbourHoveredFirst = neighbour && neighbour->hovering();
        clsHighLightCtrl::mouseExit(key, hwnd);
        ++exits;
    }
    // With no neighbour set, neighbourHoveredFirst stays false.
    clsHighLightCtrl *neighbour = nullptr;
    bool neighbourHoveredFirst = false;
    int exits = 0;
};

// Three distinct colours, one for each picture a button can show.
const QColor Normal(Qt::gray), Over(Qt::yellow), Disabled(Qt::darkGray);

// Two 81-pixel-wide labels in one window. B is moved 100 pixels right, so the two never overlap.
class ButtonTest : public ::testing::Test
{
  protected:
    ButtonTest()
    {
        window.resize(300, 100);
        for (auto *box : {&boxA, &boxB}) {
            box->setParent(&window);
            box->setPixmap(filled(Normal));
            box->resize(81, 40);
        }
        boxA.setObjectName("A");
        boxB.setObjectName("B");
        boxB.move(100, 0);
        // Polls see whatever widget the test puts in `under`. Null means the pointer is over no
        // widget of the program.
        tracker.setCursorProbe([this] { return under; });
    }

    // Each button registers its key, its label and its hover picture, and it joins the fixture's
    // tracker rather than keeping one of its own.
    void setUpButton(clsHighLightCtrl &b, QLabel &box, const QString &key)
    {
        b.Register(key, &box, filled(Over));
        b.setMouseTracker(&tracker);
        b.setDisabledPicture(filled(Disabled));
    }

    QWidget window;
    QLabel boxA, boxB;
    clsMouseTracker tracker;
    QWidget *under = nullptr;
};

// A's exit arrives while B is not yet hovering, so the first hover always ends before the second
// begins.
TEST_F(ButtonTest, MovingFromOneButtonToAnotherEndsTheFirstHoverFirst)
{
    WatchingButton a, b;
    setUpButton(a, boxA, "Ok");
    setUpButton(b, boxB, "Cancel");
    a.neighbour = &b;

    moveOver(&boxA);
    EXPECT_TRUE(a.hovering());
    EXPECT_EQ(shown(&boxA), Over);
    EXPECT_EQ(tracker.registeredWindow(), &boxA);

    moveOver(&boxB);
    EXPECT_EQ(a.exits, 1);
    EXPECT_FALSE(a.neighbourHoveredFirst);
    EXPECT_EQ(shown(&boxA), Normal);
    EXPECT_EQ(shown(&boxB), Over);
    EXPECT_EQ(tracker.registeredWindow(), &boxB);
    EXPECT_EQ(tracker.registeredKey(), "Cancel");

    // Further moves over a hovering button change nothing.
    moveOver(&boxB);
    EXPECT_EQ(a.exits, 1);
    EXPECT_TRUE(b.hovering());
}

// Both buttons use the key "Ok". The tracker must still tell them apart, because their windows
// differ.
TEST_F(ButtonTest, TwoButtonsUnderOneKeyOnDifferentBoxesStayApart)
{
    WatchingButton a, b;
    setUpButton(a, boxA, "Ok");
    setUpButton(b, boxB, "Ok");

    moveOver(&boxA);
    moveOver(&boxB);
    EXPECT_EQ(a.exits, 1);
    EXPECT_TRUE(b.hovering());

    // The poll tells them apart by their boxes, not by the key.
    under = &boxB;
    tracker.poll();
    EXPECT_TRUE(b.hovering());
    EXPECT_TRUE(tracker.isPolling());
    under = &boxA;
    // The probe now names boxA, which is not the registered window. B's hover ends, and A, which
    // is no longer registered, gets no second exit (exits stays 1).
    tracker.poll();
    EXPECT_FALSE(b.hovering());
    EXPECT_EQ(shown(&boxB), Normal);
    EXPECT_EQ(a.exits, 1);
    EXPECT_FALSE(tracker.isPolling());
    EXPECT_EQ(tracker.registeredWindow(), nullptr);
}

// Only the exact registered label keeps the hover. A child of the label, the parent window and a
// null probe each end it on the next poll, and polling stops each time.
TEST_F(ButtonTest, PollKeepsTheHoverWhileOverTheBoxAndEndsItOnAChildOrElsewhere)
{
    clsHighLightCtrl a;
    setUpButton(a, boxA, "Ok");
    QWidget child(&boxA);

    for (QWidget *elsewhere : {static_cast<QWidget *>(&child), &window, static_cast<QWidget *>(nullptr)}) {
        moveOver(&boxA);
        under = &boxA;
        tracker.poll();
        EXPECT_TRUE(a.hovering());
        under = elsewhere;
        tracker.poll();
        EXPECT_FALSE(a.hovering());
        EXPECT_FALSE(tracker.isPolling());
    }

    // The same through the running timer.
    moveOver(&boxA);
    // The loop leaves `under` null, so the tracker's own timer ends the hover on its first tick.
    EXPECT_TRUE(waitFor([&] { return !a.hovering(); }));
}

// The probe keeps reporting boxA throughout, so only the Leave event can end this hover.
TEST_F(ButtonTest, LeavingTheBoxEndsTheHoverUnlessThePointerComesBack)
{
    clsHighLightCtrl a;
    setUpButton(a, boxA, "Ok");
    under = &boxA; // a stale cursor position, as outside the program's windows on some platforms

    moveOver(&boxA);
    QEvent leave(QEvent::Leave), enter(QEvent::Enter);
    QApplication::sendEvent(&boxA, &leave);
    QApplication::sendEvent(&boxA, &enter);
    // A Leave that is followed by an Enter, with no pending events run in between, leaves the
    // hover in place.
    QCoreApplication::processEvents();
    EXPECT_TRUE(a.hovering());

    QApplication::sendEvent(&boxA, &leave);
    // With no Enter after it, the Leave ends the hover even though the probe still reports boxA.
    EXPECT_TRUE(waitFor([&] { return !a.hovering(); }));
    EXPECT_EQ(tracker.registeredWindow(), nullptr);
}

TEST_F(ButtonTest, DisabledButtonIgnoresMovesAndShowsTheNormalCursor)
{
    clsHighLightCtrl a;
    setUpButton(a, boxA, "Ok");
    EXPECT_EQ(boxA.cursor().shape(), ModResFiles::handCursor().shape());

    a.setEnabled(false);
    // The label's cursor is unset rather than set to an arrow, so it takes the ordinary cursor
    // from its parent.
    EXPECT_FALSE(boxA.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(shown(&boxA), Disabled);
    moveOver(&boxA);
    EXPECT_FALSE(a.hovering());
    EXPECT_EQ(tracker.registeredWindow(), nullptr);
    EXPECT_EQ(shown(&boxA), Disabled);

    a.setEnabled(true);
    EXPECT_EQ(boxA.cursor().shape(), ModResFiles::handCursor().shape());
    EXPECT_EQ(shown(&boxA), Normal);

    // Setting the state it already has touches nothing.
    boxA.setCursor(Qt::CrossCursor);
    a.setEnabled(true);
    EXPECT_EQ(boxA.cursor().shape(), Qt::CrossCursor);
}

// Disabling a button does not end its hover. Enabling it again before any exit shows the hover
// picture, not the normal one.
TEST_F(ButtonTest, ButtonDisabledWhileHoveringShowsTheHoverAgainWhenEnabledBeforeTheExit)
{
    clsHighLightCtrl a;
    setUpButton(a, boxA, "Ok");
    moveOver(&boxA);
    a.setEnabled(false);
    EXPECT_EQ(shown(&boxA), Disabled);
    a.setEnabled(true);
    EXPECT_EQ(shown(&boxA), Over);
}

// Without setMouseTracker, each Register gives a button its own tracker. Moving onto B therefore
// never reaches A's tracker.
TEST_F(ButtonTest, ButtonsWithoutTheSharedTrackerKeepTheirOwn)
{
    clsHighLightCtrl a, b;
    a.Register("Close", &boxA, filled(Over));
    b.Register("Close", &boxB, filled(Over));
    ASSERT_NE(a.mouseTracker(), b.mouseTracker());
    a.mouseTracker()->setCursorProbe([] { return nullptr; });

    moveOver(&boxA);
    moveOver(&boxB);
    EXPECT_TRUE(a.hovering()); // nobody told it: its tracker is not b's
    a.mouseTracker()->poll();
    // A's own tracker, polled with a probe that always returns null, ends the hover on its first
    // poll.
    EXPECT_FALSE(a.hovering());
    EXPECT_TRUE(b.hovering());
}

class TrackerTest : public ::testing::Test
{
  protected:
    TrackerTest()
    {
        w1.setObjectName("w1");
        w2.setObjectName("w2");
        tracker.setCursorProbe([this] { return under; });
    }
    ManualClock clock; // the tracker polls only when a test says so
    QWidget w1, w2;
    clsMouseTracker tracker;
    RecordingListener l1, l2;
    QWidget *under = nullptr;
};

// Registering the same key and window again, 150 ms into the countdown, resets the countdown to a
// full PollInterval. It sends no exit and keeps l1 as the listener.
TEST_F(TrackerTest, ReRegisteringRestartsTheCountdownAndSendsNoExit)
{
    under = &w1;
    tracker.Register(&l1, &w1, "Ok");
    clock.advance(150);
    tracker.Register(&l2, &w1, "Ok"); // same key and window: still l1's registration
    EXPECT_EQ(tracker.remainingTime(), clsMouseTracker::PollInterval);
    EXPECT_TRUE(l1.exits.isEmpty());
    // Polls go on while the cursor stays, and the first one after it left ends it.
    clock.advance(3 * clsMouseTracker::PollInterval);
    EXPECT_TRUE(l1.exits.isEmpty());
    under = &w2;
    clock.advance(clsMouseTracker::PollInterval);
    // The exit goes to l1 even though l2 registered last, because the re-registration kept l1's
    // entry.
    EXPECT_EQ(l1.exits, QStringList{"Ok@w1"});
    EXPECT_FALSE(tracker.isPolling());
    l1.exits.clear();
    tracker.Register(&l1, &w1, "Ok");

    // The key compares with its letter case.
    tracker.Register(&l2, &w1, "OK");
    // "OK" differs from "Ok", so this counts as a new registration: l1 gets its exit and l2 takes
    // over.
    EXPECT_EQ(l1.exits, QStringList{"Ok@w1"});
    tracker.Register(&l1, &w2, "OK");
    // Moving to another window ends l2's "OK" registration on w1.
    EXPECT_EQ(l2.exits, QStringList{"OK@w1"});
}

// Unregistering is matched on the window alone. A mismatched window changes nothing, and a
// matching one clears the key and stops polling without sending any exit.
TEST_F(TrackerTest, UnregisterSendsNoExitAndIgnoresOtherWindows)
{
    tracker.Register(&l1, &w1, "Ok");
    tracker.unregister(&l1, &w2);
    EXPECT_TRUE(tracker.isPolling());
    EXPECT_EQ(tracker.registeredWindow(), &w1);

    tracker.unregister(&l2, &w1); // the listener is not compared
    EXPECT_FALSE(tracker.isPolling());
    EXPECT_EQ(tracker.registeredWindow(), nullptr);
    EXPECT_TRUE(tracker.registeredKey().isEmpty());
    tracker.poll();
    EXPECT_TRUE(l1.exits.isEmpty());
}

// Destroying the registered widget clears the registration at once, so a later poll calls nobody.
TEST_F(TrackerTest, DestroyedWidgetOrListenerIsNeverCalled)
{
    auto widget = std::make_unique<QWidget>();
    tracker.Register(&l1, widget.get(), "Ok");
    widget.reset();
    EXPECT_EQ(tracker.registeredWindow(), nullptr);
    EXPECT_FALSE(tracker.isPolling());
    tracker.poll();
    EXPECT_TRUE(l1.exits.isEmpty());

    // A listener that goes first is forgotten: the next registration tells nobody.
    auto gone = std::make_unique<RecordingListener>();
    tracker.Register(gone.get(), &w1, "Ok");
    gone.reset();
    EXPECT_FALSE(tracker.isPolling());
    // With l2 registered and the fixture's probe returning null, the poll reports l2's exit.
    tracker.Register(&l2, &w2, "Ok");
    tracker.poll();
    EXPECT_EQ(l2.exits, QStringList{"Ok@w2"});
}

// The button is a child of the window, so deleting the window destroys the button and its label
// while the tracker still holds the label. The tracker must drop the label, and the poll and
// events that follow must touch neither.
TEST_F(TrackerTest, WindowTornDownWhileItsButtonHoversPaintsNothing)
{
    auto window = std::make_unique<QWidget>();
    window->resize(200, 100);
    auto *box = new QLabel(window.get());
    box->resize(81, 40);
    window->show();
    auto *button = new clsHighLightCtrl(window.get()); // released with the window, like a forgotten unregister
    button->Register("Ok", box, filled(Over));
    button->setMouseTracker(&tracker);
    moveOver(box);
    ASSERT_EQ(tracker.registeredWindow(), box);

    window.reset();
    EXPECT_EQ(tracker.registeredWindow(), nullptr);
    under = nullptr;
    tracker.poll();
    QCoreApplication::processEvents();
}

// The shared tracker starts null. Destroying the tracker that was set makes shared() return null
// again.
TEST_F(TrackerTest, SharedTrackerIsWhatStartUpSets)
{
    EXPECT_EQ(clsMouseTracker::shared(), nullptr);
    {
        clsMouseTracker shared;
        clsMouseTracker::setShared(&shared);
        EXPECT_EQ(clsMouseTracker::shared(), &shared);
    }
    EXPECT_EQ(clsMouseTracker::shared(), nullptr);
}

} // namespace

// A window with a text box first and three picture buttons after it, the
// last with a caption in place of its pictures.
class KeyboardButtonTest : public ::testing::Test
{
  protected:
    // A text box comes first in the tab order, then three buttons. Buttons 0 and 1 get normal and
    // hover pictures, while button 2 gets null pixmaps and so shows only its "Close" caption. Each
    // button's click increments its own counter.
    KeyboardButtonTest()
    {
        window.resize(400, 100);
        edit.setParent(&window);
        const QRect twips[3] = {{0, 600, 1215, 600}, {1500, 600, 1215, 600}, {3000, 600, 1215, 600}};
        for (int i = 0; i < 3; ++i)
            buttons[i].make(
                &window, QStringLiteral("B%1").arg(i), twips[i], i < 2 ? filled(Normal) : QPixmap(),
                i < 2 ? filled(Over) : QPixmap(), &tracker, [this, i] { ++clicks[i]; }, QStringLiteral("Close"));
        window.show();
        // Key events drive the focus chain only in the active window, starting from the text box.
        QApplication::setActiveWindow(&window);
        edit.setFocus(Qt::OtherFocusReason);
    }

    QWidget window;
    QLineEdit edit;
    clsMouseTracker tracker;
    DialogButton buttons[3];
    int clicks[3] = {};
};

// Space, Return and keypad Enter click the focused button, while a letter and Ctrl+Space do not.
// Each pass therefore adds 3 clicks to the button that Tab reached.
TEST_F(KeyboardButtonTest, TabReachesEnabledButtonsAndTheirKeysClickThem)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool clicks;
    } keys[] = {{Qt::Key_Space, Qt::NoModifier, true},
                {Qt::Key_Return, Qt::NoModifier, true},
                {Qt::Key_Enter, Qt::KeypadModifier, true},
                {Qt::Key_A, Qt::NoModifier, false},
                {Qt::Key_Space, Qt::ControlModifier, false}};
    for (const bool firstEnabled : {true, false}) {
        buttons[0].ctrl->setEnabled(firstEnabled);
        edit.setFocus(Qt::OtherFocusReason);
        typeKey(Qt::Key_Tab);
        // When button 0 is disabled, Tab skips it, so focus lands on button 1.
        const int at = firstEnabled ? 0 : 1;
        ASSERT_TRUE(buttons[at].box->hasFocus()) << firstEnabled;
        for (const auto &k : keys) {
            const int before = clicks[at];
            typeKey(k.key, k.modifiers);
            EXPECT_EQ(clicks[at], before + (k.clicks ? 1 : 0)) << firstEnabled << " " << k.key;
        }
        // Button 0 gets its 3 clicks only on the pass where it was enabled and focused.
        EXPECT_EQ(clicks[0], firstEnabled ? 3 : 0);
        clicks[0] = clicks[1] = 0;
    }
    // Shift+Tab walks back, past the disabled one to the text box.
    typeKey(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(edit.hasFocus());
}

TEST_F(KeyboardButtonTest, TheFocusedButtonShowsADottedFrameOverTheLookTheMouseGivesIt)
{
    // The box as painted, its dotted frame included, at a corner and inside.
    const auto corner = [](QLabel *box) { return QColor(box->grab().toImage().pixel(1, 1)); };
    // The dotted frame covers pixel (1,1) but not (4,4). Both pixels lie inside the 8x8 picture,
    // so one tests for the frame and the other for the picture under it.
    const auto inside = [](QLabel *box) { return QColor(box->grab().toImage().pixel(4, 4)); };
    QLabel *captioned = buttons[2].box;
    const QColor plain = corner(captioned);

    typeKey(Qt::Key_Tab);
    // Focus without the mouse: the normal picture in a frame, not the hover look.
    EXPECT_EQ(shown(buttons[0].box), Normal);
    EXPECT_NE(corner(buttons[0].box), Normal);
    EXPECT_EQ(inside(buttons[0].box), Normal);
    // The mouse over it: the hover picture, still framed.
    moveOver(buttons[0].box);
    EXPECT_EQ(shown(buttons[0].box), Over);
    EXPECT_NE(corner(buttons[0].box), Over);
    // Calling mouseExit directly ends the hover as the tracker would, so the normal picture
    // returns while the frame stays.
    buttons[0].ctrl->mouseExit(QStringLiteral("B0"), buttons[0].box);
    EXPECT_EQ(shown(buttons[0].box), Normal);
    EXPECT_NE(corner(buttons[0].box), Normal);
    // The hover look of a button without the focus has no frame.
    moveOver(buttons[1].box);
    EXPECT_EQ(corner(buttons[1].box), Over);
    buttons[1].ctrl->mouseExit(QStringLiteral("B1"), buttons[1].box);

    // Moving the focus on removes the frame from the button that lost it.
    typeKey(Qt::Key_Tab);
    EXPECT_EQ(corner(buttons[0].box), Normal);
    EXPECT_NE(corner(buttons[1].box), Normal);

    typeKey(Qt::Key_Tab);
    EXPECT_EQ(corner(buttons[1].box), Normal);
    // A caption-only button is framed like the picture buttons, and its caption text stays
    // unchanged.
    EXPECT_NE(corner(captioned), plain);
    EXPECT_EQ(captioned->text(), QStringLiteral("Close"));
    typeKey(Qt::Key_Tab);
    EXPECT_TRUE(edit.hasFocus());
    EXPECT_EQ(corner(captioned), plain);
    EXPECT_EQ(captioned->text(), QStringLiteral("Close"));

    // A click gives the focus without the focus look.
    buttons[0].box->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(corner(buttons[0].box), Normal);
}
