/*
 * Keeps the one installed windows interface in a file-level pointer, unowned, null until
 * install().
 */
#include "DataSourceWindows.h"

namespace
{

DataSourceWindows *g_windows = nullptr;

} // namespace

DataSourceWindows *DataSourceWindows::installed()
{
    return g_windows;
}

void DataSourceWindows::install(DataSourceWindows *windows)
{
    g_windows = windows;
}
