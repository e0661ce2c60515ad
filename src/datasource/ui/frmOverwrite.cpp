/*
 * Builds a modal yes/no dialog drawn over a background picture. A label holds the question, and
 * two picture buttons, each cut from the background and from a highlighted picture at the same
 * rectangle, call answerYes or answerNo. PromptUserToContinue resets the result, sets the text,
 * runs exec() and returns the flag that those answers set. Enter and Return answer yes, Escape
 * answers no. Each answer unregisters the buttons before the dialog closes, and the destructor
 * unregisters them as well.
 */
#include "frmOverwrite.h"

#include "PictureWindow.h"
#include "ResourcePicture.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsMouseTracker.h"

#include <QKeyEvent>
#include <QLabel>

namespace
{

const char *const kKeys[2] = {"OK", "Cancel"};
// These rectangles are in the units of the 4500 by 1725 size given to
// PictureWindow::setBackground, and are indexed like kKeys: 0 is OK, 1 is Cancel.
const QRect kButtons[2] = {{2220, 1200, 1035, 270}, {3360, 1200, 1020, 270}};

} // namespace

frmOverwrite::frmOverwrite(QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedNoControlBox))
{
    setWindowTitle(QStringLiteral("Ok to overwrite?"));
    const QImage background = Module1::loadResourcePicture(QStringLiteral("frmoverwrite.jpg"));
    // This is the second picture each button is cut from, at the same rectangle it takes from the
    // background.
    const QImage highlighted = Module1::loadResourcePicture(QStringLiteral("saveon.jpg"));
    PictureWindow::setBackground(this, QPixmap::fromImage(background), QSize(4500, 1725));

    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(PictureWindow::px(60), PictureWindow::px(-15), PictureWindow::px(4395),
                           PictureWindow::px(945));
    m_lblInfo->setWordWrap(true);
    m_lblInfo->setTextFormat(Qt::PlainText); // a name from the data service is text, never markup
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblInfo->setFont(WindowFont::make("Arial", 11.25, true));
    m_lblInfo->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0); background: transparent;"));

    // The order matches kKeys and kButtons, so button 0 answers yes and button 1 answers no.
    const std::function<void()> clicks[] = {[this] { answerYes(); }, [this] { answerNo(); }};
    for (int i = 0; i < 2; ++i) {
        const QRect &at = kButtons[i];
        m_buttons[i].make(this, QLatin1String(kKeys[i]), at, DialogButton::cut(background, at),
                          DialogButton::cut(highlighted, at), clsMouseTracker::shared(), clicks[i],
                          QLatin1String(kKeys[i]));
        // This yields picCmd0 and picCmd1, the same indexes the picCmd accessor uses.
        m_buttons[i].box->setObjectName(QStringLiteral("picCmd%1").arg(i));
    }
}

frmOverwrite::~frmOverwrite()
{
    releaseButtons();
}

void frmOverwrite::releaseButtons()
{
    for (DialogButton &b : m_buttons)
        b.unregister();
}

bool frmOverwrite::PromptUserToContinue(const QString &companyName)
{
    // Reset first, so that a dialog closed without either answer returns false, and a second
    // prompt on the same object does not keep an earlier true.
    m_result = false;
    m_lblInfo->setText(companyName + QStringLiteral(" already exists in your Database!  Overwrite it?"));
    // exec() blocks until accept or reject; answerYes sets m_result before it accepts, so the
    // return reads the user's choice.
    exec();
    return m_result;
}

void frmOverwrite::answerYes()
{
    m_result = true;
    releaseButtons();
    accept();
}

void frmOverwrite::answerNo()
{
    m_result = false;
    releaseButtons();
    reject();
}

void frmOverwrite::keyPressEvent(QKeyEvent *event)
{
    // Both Enter keys answer yes; other keys go on to QDialog.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        answerYes();
        break;
    case Qt::Key_Escape:
        answerNo();
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}
