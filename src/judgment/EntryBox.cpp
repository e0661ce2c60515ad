#include "EntryBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace
{

bool windowSwitch(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

} // namespace

EntryBox::EntryBox(QWidget *parent) : QLineEdit(parent)
{
}

void EntryBox::commitFocused(const QWidget *window)
{
    if (auto *box = qobject_cast<EntryBox *>(window->focusWidget()))
        emit box->committed();
}

void EntryBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Selected after the focus has settled: the click that gave the focus
    // would otherwise put the cursor down and undo the selection.
    if (!windowSwitch(event))
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

void EntryBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!windowSwitch(event))
        emit committed();
}

void EntryBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit committed();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
