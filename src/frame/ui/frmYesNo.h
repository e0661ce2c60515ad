#pragma once

#include "DialogButton.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class clsCollector;

// The picture prompt that asks yes or no; the answer goes to parms "result":
// 1 for Yes, 2 for No, unset when it closed another way.
class frmYesNo : public QDialog
{
    Q_OBJECT
  public:
    explicit frmYesNo(QWidget *parent = nullptr);
    ~frmYesNo() override;

    void setInstructions(const QString &text);
    QLabel *lblInstructions;
    QLabel *picCmd(int index) const { return m_buttons[index].box; }
    std::shared_ptr<clsCollector> parms;

    void done(int result) override;

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void answer(int result);
    void releaseButtons();

    std::array<DialogButton, 2> m_buttons;
};
