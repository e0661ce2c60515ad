/*
 * Converts the primary screen's logical dots per inch into whole twips per pixel, at 1440 twips to
 * the inch.
 */
#include "Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace Screen
{

namespace
{

int twipsPerPixel(double dotsPerInch)
{
    // Also catches NaN and the 0 given when there is no screen; 120 dots per inch gives 12.
    if (!(dotsPerInch > 0))
        return 15;
    return static_cast<int>(std::lround(1440.0 / dotsPerInch));
}

} // namespace

int twipsPerPixelX()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchX() : 0);
}

int twipsPerPixelY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return twipsPerPixel(screen ? screen->logicalDotsPerInchY() : 0);
}

} // namespace Screen
