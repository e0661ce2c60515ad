/*
 * Builds the OK/Cancel prompt from a Layout chosen by a subclass: the background picture is sized
 * to the design, and the label and the two picture buttons are placed from twips through px. Both
 * buttons, Enter and Esc go through answerWith, which records the answer, runs the answered hook
 * and accepts. done unregisters the buttons from the shared mouse tracker and clears any hover
 * before closing, and exec resets the answer, so each showing starts clean.
 */
#include "PicturePrompt.h"

#include "DialogPlace.h"
#include "PictureWindow.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"

#include <QKeyEvent>
#include <QLabel>

using PictureWindow::px;

PicturePrompt::PicturePrompt(const Layout &layout, QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedNoControlBox))
{
    setModal(true);
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmokcancel.jpg")), layout.designTwips);

    m_label = new QLabel(this);
    const QRect &l = layout.labelTwips;
    m_label->setGeometry(px(l.x()), px(l.y()), px(l.width()), px(l.height()));
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setFont(WindowFont::make(layout.labelFamily, 12));
    m_label->setStyleSheet(QStringLiteral("color: rgb(32, 32, 32); background: transparent;"));

    // Index 0 is OK and 1 Cancel, matching picCmd and the lambda's i == 0 test.
    const QPoint places[] = {layout.okTwips, layout.cancelTwips};
    const DialogButton::Look looks[] = {{"OK", "okoff.jpg", "okON.jpg", nullptr, "OK"},
                                        {"Cancel", "canceloff.jpg", "cancelON.jpg", nullptr, "Cancel"}};
    for (int i = 0; i < 2; ++i) {
        // Both buttons share one size, 1215 by 510 twips.
        m_buttons[i].make(this, looks[i], QRect(places[i], QSize(1215, 510)), clsMouseTracker::shared(),
                          [this, i] { answerWith(i == 0 ? Ok : Cancel); });
        m_buttons[i].box->setObjectName(QStringLiteral("picCmd%1").arg(i));
    }
    DialogPlace::centreOnScreen(this);
}

PicturePrompt::~PicturePrompt()
{
    for (DialogButton &b : m_buttons)
        b.unregister();
}

int PicturePrompt::exec()
{
    // A showing closed without a button or key, for example through done called from elsewhere,
    // then reports Unanswered instead of the previous answer.
    m_answer = Unanswered;
    return QDialog::exec();
}

void PicturePrompt::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        answerWith(Ok);
    else if (event->key() == Qt::Key_Escape)
        answerWith(Cancel);
    else
        QDialog::keyPressEvent(event);
}

void PicturePrompt::answerWith(Answer a)
{
    m_answer = a;
    // The hook runs before accept, so a subclass sees the answer while the window is still open.
    answered(a);
    accept();
}

void PicturePrompt::done(int result)
{
    // Hidden until it is shown again: the tracker lets go of its buttons.
    for (DialogButton &b : m_buttons) {
        b.unregister();
        // A button still under the pointer is told the mouse left, so it is not still hovering
        // when the window is shown again.
        if (b.ctrl->hovering())
            b.ctrl->mouseExit(b.ctrl->key(), nullptr);
    }
    QDialog::done(result);
}
