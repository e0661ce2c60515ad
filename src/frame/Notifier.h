#pragma once

#include <QString>

// Every message box of the program goes through one notifier, so that tests
// can read the exact texts and script the answers.
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgResult { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

class Notifier
{
  public:
    virtual ~Notifier() = default;
    virtual MsgResult show(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons) = 0;
};

namespace Msg
{

// The application title, the caption of a box that gives none of its own.
QString appTitle();
void setAppTitle(const QString &title);

// The notifier in use: one a test installed, else the window layer's message
// box, else (a program without windows) the log.
Notifier &current();
// Installs `n` (not owned); nullptr goes back to the message box.
void setNotifier(Notifier *n);
// The window layer's message box (FrameUi::install); not owned.
void setWindowNotifier(Notifier *n);

MsgResult box(const QString &text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
              const QString &title = QString());

} // namespace Msg
