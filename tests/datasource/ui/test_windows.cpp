// The data source's windows, as DataSourceDialogs puts them under it.
#include "CheckScript.h"
#include "Clock.h"
#include "DataSourceDialogs.h"
#include "ResourcePicture.h"
#include "ScopedHook.h"
#include "TestSupport.h"
#include "clsCollector.h"
#include "clsMouseTracker.h"
#include "frmCheckConnect.h"
#include "frmOverwrite.h"
#include "frmSaveConfirmation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace
{

// Only a key press is sent, with no release. sendEvent delivers it synchronously, so its effect is
// visible when the call returns.
void pressKey(QWidget *w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

TEST(CheckConnectWindow, FaceSizeAndCancelPlace)
{
    frmCheckConnect window;
    EXPECT_EQ(window.windowTitle(), "Please Wait...");
    EXPECT_EQ(window.size(), QSize(320, 120));
    EXPECT_EQ(window.cancelButton()->geometry(), QRect(120, 73, 81, 34));
    // The button's normal look is the face beneath it.
    const QImage face = Module1::loadResourcePicture("frmcheckconnect.jpg").convertToFormat(QImage::Format_RGB32);
    const auto *box = qobject_cast<QLabel *>(window.cancelButton());
    ASSERT_TRUE(box);
    // Both sides are converted to RGB32 so that a difference in pixel format alone cannot fail the
    // comparison.
    EXPECT_EQ(box->pixmap().toImage().convertToFormat(QImage::Format_RGB32), face.copy(120, 73, 81, 34));
}

// The window starts the check when shown; its Cancel picture and Esc end it
// as a cancel, and it closes by itself.
TEST(CheckConnectWindow, CancelEndsTheCheckAndTheWindow)
{
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Esc" : "Cancel picture");
        auto script = std::make_shared<LookupScript>();
        // A hanging lookup keeps the window in LookingUpService, so the cancel always arrives
        // while the check is still running.
        script->answers.insert("data.test", kHangs);
        clsCollector bag;
        bag.setItem("SiteName", "data.test:80");
        bag.setItem("PriceSiteName", "quote.test");
        frmCheckConnect window;
        window.setTiming({10, 5000, 5000});
        window.setHostLookup(std::make_unique<ScriptedLookup>(script));
        window.initForm(bag);
        // The cancel is queued from inside the modal loop, with a delay, so that it lands after
        // the window has started its check.
        answerNextModal([&](QWidget *) {
            QTimer::singleShot(50, &window, [&] {
                EXPECT_EQ(window.state(), frmCheckConnect::State::LookingUpService);
                if (byKey)
                    pressKey(&window, Qt::Key_Escape);
                else
                    clickCentre(window.cancelButton());
            });
        });
        window.exec();
        EXPECT_EQ(window.state(), frmCheckConnect::State::Closed);
        EXPECT_FALSE(window.isVisible());
        // The bag's Connection item is expected to be 0 after a cancel, whichever way the cancel
        // was made.
        EXPECT_EQ(bag.item("Connection"), Variant(0));
    }
}

// The overwrite question through the installed windows: its text and
// caption, and each way of answering it.
TEST(OverwriteWindowTest, QuestionAndAnswers)
{
    // The question is asked through the dialogs object rather than by building an frmOverwrite
    // directly. This checks the window it actually installs.
    DataSourceDialogs dialogs;
    const struct {
        const char *what;
        std::function<void(frmOverwrite *)> answer;
        bool overwrite;
    } answers[] = {
        {"Esc", [](frmOverwrite *f) { pressKey(f, Qt::Key_Escape); }, false},
        {"Cancel", [](frmOverwrite *f) { clickCentre(f->picCmd(1)); }, false},
        {"Enter", [](frmOverwrite *f) { pressKey(f, Qt::Key_Return); }, true},
        {"OK", [](frmOverwrite *f) { clickCentre(f->picCmd(0)); }, true},
    };
    for (const auto &a : answers) {
        SCOPED_TRACE(a.what);
        QString question, caption;
        // The callback reads the text and caption before answering, because the window closes once
        // answered.
        answerNextModal([&](QWidget *w) {
            auto *f = qobject_cast<frmOverwrite *>(w);
            ASSERT_TRUE(f);
            question = f->lblInfo()->text();
            caption = f->windowTitle();
            a.answer(f);
        });
        EXPECT_EQ(dialogs.askOverwrite(QStringLiteral("Acme Widget Corporation")), a.overwrite);
        EXPECT_EQ(question, QStringLiteral("Acme Widget Corporation already exists in your Database!  Overwrite it?"));
        EXPECT_EQ(caption, QStringLiteral("Ok to overwrite?"));
    }
}

TEST(OverwriteWindowTest, InsideIsItsPictureWithTheQuestionAndTwoAnswers)
{
    frmOverwrite f;
    f.lblInfo()->setText(QStringLiteral("Acme Widget Corporation already exists in your Database!  Overwrite it?"));
    EXPECT_EQ(f.size(), QSize(300, 115));
    EXPECT_EQ(f.lblInfo()->geometry(), QRect(4, -1, 293, 63));
    EXPECT_EQ(f.picCmd(0)->geometry(), QRect(148, 80, 69, 18));
    EXPECT_EQ(f.picCmd(1)->geometry(), QRect(224, 80, 68, 18));
    EXPECT_EQ(f.lblInfo()->textFormat(), Qt::PlainText);
    EXPECT_TRUE(f.lblInfo()->font().bold());
    // Normal and mouse-over looks differ only under the buttons.
    const QImage normal = f.grab().toImage();
    // The move is aimed inside the first button only. The second button's area must then stay
    // unchanged.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), f.picCmd(0)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.picCmd(0), &move);
    const QImage hover = f.grab().toImage();
    EXPECT_NE(normal.copy(f.picCmd(0)->geometry()), hover.copy(f.picCmd(0)->geometry()));
    EXPECT_EQ(normal.copy(f.picCmd(1)->geometry()), hover.copy(f.picCmd(1)->geometry()));
    // Screenshots are saved only when the variable names a directory. Otherwise this block is
    // skipped.
    if (!qEnvironmentVariableIsEmpty("QUARRIN_SHOTS")) {
        f.show();
        normal.save(qEnvironmentVariable("QUARRIN_SHOTS") + QStringLiteral("/frmOverwrite.png"));
        hover.save(qEnvironmentVariable("QUARRIN_SHOTS") + QStringLiteral("/frmOverwrite-hover.png"));
    }
}

// Its buttons hover through the program's one tracker, and leave it when answered.
TEST(OverwriteWindowTest, ButtonsUseTheSharedTracker)
{
    clsMouseTracker tracker;
    // A probe returning null keeps the real cursor position out of the tracker.
    tracker.setCursorProbe([] { return nullptr; });
    // The hook makes this tracker the shared one only for the scope, so other tests keep their
    // own.
    const ScopedHook shared(&clsMouseTracker::setShared, &tracker);
    {
        frmOverwrite f;
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), f.picCmd(1)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(f.picCmd(1), &move);
        EXPECT_EQ(tracker.registeredWindow(), f.picCmd(1));
        // Answering must unregister the button, or the tracker would keep a pointer to a destroyed
        // widget.
        f.answerNo();
        EXPECT_EQ(tracker.registeredWindow(), nullptr);
    }
}

