/*
 * Maps a quality index, a relative value and prices to one of five picture file names, and on
 * construction loads those five pictures into a hash under the same names, so any name from
 * quality, value or price finds its pixmap through picture.
 */
#include "CompanyIcons.h"

#include "Globals.h"
#include "PictureWindow.h"

namespace
{

QString letter(double qualityIndex)
{
    return Globals::getRatingLetter(static_cast<float>(qualityIndex));
}

} // namespace

CompanyIcons::CompanyIcons()
{
    for (const char *name : {"redbox.gif", "yellowbox.gif", "greenbox.gif", "bluearrow.gif", "redarrow.gif"})
        m_pictures.insert(QLatin1String(name), PictureWindow::picture(QLatin1String(name)));
}

QString CompanyIcons::quality(double qualityIndex)
{
    const QString rating = letter(qualityIndex);
    if (rating == QLatin1String("G"))
        return QStringLiteral("greenbox.gif");
    if (rating == QLatin1String("Y"))
        return QStringLiteral("yellowbox.gif");
    return QStringLiteral("redbox.gif");
}

QString CompanyIcons::value(double relativeValue)
{
    // The bounds are strict: exactly 110 or exactly 90 gives the green box.
    if (relativeValue > 110)
        return QStringLiteral("redarrow.gif");
    if (relativeValue < 90)
        return QStringLiteral("bluearrow.gif");
    return QStringLiteral("greenbox.gif");
}

bool CompanyIcons::ratedPoorly(double qualityIndex)
{
    return letter(qualityIndex) == QLatin1String("R");
}

QString CompanyIcons::price(double qualityIndex, double buyPrice, std::optional<double> currentPrice)
{
    // Example: buy 10 with price 12 is red, buy 12 with price 12 is green, and a rating of R is
    // red whatever the prices.
    if (ratedPoorly(qualityIndex) || !currentPrice || buyPrice < *currentPrice)
        return QStringLiteral("redbox.gif");
    return QStringLiteral("greenbox.gif");
}
