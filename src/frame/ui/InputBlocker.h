#pragma once

#include "BlockingWork.h"

#include <QList>
#include <QObject>
#include <QPointer>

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
    InputBlocker();
    ~InputBlocker() override;

    // Makes every outermost BlockingWork hold the windows with one of these,
    // and starts keeping the closes asked while the program is not at rest.
    static void install();

    // Nothing runs that a close could destroy something under.
    static bool atRest();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool isBlocked(QWidget *w) const;

    QList<QPointer<QWidget>> m_blocked;
};
