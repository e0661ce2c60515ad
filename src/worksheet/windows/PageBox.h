#pragma once

#include "ScreenSurface.h"

#include <QWidget>

// The view window's page: a picture box that keeps what is drawn on it (a
// screen surface the size of the box, in the pixels of its screen) and tells
// where the mouse is, in twips of that surface.
class PageBox : public QWidget
{
    Q_OBJECT
  public:
    explicit PageBox(QWidget *parent = nullptr);

    ScreenSurface &surface() { return m_surface; }
    // The box and its picture take the size; the drawing is kept where it
    // fits, unless the screen's pixel ratio has changed.
    void setPageSize(QSize pixels);

  signals:
    void mouseMoved(double x, double y);
    void clicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    ScreenSurface m_surface;
    bool m_pressed = false;
};
