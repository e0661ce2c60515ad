/*
 * Hands every notice to one static message box and installs the window hold.
 */
#include "FrameUi.h"

#include "InputBlocker.h"
#include "MessageBoxNotifier.h"

namespace FrameUi
{

void install()
{
    static MessageBoxNotifier messageBox;
    Msg::setWindowNotifier(&messageBox);
    InputBlocker::install();
}

} // namespace FrameUi
