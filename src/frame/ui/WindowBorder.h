#pragma once

#include <Qt>

// The borders the windows are designed with, as window flags. A window
// manager that honours the flags draws exactly the boxes listed here.
namespace WindowBorder
{

enum class Kind {
    // Fixed size, a title bar with a close box; no minimise or maximise box.
    FixedDialog,
    // Fixed size, a title bar and no box at all: the window closes itself.
    FixedNoControlBox,
    // Sizable, a title bar with a close box; no minimise or maximise box.
    SizableNoMinMax,
    // No border and no title bar.
    None,
};

Qt::WindowFlags flags(Kind kind);

} // namespace WindowBorder
