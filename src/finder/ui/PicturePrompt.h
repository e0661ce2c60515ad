#pragma once

#include "DialogButton.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>

class QLabel;

// An OK/Cancel question on the program's striped prompt picture: a label on
// the white panel and two picture buttons below it. Enter answers OK and Esc
// Cancel, like the buttons; answering closes the window, which can be shown
// again and keeps its text.
class PicturePrompt : public QDialog
{
    Q_OBJECT

  public:
    enum Answer { Unanswered = 0, Ok = 1, Cancel = 2 };

    struct Layout {
        QSize designTwips;
        QRect labelTwips;
        const char *labelFamily;
        QPoint okTwips;
        QPoint cancelTwips;
    };

    ~PicturePrompt() override;

    // 0 OK, 1 Cancel.
    QLabel *picCmd(int index) const { return m_buttons[index].box; }
    // The answer of the last showing.
    Answer answer() const { return m_answer; }

    int exec() override;
    void done(int result) override;

  protected:
    PicturePrompt(const Layout &layout, QWidget *parent);
    QLabel *label() const { return m_label; }
    virtual void answered(Answer) {}
    void keyPressEvent(QKeyEvent *event) override;

  private:
    void answerWith(Answer a);

    QLabel *m_label = nullptr;
    std::array<DialogButton, 2> m_buttons;
    Answer m_answer = Unanswered;
};
