/*
 * Shows the plain-text log of a finder database update in a fixed picture window whose Close
 * button is the way out. The update drives it through the UpdateLogWindow calls. showRunning shows
 * it with Close disabled and a wait cursor, and appendLogText adds text as it arrives. Then either
 * showCompleted enables Close and waits on the window, or leaveOpen enables Close and lets the
 * window delete itself once closed. While Close is disabled, reject, window close requests and the
 * button's own click do nothing.
 */
#include "frmPatchCompDB.h"

#include "DialogPlace.h"
#include "InputBlocker.h"
#include "PictureWindow.h"
#include "WindowBorder.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

using PictureWindow::px;

frmPatchCompDB::frmPatchCompDB(QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedNoControlBox)), rtxtInfo(new QPlainTextEdit(this))
{
    setWindowTitle(QStringLiteral("Update Finder Database"));
    // A light ground on any desktop scheme, with dark text.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE6, 0xDE, 0xD0));
    PictureWindow::lightGroundText(pal);
    setPalette(pal);
    setAutoFillBackground(true);
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmpatchcompdb.jpg")), QSize(9660, 5475));

    rtxtInfo->setObjectName(QStringLiteral("rtxtInfo"));
    rtxtInfo->setGeometry(px(105), px(705), px(4620), px(3015));
    rtxtInfo->setReadOnly(true);
    rtxtInfo->setFocusPolicy(Qt::NoFocus);
    rtxtInfo->setFrameShape(QFrame::NoFrame);
    rtxtInfo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette text = rtxtInfo->palette();
    text.setColor(QPalette::Base, Qt::white);
    text.setColor(QPalette::Text, QColor(32, 32, 32));
    rtxtInfo->setPalette(text);

    // The click handler checks closeEnabled itself, so a click that reaches the button while it is
    // disabled does not close the dialog.
    m_button.make(this, {"Close", "close_loff.jpg", "close_lON.jpg", "close_ldisabled.jpg", "Close"},
                  QRect(2790, 3900, 1215, 510), clsMouseTracker::shared(), [this] {
                      if (closeEnabled())
                          accept();
                  });
    m_button.box->setObjectName(QStringLiteral("picCMD"));

    DialogPlace::centreOnScreen(this);
}

frmPatchCompDB::~frmPatchCompDB()
{
    // Paired with make() in the constructor, which was given the shared mouse tracker.
    m_button.unregister();
}

void frmPatchCompDB::setLogText(const QString &text)
{
    // Replacing the text is clearing and then appending, so both paths share the line-end handling
    // and the scroll to the end.
    rtxtInfo->clear();
    appendLogText(text);
}

void frmPatchCompDB::appendLogText(const QString &text)
{
    QString piece = text;
    // Windows line ends become single newlines: "a\r\nb" reaches the editor as "a\nb", with no
    // stray carriage return.
    piece.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The cursor goes to the end first, so each piece lands after all earlier text wherever the
    // cursor was left.
    rtxtInfo->moveCursor(QTextCursor::End);
    rtxtInfo->insertPlainText(piece);
    // Scrolls to the bottom, so the newest line stays in view as the log grows.
    rtxtInfo->verticalScrollBar()->setValue(rtxtInfo->verticalScrollBar()->maximum());
}

void frmPatchCompDB::setCloseEnabled(bool on)
{
    // reject, closeEvent and the button's click each ask closeEnabled, so disabling the control
    // here is what locks the window.
    m_button.ctrl->setEnabled(on);
    // Once the run has ended, Close is the one thing left to do: Enter or
    // Space on it closes.
    if (on)
        m_button.box->setFocus(Qt::OtherFocusReason);
}

bool frmPatchCompDB::closeEnabled() const
{
    return m_button.ctrl->enabled();
}

void frmPatchCompDB::showRunning()
{
    // Close stays disabled while the update runs, so the dialog cannot be closed until
    // showCompleted or leaveOpen enables it.
    setCloseEnabled(false);
    setCursor(Qt::WaitCursor);
    show();
}

void frmPatchCompDB::showCompleted()
{
    setCloseEnabled(true);
    unsetCursor();
    // Modal from here on as it stands, never hidden and shown again.
    InputBlocker::waitFor(this);
}

void frmPatchCompDB::leaveOpen()
{
    setCloseEnabled(true);
    unsetCursor();
    // No wait happens here; the window frees itself when the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
}

void frmPatchCompDB::reject()
{
    if (closeEnabled())
        QDialog::reject();
}

void frmPatchCompDB::closeEvent(QCloseEvent *event)
{
    // A close asked while Close is disabled, such as one from the window manager, is ignored and
    // the window stays up.
    if (closeEnabled())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void frmPatchCompDB::keyPressEvent(QKeyEvent *event)
{
    // No keys of its own: Esc and Enter do not close it.
    event->ignore();
}
