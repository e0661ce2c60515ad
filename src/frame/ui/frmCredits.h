#pragma once

#include <QDialog>

// The credits: a borderless picture, centred on the screen, gone at a click.
class frmCredits : public QDialog
{
    Q_OBJECT
  public:
    explicit frmCredits(QWidget *parent = nullptr);

  protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
