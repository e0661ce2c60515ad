#include "clsHighLightCtrl.h"

#include "WindowPictures.h"
#include "clsMouseTracker.h"

#include <QEvent>
#include <QLabel>

clsHighLightCtrl::clsHighLightCtrl(QObject *parent)
    : QObject(parent), m_ownTracker(std::make_unique<clsMouseTracker>()), m_tracker(m_ownTracker.get())
{
}

clsHighLightCtrl::~clsHighLightCtrl()
{
    unregister();
    if (m_box)
        m_box->removeEventFilter(this);
}

void clsHighLightCtrl::Register(const QString &aKey, QLabel *abuttonPictureBox, const QPixmap &amouseOverPicture)
{
    m_key = aKey;
    setOutputButton(abuttonPictureBox);
    m_mouseOver = amouseOverPicture;
    Module1::setHandCursor(m_box);
}

void clsHighLightCtrl::unregister()
{
    if (m_tracker && m_box)
        m_tracker->unregister(this, m_box);
}

void clsHighLightCtrl::setMouseTracker(clsMouseTracker *sharedMouseTracker)
{
    if (!sharedMouseTracker || sharedMouseTracker == m_tracker)
        return;
    if (m_tracker && m_tracker != m_ownTracker.get())
        unregister();
    m_ownTracker.reset();
    m_tracker = sharedMouseTracker;
}

void clsHighLightCtrl::setOutputButton(QLabel *box)
{
    if (m_box == box)
        return;
    if (m_box)
        m_box->removeEventFilter(this);
    m_box = box;
    if (!box)
        return;
    if (m_normal.isNull())
        m_normal = box->pixmap();
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Picture boxes report moves without a pressed button only with tracking on.
    box->setMouseTracking(true);
    box->installEventFilter(this);
}

QLabel *clsHighLightCtrl::outputButton() const
{
    return qobject_cast<QLabel *>(m_box.data());
}

void clsHighLightCtrl::MouseMove()
{
    if (m_isDisabled || m_hovering || !m_box)
        return;
    if (m_tracker)
        m_tracker->Register(this, m_box, m_key);
    m_hovering = true;
    paint();
}

void clsHighLightCtrl::mouseExit(const QString &, QWidget *)
{
    m_hovering = false;
    paint();
}

void clsHighLightCtrl::setEnabled(bool on)
{
    if (on == enabled())
        return;
    m_isDisabled = !on;
    if (m_box) {
        if (on)
            Module1::setHandCursor(m_box);
        else
            m_box->unsetCursor();
    }
    paint();
}

bool clsHighLightCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::MouseMove)
        MouseMove();
    return QObject::eventFilter(watched, event);
}

void clsHighLightCtrl::paint()
{
    QLabel *box = outputButton();
    if (!box)
        return;
    const QPixmap &look = m_isDisabled ? m_disabled : m_hovering ? m_mouseOver : m_normal;
    // A look that was never given falls back to the normal one, so a missing
    // picture leaves a usable button rather than a blank box.
    const QPixmap &shown = look.isNull() ? m_normal : look;
    if (shown.isNull())
        box->clear();
    else
        box->setPixmap(shown);
}
