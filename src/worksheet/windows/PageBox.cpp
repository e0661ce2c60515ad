#include "PageBox.h"

#include <QMouseEvent>
#include <QPainter>

PageBox::PageBox(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PageBox::setPageSize(QSize pixels)
{
    // The page is drawn in the pixels of the screen the box is on.
    const double ratio = devicePixelRatioF();
    if (pixels != m_surface.pixelSize() || ratio != m_surface.pixelRatio())
        m_surface.resize(pixels, ratio);
    resize(pixels);
}

void PageBox::paintEvent(QPaintEvent *)
{
    // One pixel of the picture on each of the screen's.
    const QImage &picture = m_surface.image();
    QPainter p(this);
    p.drawImage(QRectF(QPointF(0, 0), QSizeF(picture.size()) / m_surface.pixelRatio()), picture);
}

void PageBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    emit mouseMoved(at.x() * m_surface.twipsPerPixelX(), at.y() * m_surface.twipsPerPixelY());
}

void PageBox::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

void PageBox::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and a release of the left button on the box.
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    m_pressed = false;
}
