/*
 * Edits three preferences: advanced mode, showing instructions at start and opening the judgment
 * wizard after a retrieval. It does this over a background picture that carries all the texts and
 * buttons. Each text strip and command is a DialogButton cut from the background image, with its
 * lit look cut from a second image. A click on a text toggles its checkbox. The event filter,
 * installed on every child, saves on Enter and lights a text when the mouse moves over its box. OK
 * saves the choices to the view manager and settings and then accepts. Cancel rejects. done, which
 * runs either way, unregisters the controls and stores the position.
 */
#include "frmZAVOPreferences.h"

#include "DialogPlace.h"
#include "FocusMark.h"
#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "SettingsKeys.h"
#include "WindowBorder.h"
#include "WindowPictures.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"
#include "clsViewMgr.h"
#include "modHelp.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>

namespace
{

// Places as the background picture draws them, in twips.
const QRect kTexts[3] = {{660, 840, 4500, 300}, {660, 1350, 4500, 300}, {660, 1860, 4500, 300}};
// OK, Cancel and Help, in the order of the actions in the constructor.
const QRect kCmds[3] = {{900, 2790, 1080, 420}, {2160, 2790, 1080, 420}, {3420, 2790, 1080, 420}};
const char *const kCmdKeys[3] = {"Ok", "Cancel", "Help"};
// Shown only when the pictures are missing.
const char *const kTextCaptions[3] = {"Advanced mode", "Show instructions on the opening screen",
                                      "Open the judgment wizard after a retrieval"};
const char *const kCmdCaptions[3] = {"OK", "Cancel", "Help"};

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmZAVOPreferences::frmZAVOPreferences(QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedDialog))
{
    setWindowTitle(QStringLiteral("Quarrin Preferences"));
    Module1::setFormIcon(this);
    const QImage background = Module1::loadResourcePicture(QStringLiteral("frmzavopreferences.jpg"));
    const QImage highlighted = Module1::loadResourcePicture(QStringLiteral("ZAVOPreferences_over.jpg"));
    // The size passed is in twips.
    PictureWindow::setBackground(this, QPixmap::fromImage(background), QSize(5400, 3450));
    DialogPlace::restore(this, SettingsKeys::PreferencesOpenLeft, SettingsKeys::PreferencesOpenTop);

    // Only the boxes show; their texts are in the picture beside them.
    QCheckBox **boxes[3] = {&ckAdvancedMode, &ckShowStartup, &ckShowWiz};
    const char *const names[3] = {"ckAdvancedMode", "ckShowStartup", "ckShowWiz"};
    for (int i = 0; i < 3; ++i) {
        auto *ck = new QCheckBox(this);
        ck->setObjectName(QLatin1String(names[i]));
        // Each box sits at x 300 twips, level with its text strip. The width is 20 raw pixels,
        // while the other values are converted from twips.
        ck->setGeometry(PictureWindow::px(300), PictureWindow::px(kTexts[i].top()), 20, PictureWindow::px(300));
        ck->setAttribute(Qt::WA_TranslucentBackground);
        ck->setMouseTracking(true);
        *boxes[i] = ck;
    }
    // The two settings flags and the view manager's mode set the starting marks. Advanced mode
    // shows unchecked when there is no view manager.
    ckShowWiz->setChecked(SettingsKeys::flag(SettingsKeys::ShowWiz));
    ckShowStartup->setChecked(SettingsKeys::flag(SettingsKeys::ShowInstruction));
    ckAdvancedMode->setChecked(theViewMgr && theViewMgr->AdvancedMode());

    clsMouseTracker *tracker = clsMouseTracker::shared();
    for (int i = 0; i < 3; ++i) {
        // The normal and lit looks are cut from the same rectangle of each image, so a strip looks
        // exactly like the background beneath it.
        m_texts[i].make(
            this, QStringLiteral("Ctrl%1").arg(i), kTexts[i], DialogButton::cut(background, kTexts[i]),
            DialogButton::cut(highlighted, kTexts[i]), tracker, [this, i] { box(i)->toggle(); },
            QLatin1String(kTextCaptions[i]));
        m_texts[i].box->setObjectName(QStringLiteral("picPrefText%1").arg(i));
        // Tab stops at the box, which shows its focus round its text.
        m_texts[i].box->setFocusPolicy(Qt::NoFocus);
        FocusMark::follow(box(i), m_texts[i].box);
    }
    // Index 0 is OK, 1 is Cancel and 2 is Help.
    const std::function<void()> actions[3] = {[this] { savePreferences(); }, [this] { cancelPreferences(); },
                                              [this] { showPreferencesHelp(); }};
    for (int i = 0; i < 3; ++i) {
        m_cmds[i].make(this, QLatin1String(kCmdKeys[i]), kCmds[i], DialogButton::cut(background, kCmds[i]),
                       DialogButton::cut(highlighted, kCmds[i]), tracker, actions[i], QLatin1String(kCmdCaptions[i]));
        m_cmds[i].box->setObjectName(QStringLiteral("picCmd%1").arg(i));
    }
    // Enter saves whichever control has the focus; a move over a box lights its text.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    FocusMark::showFromStart(this);
}

frmZAVOPreferences::~frmZAVOPreferences() = default;

// Any index other than 0 or 1 gives ckShowWiz.
QCheckBox *frmZAVOPreferences::box(int index) const
{
    return index == 0 ? ckAdvancedMode : index == 1 ? ckShowStartup : ckShowWiz;
}

void frmZAVOPreferences::savePreferences()
{
    // Advanced mode goes to the view manager, not to the settings. It is not saved when there is
    // no view manager.
    if (theViewMgr)
        theViewMgr->setAdvancedMode(ckAdvancedMode->isChecked());
    // The two settings are stored as the words "True" or "False".
    auto word = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
    SettingsKeys::write(SettingsKeys::ShowInstruction, word(ckShowStartup->isChecked()));
    SettingsKeys::write(SettingsKeys::ShowWiz, word(ckShowWiz->isChecked()));
    // Accepting after the writes means done, and the position save, follow the new settings.
    accept();
}

void frmZAVOPreferences::cancelPreferences()
{
    reject();
}

void frmZAVOPreferences::showPreferencesHelp()
{
    modHelp::showHelpTopic(this, 4);
}

void frmZAVOPreferences::done(int result)
{
    // All six picture controls are unregistered before the base class closes the dialog.
    for (DialogButton *b : {&m_texts[0], &m_texts[1], &m_texts[2], &m_cmds[0], &m_cmds[1], &m_cmds[2]})
        b->unregister();
    DialogPlace::save(this, SettingsKeys::PreferencesOpenLeft, SettingsKeys::PreferencesOpenTop);
    QDialog::done(result);
}

bool frmZAVOPreferences::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on any filtered control saves and is consumed, so a focused checkbox does not also
    // react to it.
    if (isEnter(event)) {
        savePreferences();
        return true;
    }
    // A move over box i lights text i, just as a move over the text itself would.
    if (event->type() == QEvent::MouseMove)
        for (int i = 0; i < 3; ++i)
            if (watched == box(i))
                m_texts[i].ctrl->MouseMove();
    return QDialog::eventFilter(watched, event);
}

void frmZAVOPreferences::keyPressEvent(QKeyEvent *event)
{
    // Handles Enter that reaches the dialog itself rather than one of its children.
    if (isEnter(event))
        savePreferences();
    else
        QDialog::keyPressEvent(event);
}
