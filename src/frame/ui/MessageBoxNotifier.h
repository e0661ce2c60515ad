#pragma once

#include "Notifier.h"

// The program's message box: Qt's, with the text, caption, icon and buttons asked for.
class MessageBoxNotifier : public Notifier
{
  public:
    MsgResult show(const QString &text, const QString &title, MsgIcon icon, MsgButtons buttons) override;
};
