#pragma once

#include <QImage>
#include <QWidget>

// The main window's concept panel: a thin picture stacked as tiles from the
// top down as its background, the concept picture of the current view over
// them at its top left corner while it is shown.
class ConceptPanel : public QWidget
{
    Q_OBJECT
  public:
    explicit ConceptPanel(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QImage picture() const { return m_picture; }
    // Whether the picture shows over the tiles.
    void setPictureShown(bool shown);
    bool pictureShown() const { return m_pictureShown; }
    void setTile(const QImage &tile);
    QImage tile() const { return m_tile; }
    // How many tiles are shown, the first one `top` pixels from the top.
    void setTiles(int count, int top);
    int tileCount() const { return m_tiles; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    QImage m_picture;
    QImage m_tile;
    bool m_pictureShown = true;
    int m_tiles = 0;
    int m_top = 0;
};
