/*
 * Tests the picture resources: finding a picture's table number from its file name, decoding every
 * numbered picture, the pixel sizes of named pictures, cutting pictures into slices or twip
 * rectangles with clsPicSplitter, drawing the quality meter, and tinting the logo. Module1 and
 * ModResFiles look pictures up by name and number. clsPicSplitter holds one registered image at a
 * time and cuts from it. frmCommonDialog builds the tinted logo and its overlay. Twip positions
 * become pixels at 15 twips to the pixel, so 150 twips is 10 pixels. The small helpers build a
 * three-colour strip, test a whole image for one colour, and find marker pixels in the logo.
 */
#include "ResourcePicture.h"
#include "clsPicSplitter.h"
#include "frmCommonDialog.h"

#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{

TEST(PictureTableTest, WholeNameInAnyLetterCase)
{
    // Each name maps to its table number, with 0 for no entry. The match takes the whole name,
    // extension included, in any letter case, so a missing or different extension, a leading space
    // and an empty name all give 0.
    const struct {
        const char *name;
        int16_t id;
    } cases[] = {
        {"yes_ON.jpg", 159},
        {"yes_on.jpg", 159},
        {"YES_ON.JPG", 159},
        {"YES_ON", 0},
        {"YES_ON.GIF", 0},
        {"Hand_Cursor", 166},
        {"QN_on.JPG", 315},
        {"Advanced_URhere.jpg", 100},
        {"update_companies.jpg", 348},
        {"Reset", 173},
        {"reseton", 174},
        {"EvenYellow", 167},
        {"chart.jpg", 0},
        {" yes_on.jpg", 0},
        {"", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Module1::getResourceIdFromName(c.name), c.id) << c.name;
}

TEST(PictureTableTest, EveryNumberedPictureDecodesAndNoOther)
{
    int found = 0;
    // Numbers 1 to 999 are tried, and a number counts only when it decodes to a non-null image, so
    // the expected total must match the table entries exactly with nothing extra.
    for (int16_t n = 1; n < 1000; ++n)
        if (!ModResFiles::pictureFromResource(n).isNull())
            ++found;
    EXPECT_EQ(found, 103 + 1);                              // the table and the program icon
    EXPECT_TRUE(ModResFiles::resourceBytes(156).isEmpty()); // a gap in the numbering
}

TEST(PictureTableTest, PicturesHaveTheirWindowsSizes)
{
    // Each expected size is the decoded width and height in pixels; the JPG, GIF, PNG and BMP
    // entries show that each of these formats loads.
    const struct {
        const char *name;
        int w, h;
    } cases[] = {
        {"print_on.jpg", 408, 259},
        {"frmprint.jpg", 408, 259},
        {"Hand_Cursor", 32, 32},
        {"okON.jpg", 81, 34},
        {"close_lON.jpg", 81, 34},
        {"retrieve_ON.jpg", 94, 88},
        {"Judgment_bottom_on.jpg", 744, 35},
        {"Continue_over.gif", 53, 56},
        {"meter.png", 85, 65},
        {"meter_arrow.png", 14, 6},
        {"logo.bmp", 336, 242},
        {"SelectallON.jpg", 45, 29},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Module1::loadResourcePicture(c.name).size(), QSize(c.w, c.h)) << c.name;
    // The program icon is reached by its own number, not by a name.
    EXPECT_EQ(ModResFiles::pictureFromResource(ModResFiles::ProgramIconId).size(), QSize(32, 32));
}

TEST(PictureTableTest, LooksOfOnePictureLineUp)
{
    // Hover and disabled looks are cut at the normal look's rectangles.
    const QStringList families[] = {
        {"frmprint.jpg", "print_on.jpg"},
        {"Advanced.jpg", "Advanced_rollover.jpg", "Advanced_URhere.jpg", "Novice.jpg", "Novice_URhere.jpg"},
        {"buttonbar.jpg", "buttonbaron.jpg", "buttonbar_Disabled.jpg"},
        {"frmprice.jpg", "bg_on.jpg"},
        {"frmoverwrite.jpg", "saveon.jpg"},
        {"judgment_bottom.jpg", "Judgment_bottom_on.jpg"},
        {"Quality_off.jpg", "Quality_on.jpg", "concepts_icon.jpg"},
    };
    for (const QStringList &family : families) {
        // The first name of each family sets the size. It must be non-empty, since two null images
        // are both 0 by 0 and would otherwise match trivially.
        const QSize size = Module1::loadResourcePicture(family.first()).size();
        ASSERT_FALSE(size.isEmpty()) << family.first().toStdString();
        for (const QString &name : family)
            EXPECT_EQ(Module1::loadResourcePicture(name).size(), size) << name.toStdString();
    }
}

TEST(PictureTableTest, OtherNamesComeFromTheResourcesFolder)
{
    // Names outside the table are looked up as files: Meter.PNG finds the meter picture in another
    // letter case, while a file that is not there, a name without an extension and an empty name
    // give a null image.
    EXPECT_EQ(Module1::loadResourcePicture("Meter.PNG").size(), QSize(85, 65));
    EXPECT_TRUE(Module1::loadResourcePicture("chart.jpg").isNull());
    EXPECT_TRUE(Module1::loadResourcePicture("YES_ON").isNull());
    EXPECT_TRUE(Module1::loadResourcePicture("").isNull());
}

// A strip of three coloured parts, 40 pixels (600 twips) wide.
QImage threeColourStrip()
{
    // Red fills columns 0 to 12, green 13 to 26 and blue 27 to 39, so each band sits where one
    // third of 600 twips falls once rounded to pixels.
    QImage strip(40, 10, QImage::Format_RGB32);
    QPainter p(&strip);
    p.fillRect(0, 0, 13, 10, Qt::red);
    p.fillRect(13, 0, 14, 10, Qt::green);
    p.fillRect(27, 0, 13, 10, Qt::blue);
    return strip;
}

bool allOf(const QImage &img, QColor c)
{
    // Returns false at the first pixel that differs; an image with no pixels counts as all of any
    // colour.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y) != c)
                return false;
    return true;
}

TEST(PicSplitterTest, SlicesOfAStrip)
{
    clsPicSplitter cutter;
    cutter.registerImage(threeColourStrip(), 3);
    // 600 twips in three: slice 2 runs from 200 to 400 twips, to the pixel.
    const QImage second = cutter.getImage(2);
    // 200 twips is pixel 13.3 and 400 twips is pixel 26.7; rounded, the slice runs from column 13
    // up to 27, which is 14 pixels, all of them green.
    EXPECT_EQ(second.size(), QSize(14, 10));
    EXPECT_TRUE(allOf(second, Qt::green));
    EXPECT_TRUE(allOf(cutter.getImage(1), Qt::red));
    EXPECT_TRUE(allOf(cutter.getImage(3), Qt::blue));

    const QImage bar = Module1::loadResourcePicture("buttonbaron.jpg");
    // Registering a new image replaces the strip; with 8 slices each one has the bar's width
    // divided by 8 and its full height.
    cutter.registerImage(bar, 8);
    for (int16_t n = 1; n <= 8; ++n)
        EXPECT_EQ(cutter.getImage(n).size(), QSize(bar.width() / 8, bar.height()));
}

TEST(PicSplitterTest, NoSlicesOrNoPictureGivesANullPicture)
{
    clsPicSplitter cutter;
    // Before any registration there is nothing to cut, so both kinds of cut give a null image.
    EXPECT_TRUE(cutter.getImage(1).isNull());
    EXPECT_TRUE(cutter.getImageFromRect(0, 0, 150, 150).isNull());
    cutter.registerImage(threeColourStrip(), 0); // a background cut by rectangles only
    EXPECT_TRUE(cutter.getImage(1).isNull());
    // A negative count behaves like zero, and an empty image with a positive count still gives
    // nothing.
    cutter.registerImage(threeColourStrip(), -2);
    EXPECT_TRUE(cutter.getImage(1).isNull());
    cutter.registerImage(QImage(), 4);
    EXPECT_TRUE(cutter.getImage(1).isNull());
}

TEST(PicSplitterTest, RectanglesInTwips)
{
    QImage source(200, 100, QImage::Format_RGB32);
    // Each pixel carries its own x in red and y in green, so a cut's corner pixels show exactly
    // which source pixels it took.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            source.setPixel(x, y, qRgb(x, y, 7));
    clsPicSplitter cutter;
    cutter.registerImage(source, 0);

    // At 15 twips to the pixel the corners 120,60 and 1335,570 become pixels 8,4 and 89,38, so the
    // cut starts at source pixel 8,4 and its last pixel, 80,33, is source pixel 88,37.
    const QImage cut = cutter.getImageFromRect(120, 60, 1335, 570);
    EXPECT_EQ(cut.size(), QSize(81, 34)); // 1215 x 510 twips
    EXPECT_EQ(cut.pixel(0, 0), qRgb(8, 4, 7));
    EXPECT_EQ(cut.pixel(80, 33), qRgb(88, 37, 7));

    // Beyond the source the composer's background shows.
    const QImage edge = cutter.getImageFromRect(2925, 0, 3075, 150);
    // Twips 2925 to 3075 are pixels 195 to 205; the source ends at 200, so columns 0 to 4 of the
    // cut come from it and column 9 is white.
    EXPECT_EQ(edge.pixel(0, 0), qRgb(195, 0, 7));
    EXPECT_EQ(edge.pixel(9, 0), qRgb(255, 255, 255));

    EXPECT_TRUE(cutter.getImageFromRect(150, 150, 150, 300).isNull()); // no width
    EXPECT_TRUE(cutter.getImageFromRect(300, 0, 150, 150).isNull());   // turned round
    // A right edge at the largest 32-bit value is refused and also gives a null image.
    EXPECT_TRUE(cutter.getImageFromRect(0, 0, std::numeric_limits<int32_t>::max(), 150).isNull());
}

TEST(PicSplitterTest, NormalAndHoverLooksAreCutFromTheSameRectangle)
{
    clsPicSplitter cutter;
    cutter.registerImage(Module1::loadResourcePicture("frmprint.jpg"), 0);
    // The rectangle's twips become pixels 128,207 to 201,233, which is 73 by 26.
    const QImage normal = cutter.getImageFromRect(1920, 3105, 3015, 3495); // the Print button
    cutter.registerImage(Module1::loadResourcePicture("print_on.jpg"), 0);
    const QImage hover = cutter.getImageFromRect(1920, 3105, 3015, 3495);
    ASSERT_EQ(normal.size(), QSize(73, 26));
    EXPECT_EQ(hover.size(), normal.size());
    // Equal sizes with different pixels show that the hover cut lines up with the normal one and
    // really comes from the second registered picture.
    EXPECT_NE(hover, normal);
}

QColor lineColour(const QImage &meter)
{
    // Samples one fixed pixel on the meter's rating line; its colour shows the rating band.
    return meter.pixelColor(58, 56);
}

bool isArrowYellow(const QImage &meter, int x, int y)
{
    // Only pure yellow counts as the arrow, so panel and line pixels never match.
    return meter.pixelColor(x, y) == QColor(255, 255, 0);
}

TEST(MeterTest, ArrowPlaceAndRatingColour)
{
    // getMeterPic is called on a const cutter with nothing registered, so drawing the meter needs
    // no registered image.
    const clsPicSplitter cutter;
    const struct {
        float value;
        QColor line;
        int arrowTop; // pixels: (930 - 90 value) twips / 15
    } cases[] = {
        {3.3f, QColor(255, 0, 0), 42},                                     // 633 twips
        {3.31f, QColor(255, 255, 0), 42}, {6.6f, QColor(255, 255, 0), 22}, // 336 twips
        {6.61f, QColor(0, 255, 0), 22},   {0.0f, QColor(255, 0, 0), 62},   {10.0f, QColor(0, 255, 0), 2},
    };
    // The line is red up to 3.3, yellow above that up to 6.6, and green above 6.6. For 10 the
    // arrow top is 930 minus 900, which is 30 twips or pixel 2.
    for (const auto &c : cases) {
        const QImage meter = cutter.getMeterPic(c.value);
        ASSERT_EQ(meter.size(), QSize(85, 65)) << c.value;
        EXPECT_EQ(lineColour(meter), c.line) << c.value;
        EXPECT_EQ(meter.pixelColor(40, 55), c.line) << c.value; // three pixels thick, from 600 twips
        EXPECT_EQ(meter.pixelColor(40, 57), c.line) << c.value;
        // Rows 55 to 57 carry the line colour and row 58 does not, which pins the line to exactly
        // three rows.
        EXPECT_NE(meter.pixelColor(40, 58), c.line) << c.value;
        // The arrow's tip column reaches its top row; the row above is panel.
        EXPECT_TRUE(isArrowYellow(meter, 21, c.arrowTop)) << c.value;
        // When the top is row 0 there is no row above to check.
        if (c.arrowTop > 0) {
            EXPECT_FALSE(isArrowYellow(meter, 21, c.arrowTop - 1)) << c.value;
        }
        EXPECT_TRUE(isArrowYellow(meter, 25, c.arrowTop + 2)) << c.value; // the shaft
    }
}

TEST(MeterTest, ValuesOutsideTheScaleAreCutOff)
{
    const clsPicSplitter cutter;
    // Each value is below 0, above 10 or not a number; for all of them no pixel in column 25 is
    // arrow yellow, so the arrow is left out rather than drawn at an edge.
    for (float v : {-5.0f, 20.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()}) {
        const QImage meter = cutter.getMeterPic(v);
        ASSERT_EQ(meter.size(), QSize(85, 65)) << v;
        for (int y = 0; y < 65; ++y)
            EXPECT_FALSE(isArrowYellow(meter, 25, y)) << v << " row " << y;
    }
    // The line colour still follows the value: red below the scale and green above it.
    EXPECT_EQ(lineColour(cutter.getMeterPic(-5.0f)), QColor(255, 0, 0));
    EXPECT_EQ(lineColour(cutter.getMeterPic(20.0f)), QColor(0, 255, 0));
}

TEST(MeterTest, SavedAsABitmap)
{
    QTemporaryDir dir;
    const clsPicSplitter cutter;
    const QString file = dir.filePath("quality.bmp");
    ASSERT_TRUE(cutter.saveMeterPic(6.61f, file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A bitmap file begins with the two bytes BM.
    EXPECT_EQ(f.read(2), "BM");
    const QImage back(file);
    // Read back and converted to the meter's format, the file gives the same pixels, so saving
    // loses nothing.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), cutter.getMeterPic(6.61f));
    // A folder that does not exist makes the save return false.
    EXPECT_FALSE(cutter.saveMeterPic(6.61f, dir.filePath("no/such/folder/growth.bmp")));
}

// The logo's first black and first white pixel.
struct LogoSpots {
    QPoint dark, light;
};

LogoSpots findSpots(const QImage &logo)
{
    // -1 marks a spot not found yet; each field keeps its first match in row order.
    LogoSpots s{{-1, -1}, {-1, -1}};
    for (int y = 0; y < logo.height(); ++y)
        for (int x = 0; x < logo.width(); ++x) {
            // Masking with 0xffffff drops the alpha byte, so only the colour is compared.
            const QRgb p = logo.pixel(x, y) & 0xffffff;
            if (p == 0 && s.dark.x() < 0)
                s.dark = QPoint(x, y);
            if (p == 0xffffff && s.light.x() < 0)
                s.light = QPoint(x, y);
        }
    return s;
}

TEST(TintedLogoTest, BlackTakesTheColourWhiteStaysWhite)
{
    const frmCommonDialog dialog;
    const QImage logo = Module1::loadResourcePicture("logo.bmp").convertToFormat(QImage::Format_RGB32);
    const LogoSpots at = findSpots(logo);
    // Both spots must exist, otherwise the colour checks below would read the pixel at -1,-1.
    ASSERT_GE(at.dark.x(), 0);
    ASSERT_GE(at.light.x(), 0);

    EXPECT_EQ(dialog.getColoredLogo(0x000000), logo); // black: unchanged
    // With white, the black parts take white and the white parts stay white, so every pixel is
    // white.
    const QImage white = dialog.getColoredLogo(0xFFFFFF);
    EXPECT_TRUE(allOf(white, Qt::white));
    const QImage green = dialog.getColoredLogo(0x008000); // &H008000, RGB(0, 128, 0)
    EXPECT_EQ(green.pixelColor(at.dark), QColor(0, 128, 0));
    EXPECT_EQ(green.pixelColor(at.light), QColor(Qt::white));
    const QImage blue = dialog.getColoredLogo(0xFF0000); // colour values are 0x00BBGGRR
    // 0xFF0000 sets only the BB byte, so the black parts turn pure blue.
    EXPECT_EQ(blue.pixelColor(at.dark), QColor(0, 0, 255));
}

TEST(TintedLogoTest, PaintedWithAndOnAnImage)
{
    const QImage logo = Module1::loadResourcePicture("logo.bmp");
    const LogoSpots at = findSpots(logo.convertToFormat(QImage::Format_RGB32));
    QImage page(500, 300, QImage::Format_RGB32);
    page.fill(QColor(200, 220, 255)); // something already drawn there
    const QPoint origin(20, 30);
    {
        QPainter p(&page);
        // paintLogoWithText ANDs the tinted logo into what is already on the page within the given
        // rectangle.
        Module1::paintLogoWithText(p, 0x008000, origin.x(), origin.y(), origin.x() + 336, origin.y() + 242);
    }
    // Dark part: (200, 220, 255) AND (0, 128, 0); light part: left alone.
    EXPECT_EQ(page.pixelColor(origin + at.dark), QColor(0, 128, 0));
    EXPECT_EQ(page.pixelColor(origin + at.light), QColor(200, 220, 255));
    EXPECT_EQ(page.pixelColor(5, 5), QColor(200, 220, 255)); // outside the rectangle

    // x AND c AND c equals x AND c, so painting a second time must leave the page exactly as the
    // first paint did.
    QImage twice = page;
    {
        QPainter p(&twice);
        Module1::paintLogoWithText(p, 0x008000, origin.x(), origin.y(), origin.x() + 336, origin.y() + 242);
    }
    EXPECT_EQ(twice, page);

    QImage unchanged(500, 300, QImage::Format_RGB32);
    unchanged.fill(QColor(200, 220, 255));
    QImage whiteLogo = unchanged;
    {
        QPainter p(&whiteLogo);
        // With white every logo pixel is all ones, and ANDing with all ones keeps the page as it
        // was.
        Module1::paintLogoWithText(p, 0xFFFFFF, 0, 0, 400, 250);
    }
    EXPECT_EQ(whiteLogo, unchanged);
}

TEST(TintedLogoTest, WithoutAndTheWhitePartsAreLeftOut)
{
    const frmCommonDialog dialog;
    // On white paper the printer's way looks like the screen's.
    QImage byAnd(336, 242, QImage::Format_RGB32), byOverlay(336, 242, QImage::Format_RGB32);
    byAnd.fill(Qt::white);
    byOverlay.fill(Qt::white);
    {
        QPainter p(&byAnd);
        // drawlogowithtext paints through the given painter while the overlay image is drawn
        // plainly; starting from white, the two must match pixel for pixel.
        dialog.drawlogowithtext(p, 0x008000, 0, 0, 336, 242);
        QPainter q(&byOverlay);
        q.drawImage(0, 0, dialog.getLogoOverlay(0x008000));
    }
    EXPECT_EQ(byOverlay, byAnd);

    // A PDF cannot AND; the logo still goes on, and nothing fails.
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("logo.pdf"));
    QPainter p(&pdf);
    // The PDF painter is checked not to be the raster engine, so the call below runs on a painter
    // that cannot AND.
    ASSERT_NE(p.paintEngine()->type(), QPaintEngine::Raster);
    dialog.drawlogowithtext(p, 0x008000, 0, 0, 3360, 2420);
    p.end();
    // A file of more than 1000 bytes is the sign that drawing went through and the PDF was
    // written.
    EXPECT_GT(QFileInfo(dir.filePath("logo.pdf")).size(), 1000);
}

} // namespace
