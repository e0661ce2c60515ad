#pragma once

#include "BlockingWork.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The windows' part of BlockingWork: the windows open at its start take no
// input, their close requests wait for its end, the wait cursor shows.
class InputBlocker : public QObject, public BlockingWork::Hold
{
  public:
    InputBlocker();
    ~InputBlocker() override;

    // Makes every outermost BlockingWork hold the windows with one of these.
    static void install();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    bool isBlocked(QWidget *w) const;

    QList<QPointer<QWidget>> m_blocked;
    QList<QPointer<QWidget>> m_closeAsked;
};
