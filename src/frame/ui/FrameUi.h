#pragma once

// The window layer of the frame, put under the core at the start of a program
// with windows: the message box for every notice, and the hold on the windows
// while blocking work runs.
namespace FrameUi
{

void install();

} // namespace FrameUi
