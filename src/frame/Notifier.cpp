#include "Notifier.h"

#include <QtGlobal>

namespace
{

// Without windows (a program or test that has none) a message goes to the
// log and is answered with the choice that does least.
class LogNotifier : public Notifier
{
  public:
    MsgResult show(const QString &text, const QString &title, MsgIcon, MsgButtons buttons) override
    {
        qWarning("%s: %s", qPrintable(title), qPrintable(text));
        switch (buttons) {
        case MsgButtons::Ok:
            return MsgResult::Ok;
        case MsgButtons::YesNo:
            return MsgResult::No;
        case MsgButtons::AbortRetryIgnore:
            return MsgResult::Abort;
        default:
            return MsgResult::Cancel;
        }
    }
};

LogNotifier g_log;
Notifier *g_window = nullptr;
Notifier *g_current = nullptr;
QString g_title = QStringLiteral("ZAVO Quarrin");

} // namespace

namespace Msg
{

QString appTitle()
{
    return g_title;
}

void setAppTitle(const QString &title)
{
    g_title = title;
}

Notifier &current()
{
    if (g_current)
        return *g_current;
    return g_window ? *g_window : g_log;
}

void setNotifier(Notifier *n)
{
    g_current = n;
}

void setWindowNotifier(Notifier *n)
{
    g_window = n;
}

MsgResult box(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    return current().show(text, title.isEmpty() ? g_title : title, icon, buttons);
}

} // namespace Msg
