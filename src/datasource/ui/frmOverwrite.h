#pragma once

#include "DialogButton.h"

#include <QDialog>
#include <array>

class QLabel;

// "Ok to overwrite?": asks before a company just retrieved from the data
// service replaces the saved company with the same ticker. Its two answers
// are picture buttons cut from the window's background picture.
class frmOverwrite : public QDialog
{
    Q_OBJECT

  public:
    explicit frmOverwrite(QWidget *parent = nullptr);
    ~frmOverwrite() override;

    // Shows the question for the company modally; True when the user chose OK.
    bool PromptUserToContinue(const QString &companyName);

    QLabel *lblInfo() const { return m_lblInfo; }
    // 0 OK, 1 Cancel.
    QLabel *picCmd(int index) const { return m_buttons[index].box; }

  public slots:
    void answerYes();
    void answerNo();

  protected:
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void releaseButtons();

    QLabel *m_lblInfo = nullptr;
    std::array<DialogButton, 2> m_buttons;
    bool m_result = false;
};
