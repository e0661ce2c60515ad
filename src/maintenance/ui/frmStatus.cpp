/*
 * Builds the wait window over its background picture and starts the registered job from the event
 * loop after the first paint. It passes the job's status notifications on to the label, to Cancel
 * or to closing. The window closes only through unload, which disconnects from the job and ends
 * the dialog. Register must happen before the queued start runs, or runJob finds no job and closes
 * straight away. reject and closeEvent do nothing until unload has set m_done.
 */
#include "frmStatus.h"

#include "BlockingWork.h"
#include "DialogPlace.h"
#include "PictureWindow.h"
#include "Service.h"
#include "WindowBorder.h"
#include "WindowFont.h"
#include "clsEvent.h"
#include "clsHighLightCtrl.h"
#include "clsMouseTracker.h"

#include <QCloseEvent>
#include <QLabel>

namespace
{

// Places in twips.
const QRect kStatus(1680, 2040, 5415, 855);
const QRect kCancel(6105, 4560, 1215, 510);
const QSize kDesign(7500, 5250);

// Strips only space characters. Tabs and line breaks at either end stay, unlike QString::trimmed.
QString trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && text.at(to - 1) == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

} // namespace

frmStatus::frmStatus(QWidget *parent) : QDialog(parent, WindowBorder::flags(WindowBorder::Kind::FixedNoControlBox))
{
    setWindowTitle(QStringLiteral("Please wait - - - "));
    PictureWindow::setBackground(this, PictureWindow::picture(QStringLiteral("update_companies.jpg")), kDesign);

    m_lblStatus = new QLabel(this);
    m_lblStatus->setObjectName(QStringLiteral("lblStatus"));
    m_lblStatus->setGeometry(PictureWindow::px(kStatus.left()), PictureWindow::px(kStatus.top()),
                             PictureWindow::px(kStatus.width()), PictureWindow::px(kStatus.height()));
    m_lblStatus->setFont(WindowFont::make("Arial", 14.25, true));
    m_lblStatus->setAlignment(Qt::AlignCenter);
    m_lblStatus->setWordWrap(true);
    m_lblStatus->setTextFormat(Qt::PlainText);
    QPalette pal = m_lblStatus->palette();
    pal.setColor(QPalette::Window, QColor(221, 223, 217));
    pal.setColor(QPalette::WindowText, Qt::black);
    m_lblStatus->setPalette(pal);
    m_lblStatus->setAutoFillBackground(true);

    // The button takes its off and on pictures, the shared mouse tracker for hovering, and
    // picCancel_Click as its click handler.
    m_cancel.make(
        this, QStringLiteral("cancel"), kCancel, PictureWindow::picture(QStringLiteral("update_cancel_off.jpg")),
        PictureWindow::picture(QStringLiteral("update_cancel_on.jpg")), theMouseTracker, [this] { picCancel_Click(); },
        QStringLiteral("Cancel"));
    m_cancel.box->setObjectName(QStringLiteral("picCancel"));
    // The operation's own Cancel: it takes clicks while a download waits.
    BlockingWork::allowInput(m_cancel.box);

    DialogPlace::centreOnScreen(this);
}

frmStatus::~frmStatus() = default;

// The old event is disconnected first, so a second Register never leaves two connections feeding
// this window. A null service clears both the job and the event.
void frmStatus::Register(Service *aService)
{
    m_job = aService;
    if (iStatusEvent)
        disconnect(iStatusEvent.get(), nullptr, this, nullptr);
    iStatusEvent = aService ? aService->StatusChangeEvent() : nullptr;
    if (iStatusEvent)
        connect(iStatusEvent.get(), &clsEvent::notification, this, &frmStatus::iStatusEvent_notification);
}

void frmStatus::setStatusText(const QString &text)
{
    m_text = trimBlanks(text);
    QString shown = m_text;
    // The "\r\n" pairs are replaced before lone '\r', so a pair becomes one line break, not two.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_lblStatus->setText(shown);
}

void frmStatus::Cancel()
{
    m_cancel.ctrl->setEnabled(false);
    setStatusText(QStringLiteral("Canceling ..."));
}

bool frmStatus::cancelEnabled() const
{
    return m_cancel.ctrl->enabled();
}

// Tags are matched without regard to case. Every tag other than CANCEL and DONE is taken as
// progress, and its parameters become the label text.
void frmStatus::iStatusEvent_notification(const QString &Tag, const Variant &parameters)
{
    const QString tag = Tag.toUpper();
    if (tag == QLatin1String("CANCEL"))
        Cancel();
    else if (tag == QLatin1String("DONE"))
        unload();
    else
        setStatusText(parameters.toText());
}

void frmStatus::picCancel_Click()
{
    // A disabled button still reports its clicks.
    if (!cancelEnabled())
        return;
    // The button is disabled before cancelService is called, so a second click returns at the
    // check above.
    m_cancel.ctrl->setEnabled(false);
    if (m_job)
        m_job->cancelService();
}

void frmStatus::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    // Started from the event loop once the first picture is on the screen, so
    // the window shows before the job's first company.
    if (!m_started) {
        m_started = true;
        // The call is queued, so paintEvent returns and the window is on screen before RunService
        // takes over.
        QMetaObject::invokeMethod(this, &frmStatus::runJob, Qt::QueuedConnection);
    }
}

void frmStatus::runJob()
{
    if (m_job)
        m_job->RunService();
    // A job that ended without saying so must not leave the window up.
    unload();
}

void frmStatus::unload()
{
    // unload can be reached twice, from a DONE notification and again when RunService returns. The
    // flag makes the second call do nothing.
    if (m_done)
        return;
    m_done = true;
    // The button and the event are released before done(), so no hover or notification reaches a
    // window that is closing.
    m_cancel.unregister();
    if (iStatusEvent)
        disconnect(iStatusEvent.get(), nullptr, this, nullptr);
    iStatusEvent.reset();
    m_job = nullptr;
    done(QDialog::Accepted);
}

void frmStatus::reject()
{
    // While the job runs, Escape is swallowed. After unload it behaves as usual.
    if (m_done)
        QDialog::reject();
}

void frmStatus::closeEvent(QCloseEvent *event)
{
    if (m_done)
        QDialog::closeEvent(event);
    else
        event->ignore();
}
