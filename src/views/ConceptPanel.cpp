/*
 * Draws a tile picture repeated downward from an offset, then the overlay picture at the corner
 * when it is shown; each setter stores its value and schedules a repaint.
 */
#include "ConceptPanel.h"

#include <QPainter>

ConceptPanel::ConceptPanel(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
}

void ConceptPanel::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void ConceptPanel::setPictureShown(bool shown)
{
    m_pictureShown = shown;
    update();
}

void ConceptPanel::setTile(const QImage &tile)
{
    m_tile = tile;
    update();
}

void ConceptPanel::setTiles(int count, int top)
{
    m_tiles = count;
    m_top = top;
    update();
}

void ConceptPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Tile i lands at top + i × tile height, e.g. top 5 and height 20 give 5, 25, 45.
    if (!m_tile.isNull())
        for (int i = 0; i < m_tiles; ++i)
            p.drawImage(QPoint(0, m_top + i * m_tile.height()), m_tile);
    if (m_pictureShown)
        p.drawImage(QPoint(0, 0), m_picture);
}
