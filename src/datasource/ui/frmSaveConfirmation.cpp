/*
 * Shows a note after a save that closes itself. showAndWait runs its own event loop until the
 * dialog finishes, and only finish() accepts it, called either by the single-shot timer or by the
 * first key press anywhere in the application while the note is visible. showEvent centres the
 * note, starts the timer and installs the application-wide filter; hideEvent removes that filter.
 * closeEvent refuses closes until finish has set m_timeUp, and paintEvent draws the gradient and
 * border behind the translucent label.
 */
#include "frmSaveConfirmation.h"
#include "DialogPlace.h"
#include "WindowBorder.h"
#include "WindowFont.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace
{

// The delay in milliseconds, shared by every note and read at each show, so setCloseDelay affects
// notes shown after the call.
int g_closeDelay = 2500;
constexpr int kTwipsPerPixel = 15;

// Integer division truncates: px(195) is 13, px(105) is 7, px(4185) is 279 and px(1050) is 70.
int px(int twips)
{
    return twips / kTwipsPerPixel;
}

} // namespace

void frmSaveConfirmation::setCloseDelay(int ms)
{
    g_closeDelay = ms;
}

frmSaveConfirmation::frmSaveConfirmation(QWidget *parent)
    : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedNoControlBox)), m_label(new QLabel(this))
{
    connect(&m_closeTimer, &ClockTimer::timeout, this, &frmSaveConfirmation::finish);
    setWindowTitle(QStringLiteral("Save Confirmation"));
    setModal(true);
    // The background's size: the label with its margins.
    setFixedSize(px(195) * 2 + px(4185), px(105) * 2 + px(1050));
    // With those values the window is 305 by 84 pixels, and the label sits at 13,7 with a size of
    // 279 by 70.
    m_label->setGeometry(px(195), px(105), px(4185), px(1050));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    m_label->setFont(WindowFont::make("Arial", 11.25, true));
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
    m_label->setPalette(pal);
}

void frmSaveConfirmation::initForm(const QString &companyName)
{
    m_label->setText(companyName + QStringLiteral(" was saved successfully in your Quarrin database!"));
}

void frmSaveConfirmation::showAndWait()
{
    setModal(false);
    QEventLoop loop;
    // finish() calls accept(), which emits finished; that quits this local loop, so showAndWait
    // returns.
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

QString frmSaveConfirmation::message() const
{
    return m_label->text();
}

void frmSaveConfirmation::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    DialogPlace::centreOnScreen(this);
    // The timer restarts on every show, so a note shown again waits the full delay.
    m_closeTimer.setSingleShot(true);
    m_closeTimer.start(g_closeDelay);
    // Keys go to the window that has the focus, which need not be the note
    // (the window system may give it the focus late, or not at all).
    qApp->installEventFilter(this);
}

void frmSaveConfirmation::hideEvent(QHideEvent *event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void frmSaveConfirmation::finish()
{
    // Stopping the timer matters on the key path, where it is still running; m_timeUp is what lets
    // closeEvent accept a close from then on.
    m_closeTimer.stop();
    m_timeUp = true;
    accept();
}

bool frmSaveConfirmation::eventFilter(QObject *watched, QEvent *event)
{
    // A key sent to any object is swallowed (returning true stops its delivery) and closes the
    // note; while the note is not visible, keys pass on.
    if (event->type() == QEvent::KeyPress && isVisible()) {
        finish();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmSaveConfirmation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(255, 252, 240));
    g.setColorAt(1, QColor(236, 226, 200));
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(128, 0, 0), 2));
    // The inset keeps the 2-pixel pen inside the widget's edges.
    p.drawRect(rect().adjusted(1, 1, -2, -2));
}

void frmSaveConfirmation::keyPressEvent(QKeyEvent *event)
{
    // Taken by the filter; what a dialog would do with Esc or Enter is not
    // this note's.
    event->accept();
}

void frmSaveConfirmation::closeEvent(QCloseEvent *event)
{
    // Closes that arrive before finish(), such as one from the window system, are ignored.
    if (m_timeUp)
        event->accept();
    else
        event->ignore();
}
