/*
 * A modal yes/no prompt drawn over a picture. The constructor lays out a dark window with the
 * question label and two picture buttons registered with the shared mouse tracker. Clicking Yes,
 * clicking No, Enter and Esc all go through answer, which writes 1 or 2 under the Result key of
 * parms when parms is set and then accepts. Every way of closing passes through done, which
 * unregisters both buttons before the dialog finishes; the destructor unregisters them again.
 */
#include "frmYesNo.h"

#include "CollectorKeys.h"
#include "DialogPlace.h"
#include "PictureWindow.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsCollector.h"
#include "clsMouseTracker.h"

#include <QKeyEvent>
#include <QLabel>

using PictureWindow::px;

frmYesNo::frmYesNo(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedNoControlBox))
{
    setWindowTitle(QStringLiteral("Update Available"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(pal);
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("frmyesno.jpg")), QSize(6135, 3645));

    lblInstructions = new QLabel(this);
    lblInstructions->setObjectName(QStringLiteral("lblInstructions"));
    lblInstructions->setGeometry(px(360), px(600), px(5415), px(1815));
    lblInstructions->setWordWrap(true);
    lblInstructions->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInstructions->setAttribute(Qt::WA_TranslucentBackground);
    lblInstructions->setFont(WindowFont::make("MS Sans Serif", 12));
    // The question sits on the picture's white panel.
    QPalette text = lblInstructions->palette();
    text.setColor(QPalette::WindowText, Qt::black);
    lblInstructions->setPalette(text);

    const DialogButton::Look looks[] = {{"Ok", "yes_off.jpg", "yes_ON.jpg", nullptr, "Yes"},
                                        {"Ok", "no_off.jpg", "no_ON.jpg", nullptr, "No"}};
    const int lefts[] = {1680, 3240};
    // Button 0 answers 1 (Yes) and button 1 answers 2 (No); both share top 2880 and size 1215 x
    // 510 and differ only in their left edge.
    for (int i = 0; i < 2; ++i)
        m_buttons[i].make(this, looks[i], QRect(lefts[i], 2880, 1215, 510), clsMouseTracker::shared(),
                          [this, i] { answer(i == 0 ? 1 : 2); });
    DialogPlace::centreOnScreen(this);
}

frmYesNo::~frmYesNo()
{
    releaseButtons();
}

void frmYesNo::setInstructions(const QString &text)
{
    lblInstructions->setText(text);
}

void frmYesNo::keyPressEvent(QKeyEvent *event)
{
    // Both keys write a result through answer rather than closing the dialog without one; any
    // other key keeps QDialog's handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        answer(1);
    else if (event->key() == Qt::Key_Escape)
        answer(2);
    else
        QDialog::keyPressEvent(event);
}

void frmYesNo::answer(int result)
{
    // Without parms the answer is not recorded and the dialog is only accepted.
    if (parms)
        parms->setItem(CollectorKeys::Result, Variant(result));
    accept();
}

void frmYesNo::done(int result)
{
    // Unregistering as the dialog closes stops the tracker calling into the buttons while the
    // window still exists; the destructor calls releaseButtons a second time.
    releaseButtons();
    QDialog::done(result);
}

void frmYesNo::releaseButtons()
{
    for (DialogButton &b : m_buttons)
        b.unregister();
}
