#include "clsHighLightCtrl.h"

#include "FocusMark.h"
#include "WindowPictures.h"
#include "clsMouseTracker.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>

namespace
{

// Tab reaches a box only while its button is enabled; a click focus it was
// given stays.
Qt::FocusPolicy tabFocus(Qt::FocusPolicy policy, bool on)
{
    const int bits = on ? policy | Qt::TabFocus : policy & ~Qt::TabFocus;
    return static_cast<Qt::FocusPolicy>(bits);
}

} // namespace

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
    box->setFocusPolicy(tabFocus(box->focusPolicy(), enabled()));
    m_focused = box->hasFocus();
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
        m_box->setFocusPolicy(tabFocus(m_box->focusPolicy(), on));
        if (on)
            Module1::setHandCursor(m_box);
        else
            m_box->unsetCursor();
    }
    paint();
}

bool clsHighLightCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::MouseMove:
            MouseMove();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // A click gives the focus too; the mouse then has its own look.
            m_focused =
                event->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason;
            paint();
            break;
        default:
            break;
        }
    }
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
    // A box without pictures keeps the caption it shows in their place.
    if (shown.isNull()) {
        if (!box->pixmap().isNull())
            box->clear();
    } else
        box->setPixmap(shown);
    // The keyboard's mark is a frame over the look the mouse gives, so that
    // the focused button and the one under the mouse can be told apart.
    const bool frame = m_focused && !m_isDisabled;
    if (frame && !m_focusFrame)
        m_focusFrame = new FocusFrame(box);
    if (m_focusFrame) {
        m_focusFrame->setGeometry(box->rect());
        m_focusFrame->raise();
        m_focusFrame->setVisible(frame);
    }
}