// The save note names the company and closes itself when its time is up, or
// at the first key pressed.
TEST(SaveConfirmationWindow, NamesTheCompanyAndClosesByItselfOrAtAKey)
{
    // The manual clock moves only when advanced, so the close delay is reached exactly when the
    // test chooses.
    ManualClock clock;
    frmSaveConfirmation::setCloseDelay(2500);
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "a key" : "its time");
        QString shown, caption;
        bool openBeforeItsTime = false;
        bool closedAtTheKey = false;
        // The note is not modal: it waits beside the windows, so look for it.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (auto *w = qobject_cast<frmSaveConfirmation *>(top); w && w->isVisible()) {
                    poll.stop();
                    shown = w->message();
                    caption = w->windowTitle();
                    // At 2499 the clock is one short of the 2500 delay, so the note must still be
                    // open.
                    clock.advance(2499);
                    openBeforeItsTime = w->isVisible();
                    if (key) {
                        pressKey(w, Qt::Key_Escape);
                        closedAtTheKey = !w->isVisible();
                    }
                    // This final step reaches 2500, which closes the note in the time case. In the
                    // key case it has already closed.
                    clock.advance(1);
                }
            }
        });
        // The poll runs inside the event processing of confirmSave. The checks after it rely on
        // confirmSave not returning before the note has been found and closed.
        poll.start(1);
        DataSourceDialogs().confirmSave(QStringLiteral("Acme Widget Corporation"));
        EXPECT_EQ(shown, QStringLiteral("Acme Widget Corporation was saved successfully in your Quarrin database!"));
        EXPECT_EQ(caption, QStringLiteral("Save Confirmation"));
        EXPECT_TRUE(openBeforeItsTime);
        EXPECT_EQ(closedAtTheKey, key);
    }
}

} // namespace
