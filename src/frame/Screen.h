#pragma once

// The display as the pages and windows measure it.
namespace Screen
{

// Twips per pixel of the primary screen, horizontally and vertically: 1440
// over its logical dots per inch, rounded; 15 at 96 dots per inch, which is
// also what a machine without a screen gets.
int twipsPerPixelX();
int twipsPerPixelY();

} // namespace Screen
