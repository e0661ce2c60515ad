#pragma once

#include <QLineEdit>

// A box that writes a judgment: its whole text is selected when it gets the
// focus, and it commits on Enter (the focus stays) and again when the focus
// moves elsewhere in the window, changed or not. Leaving the window for
// another one is no commit: the focus comes back to the box.
class EntryBox : public QLineEdit
{
    Q_OBJECT
  public:
    explicit EntryBox(QWidget *parent = nullptr);

    // Closing a window leaves the box being typed in, as a click elsewhere
    // in it does: the box that has the window's focus commits.
    static void commitFocused(const QWidget *window);

  signals:
    void committed();

  protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};
