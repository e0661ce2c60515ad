/*
 * Installs the finder's windows once for the whole UI test program and supplies its shared
 * helpers. ModalScript polls every 5 ms for a visible finder window that is modal or that
 * InputBlocker waits for, and hands it to the next scripted step. The key helpers send synthesized
 * key events straight to a widget. shoot saves screenshots when an environment variable names a
 * folder.
 */
#include "FinderWindowTest.h"

#include "FinderDialogs.h"
#include "InputBlocker.h"
#include "PicturePrompt.h"
#include "frmCompanyFinder.h"
#include "frmPatchCompDB.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{

// The finder's windows are installed for every test of this program, as at start.
class FinderWindowsInstalled : public ::testing::Environment
{
  public:
    void SetUp() override { FinderDialogs::install(); }
    // Clears what SetUp installed once every test has run.
    void TearDown() override { FinderWindows::install(nullptr); }
};

// Registers the environment during static initialisation; gtest owns the object, and the variable
// exists only so the call is made.
const auto *const g_installed = ::testing::AddGlobalTestEnvironment(new FinderWindowsInstalled);

} // namespace

// The timer has no parent; the destructor deletes it.
ModalScript::ModalScript(QList<std::function<void(QWidget *)>> steps) : m_steps(std::move(steps)), m_timer(new QTimer)
{
    QObject::connect(m_timer, &QTimer::timeout, [this] {
        // The finder's windows only: the connection check answers itself.
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            w = InputBlocker::waitedFor();
        // Hidden windows and other kinds are left alone until a later tick, so steps only ever see
        // these three window types.
        if (!w || !w->isVisible() ||
            !(qobject_cast<PicturePrompt *>(w) || qobject_cast<frmPatchCompDB *>(w) ||
              qobject_cast<frmCompanyFinder *>(w)))
            return;
        // More windows than steps: the test fails, and the window gets Esc, then done(0) if it is
        // a dialog still showing, so the test is not left waiting on it.
        if (m_steps.isEmpty()) {
            ADD_FAILURE() << "an unexpected window: " << w->windowTitle().toStdString();
            pressKey(w, Qt::Key_Escape);
            if (w->isVisible())
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->done(0);
            return;
        }
        // The step is removed before it runs. A window its step leaves open is found again on the
        // next tick and gets the next step.
        const auto step = m_steps.takeFirst();
        step(w);
    });
    m_timer->start(5);
}

ModalScript::~ModalScript()
{
    // Stops the polling first, so no step runs while leftover steps are counted.
    delete m_timer;
    EXPECT_EQ(m_steps.size(), 0) << "windows that were expected did not show";
}

void pressKey(QWidget *w, int key)
{
    // A press alone, with no text and no release.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

void sendKey(QWidget *w, int key, const QString &text, Qt::KeyboardModifiers mods)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

void typeText(QWidget *w, const QString &text)
{
    // Each character's key code is its uppercase form and its text is the character as typed, so
    // "a" goes as Key_A with text "a".
    for (const QChar c : text)
        sendKey(w, c.toUpper().unicode(), QString(c));
}

void shoot(QWidget *w, const QString &name)
{
    // Nothing is saved when the variable is unset or empty.
    if (!qEnvironmentVariableIsEmpty("QUARRIN_SHOTS"))
        w->grab().save(qEnvironmentVariable("QUARRIN_SHOTS") + QLatin1Char('/') + name + QStringLiteral(".png"));
}
