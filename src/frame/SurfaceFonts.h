#pragma once

#include "Surface.h"

#include <QFont>
#include <QString>

// The pages and windows name Windows fonts; here they are drawn with the
// Liberation families, which keep their widths.
namespace SurfaceFonts
{

// "Arial" gives "Liberation Sans", "Arial Narrow" "Liberation Sans Narrow",
// "Times New Roman" "Liberation Serif", "Courier New" "Liberation Mono" and
// "MS Sans Serif" "Liberation Sans" (letter case ignored); any other name
// stays as it is.
QString family(const QString &name);
// Makes the Windows names resolve to their stand-ins everywhere in the
// program, windows included. Called once at start.
void registerSubstitutes();

// The font at a pixel size of the device it is drawn on.
QFont qfont(const SurfaceFont &font, int pixelSize);
// On a screen of that many twips per pixel: whole pixels, as a screen draws.
int screenPixelSize(const SurfaceFont &font, double twipsPerPixel);
// Text width and line height in twips, measured as a screen of that many
// twips per pixel measures them.
double screenTextWidth(const SurfaceFont &font, const QString &text, double twipsPerPixel);
double screenLineHeight(const SurfaceFont &font, double twipsPerPixel);

} // namespace SurfaceFonts
