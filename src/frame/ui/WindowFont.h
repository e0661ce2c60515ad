#pragma once

#include <QFont>

// The windows name their fonts as designed ("Arial", "MS Sans Serif"); the
// stand-in that keeps their widths follows the name, for a system that does
// not know it.
namespace WindowFont
{

QFont make(const char *family, double points, bool bold = false);

} // namespace WindowFont
