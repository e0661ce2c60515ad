#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

// One navigation region of the main window's map: a rectangle of the
// control-area picture, in twips, that acts as a button.
struct NavRegion {
    QString tag;
    QRect twips;
    QString toolTip;
    bool visible = true;
    bool enabled = true;

    QRect pixels() const;
};

// The main window's control area: the mode's picture, with whatever looks are
// painted over it (they last until the next picture), and the navigation map
// over it as a table of regions. The region under the mouse is found by
// hit-testing, the one made last lying on top where two overlap; a disabled
// region on top gives the regions below it nothing there.
class ControlArea : public QWidget
{
    Q_OBJECT
  public:
    explicit ControlArea(QWidget *parent = nullptr);

    // The picture, at its own size; what was painted over the old one is gone.
    void setPicture(const QImage &picture);
    QImage picture() const { return m_surface; }
    QSize pictureSize() const { return m_pictureSize; }
    // Paints a piece onto the picture, its top left corner at a place in twips.
    void paintPiece(const QImage &piece, const QPoint &twips);

    QList<NavRegion> regions;
    // The region at a point of the area: -1 for none, or for a disabled or
    // hidden one.
    int regionAt(const QPoint &at) const;

    // The keyboard's way to the regions: a focus stop over each, in the
    // regions' order, made once they are set. A stop that is not focusable
    // is left out by Tab.
    void makeFocusStops();
    QWidget *focusStop(int index) const;
    void setFocusable(int index, bool on);
    // The focus mark over a look shown above the picture since.
    void raiseFocusStops();

  signals:
    // The mouse moved over an enabled region (its index).
    void regionMouseMove(int index);
    // Space, Enter or Return on the region's focus stop.
    void regionActivated(int index);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

  private:
    QImage m_surface;
    QSize m_pictureSize;
    QList<QWidget *> m_stops;
};
