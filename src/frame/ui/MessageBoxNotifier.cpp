#include "MessageBoxNotifier.h"

#include "DialogPlace.h"
#include "ModalWindow.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>

namespace
{

// Title bars set their caption in bold beside the window's icon and up to
// three boxes; the box is made wide enough for all of them.
void keepTitleWhole(QMessageBox &box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int wanted = metrics.horizontalAdvance(box.windowTitle()) + 5 * 2 * metrics.height();
    auto *buttons = box.findChild<QDialogButtonBox *>();
    if (!buttons || !box.layout())
        return;
    const QMargins margins = box.layout()->contentsMargins();
    buttons->setMinimumWidth(wanted - margins.left() - margins.right());
}

// The box as asked for: its title, text, icon and buttons.
void setUp(QMessageBox &box, const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons)
{
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case MsgIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MsgIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MsgIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MsgIcon::None:
        break;
    }
    QMessageBox::StandardButtons b;
    switch (buttons) {
    case MsgButtons::Ok:
        b = QMessageBox::Ok;
        break;
    case MsgButtons::OkCancel:
        b = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MsgButtons::YesNo:
        b = QMessageBox::Yes | QMessageBox::No;
        break;
    case MsgButtons::YesNoCancel:
        b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    case MsgButtons::RetryCancel:
        b = QMessageBox::Retry | QMessageBox::Cancel;
        break;
    case MsgButtons::AbortRetryIgnore:
        b = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        break;
    }
    box.setStandardButtons(b);
    keepTitleWhole(box);
}

} // namespace

MsgResult MessageBoxNotifier::show(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons)
{
    // The box waits for the user: the arrow shows over it, also when it comes
    // amid work that shows the wait cursor.
    const bool amidWork = QApplication::overrideCursor() != nullptr;
    if (amidWork)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    // Owned by the window in front, so that it opens centred on it.
    const int answer = ModalWindow::exec<QMessageBox>(
        DialogPlace::owner(), [&](QMessageBox &box) { setUp(box, text, title, icon, buttons); });
    if (amidWork)
        QApplication::restoreOverrideCursor();
    switch (answer) {
    case QMessageBox::Cancel:
        return MsgResult::Cancel;
    case QMessageBox::Yes:
        return MsgResult::Yes;
    case QMessageBox::No:
        return MsgResult::No;
    case QMessageBox::Retry:
        return MsgResult::Retry;
    case QMessageBox::Abort:
        return MsgResult::Abort;
    case QMessageBox::Ignore:
        return MsgResult::Ignore;
    default:
        return MsgResult::Ok;
    }
}
