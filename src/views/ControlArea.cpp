/*
 * Keeps an RGB32 copy of the picture that pieces are painted onto, and hit-tests the public region
 * list against the mouse to emit regionMouseMove. Focus stops are child widgets made per region,
 * in region order, each emitting regionActivated with its index; they start disabled until
 * setFocusable turns them on.
 */
#include "ControlArea.h"

#include "FocusMark.h"
#include "PictureWindow.h"

#include <QMouseEvent>
#include <QPainter>

QRect NavRegion::pixels() const
{
    using PictureWindow::px;
    return QRect(px(twips.left()), px(twips.top()), px(twips.width()), px(twips.height()));
}

ControlArea::ControlArea(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
}

void ControlArea::setPicture(const QImage &picture)
{
    // Converted so a QPainter can paint pieces onto it; the new copy drops every piece painted
    // over the old one.
    m_surface = picture.convertToFormat(QImage::Format_RGB32);
    m_pictureSize = picture.size();
    update();
}

void ControlArea::paintPiece(const QImage &piece, const QPoint &twips)
{
    if (piece.isNull() || m_surface.isNull())
        return;
    QPainter p(&m_surface);
    p.drawImage(QPoint(PictureWindow::px(twips.x()), PictureWindow::px(twips.y())), piece);
    p.end();
    update();
}

int ControlArea::regionAt(const QPoint &at) const
{
    // Scanned from the last region back; the first visible hit decides, so a disabled region on
    // top returns -1 without trying those below.
    for (int i = static_cast<int>(regions.size()) - 1; i >= 0; --i) {
        const NavRegion &r = regions[i];
        if (r.visible && r.pixels().contains(at))
            return r.enabled ? i : -1;
    }
    return -1;
}

void ControlArea::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(QPoint(0, 0), m_surface);
}

void ControlArea::mouseMoveEvent(QMouseEvent *event)
{
    const int index = regionAt(event->position().toPoint());
    if (index >= 0)
        emit regionMouseMove(index);
    QWidget::mouseMoveEvent(event);
}

void ControlArea::makeFocusStops()
{
    // Starts at the count already made, so a second call adds stops only for regions appended
    // since.
    for (int i = static_cast<int>(m_stops.size()); i < regions.size(); ++i) {
        auto *stop = new FocusStop(this, [this, i] { emit regionActivated(i); });
        stop->setObjectName(QStringLiteral("lblNavRegion%1").arg(i));
        stop->setGeometry(regions[i].pixels());
        stop->setVisible(regions[i].visible);
        stop->setEnabled(false);
        m_stops.append(stop);
    }
}

QWidget *ControlArea::focusStop(int index) const
{
    return m_stops.value(index);
}

void ControlArea::setFocusable(int index, bool on)
{
    // A disabled widget takes no focus and passes on the one it had.
    if (QWidget *stop = focusStop(index))
        stop->setEnabled(on);
}

void ControlArea::raiseFocusStops()
{
    for (QWidget *stop : std::as_const(m_stops))
        stop->raise();
}
