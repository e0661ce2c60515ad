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
    if (pixels != m_surface.pixelSize())
        m_surface.resize(pixels);
    resize(pixels);
}

void PageBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_surface.image());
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
