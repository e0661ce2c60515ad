#pragma once

#include "DialogButton.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QLineEdit;
class clsCompany;

// "Quarrin IV - Change Price": replaces the company's current price with one
// the user types. A price taken recalculates the study before the dialog
// closes; a text that is no price is refused and the dialog stays open.
class frmPrice : public QDialog
{
    Q_OBJECT
  public:
    explicit frmPrice(QWidget *parent = nullptr);
    ~frmPrice() override;

    // The company whose price the dialog edits; fills the box ("#0.00",
    // empty without a price). `register` is a keyword in C++.
    void Register(clsCompany *company);
    // True when the box holds a price and it was stored.
    bool applyPrice();

    QLineEdit *txtPrice() const { return m_txtPrice; }
    QLabel *picOk() const { return m_ok.box; }
    QLabel *picCancel() const { return m_cancel.box; }

    void done(int result) override;

  public slots:
    void update();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QPointer<clsCompany> m_company;
    QLineEdit *m_txtPrice = nullptr;
    DialogButton m_ok;
    DialogButton m_cancel;
};
