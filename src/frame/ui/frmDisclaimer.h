#pragma once

#include <QDialog>
#include <memory>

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

    QLabel *closeBox() const { return m_closeBox; }
    clsHighLightCtrl *closeButton() const { return m_close.get(); }
    QPlainTextEdit *textBox() const { return m_text; }

    void done(int result) override;

  private:
    QPlainTextEdit *m_text;
    QLabel *m_closeBox;
    std::unique_ptr<clsHighLightCtrl> m_close;
};
