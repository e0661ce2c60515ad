#pragma once

#include "DialogButton.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class clsHighLightCtrl;

// The risk statement, closed by its close button or the window's close box.
class frmDisclaimer : public QDialog
{
    Q_OBJECT
  public:
    explicit frmDisclaimer(QWidget *parent = nullptr);
    ~frmDisclaimer() override;

    static QString statement();

    QLabel *closeBox() const { return m_close.box; }
    clsHighLightCtrl *closeButton() const { return m_close.ctrl.get(); }
    QPlainTextEdit *textBox() const { return m_text; }

    void done(int result) override;

  private:
    QPlainTextEdit *m_text;
    DialogButton m_close;
};
