#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The warning shown when the display is not at 15 twips per pixel.
class frmLargeFont : public QDialog
{
    Q_OBJECT
  public:
    explicit frmLargeFont(QWidget *parent = nullptr);

    static QString warningText();

    QLabel *lblText;
    QPushButton *cmdOK;
    QPushButton *cmdHelp;
};

// Instructions for changing the font size.
class frmFontHelp : public QDialog
{
    Q_OBJECT
  public:
    explicit frmFontHelp(QWidget *parent = nullptr);

    static QString instructionsText();
};
