/*
 * Maps each border kind to window flags. Every kind but None is built on the same titled dialog.
 */
#include "WindowBorder.h"

namespace WindowBorder
{

Qt::WindowFlags flags(Kind kind)
{
    // CustomizeWindowHint: only the hints named here, none the platform adds.
    const Qt::WindowFlags titled = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (kind) {
    case Kind::FixedDialog:
        return titled | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case Kind::FixedNoControlBox:
        return titled | Qt::MSWindowsFixedSizeDialogHint;
    case Kind::SizableNoMinMax:
        return titled | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case Kind::None:
        break;
    }
    // Kind::None, and any value outside the enum, ends here as a frameless dialog with no title
    // bar.
    return Qt::Dialog | Qt::FramelessWindowHint;
}

} // namespace WindowBorder
