/*
 * Keeps one process-wide, unowned pointer to the installed windows, null until install.
 */
#include "FinderWindows.h"

namespace
{

FinderWindows *g_windows = nullptr;

} // namespace

FinderWindows *FinderWindows::installed()
{
    return g_windows;
}

void FinderWindows::install(FinderWindows *windows)
{
    g_windows = windows;
}
