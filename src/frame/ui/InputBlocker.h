#pragma once

#include "BlockingWork.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QDialog;
class QWidget;

// The windows' part of BlockingWork: the windows open at its start take no
// input and the wait cursor shows. A close asked of one of them, or of a
// window that a modal window blocks (the window system's close box while a
// message or the wizard is up), is kept and carried out only at rest: no
// blocking work running, no modal or popup window up, and back in the
// outermost event loop, so that no operation or dialog still on the stack
// loses what it uses.
class InputBlocker : public QObject, public BlockingWork::Hold
{
  public:
    // Busy shows the wait cursor; Waiting, where the program waits for the
    // user, keeps the arrow.
    enum class Cursor { Busy, Waiting };
    explicit InputBlocker(Cursor cursor = Cursor::Busy);
    ~InputBlocker() override;

    // Makes every outermost BlockingWork hold the windows with one of these,
    // and starts keeping the closes asked while the program is not at rest.
    static void install();

    // Nothing runs that a close could destroy something under.
    static bool atRest();

    // Waits as exec() does until `dialog`, already shown, has finished or is
    // hidden, while the other windows take no input; its result. Unlike
    // exec() it does not hide the dialog and show it again to make it modal:
    // under some window managers a window unmapped and mapped again in quick
    // succession stays unmapped, and a modal window nobody sees hangs the
    // program.
    static int waitFor(QDialog *dialog);
    // The dialog waitFor waits for, or none.
    static QDialog *waitedFor();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool isBlocked(QWidget *w) const;

    QList<QPointer<QWidget>> m_blocked;
};
