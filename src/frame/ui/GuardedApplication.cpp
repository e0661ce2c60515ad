/*
 * Catches whatever escapes event delivery: notify sends each event through guarded, which reports
 * an escaping exception and gives false. exec sets a file-wide flag while the program's loop runs,
 * and outermostLoopLevel reads it. report takes the text from a std::exception, or keeps a generic
 * one, and shows it in a message box, falling back to the log.
 */
#include "GuardedApplication.h"

#include "Notifier.h"

#include <QScopedValueRollback>
#include <stdexcept>

namespace
{

bool g_inExec = false;

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    return guarded([&] { return QApplication::notify(receiver, event); });
}

int GuardedApplication::exec()
{
    // The rollback clears the flag when exec returns or throws.
    const QScopedValueRollback inExec(g_inExec, true);
    return QApplication::exec();
}

int GuardedApplication::outermostLoopLevel()
{
    return g_inExec ? 1 : 0;
}

bool GuardedApplication::guarded(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (...) {
        report(std::current_exception());
        return false;
    }
}

void GuardedApplication::report(std::exception_ptr error)
{
    QString what = QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        what = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    // A failure while telling of one must not end the program either.
    try {
        Msg::box(QStringLiteral("Quarrin could not finish what it was doing:\n\n") + what +
                     QStringLiteral("\n\nYour Quarrin database keeps every save that was completed."),
                 MsgButtons::Ok, MsgIcon::Critical);
    } catch (...) {
        qCritical("Quarrin could not finish what it was doing: %s", qPrintable(what));
    }
}
