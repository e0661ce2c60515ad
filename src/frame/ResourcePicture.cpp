/*
 * Finds the program's pictures among compiled-in Qt resources and decodes them in memory. A name
 * is upper-cased and looked up in the picture table. A hit is loaded by number from ":/custom/"
 * under the table name in lower case; a miss is loaded from ":/resources/" under the given name in
 * lower case. A resource that cannot be opened reads as empty bytes, which decode to a null image.
 * The hand cursor reads its hot spot from the same bytes, and the two logo painters pass the work
 * to a shared dialog or to the surface itself.
 */
#include "ResourcePicture.h"

#include "Surface.h"
#include "frmCommonDialog.h"

#include <QCursor>
#include <QFile>
#include <QPixmap>
#include <array>

namespace
{

// A name and its number; every id here is at least 100, so 0 can stand for no entry.
struct TableEntry {
    int16_t id;
    const char *name;
};

// In look-up order; the first equal name wins.
// clang-format off
constexpr std::array<TableEntry, 103> PictureTable{{
    {100, "ADVANCED_URHERE.JPG"}, {101, "REDBOX.GIF"}, {102, "YELLOWBOX.GIF"}, {103, "GREENBOX.GIF"},
    {104, "BLUEARROW.GIF"}, {105, "REDARROW.GIF"}, {106, "BUTTONBARON.JPG"}, {107, "BUTTONBAR_DISABLED.JPG"},
    {108, "TYPE_CO_NAME.JPG"}, {109, "ADVANCED_ROLLOVER.JPG"}, {110, "ADVANCED.JPG"},
    {111, "DONT_SHOW_AGAIN_ON.JPG"}, {112, "OPENINGSCREEN_ADVANCED_2.JPG"}, {113, "TY_COM_BUTTON_ON.JPG"},
    {114, "CONCEPTS_ICON.JPG"}, {115, "CONCEPTS_ICON_ON.JPG"}, {116, "WEBOPENON.JPG"},
    {117, "WEBOPENDISABLED.JPG"}, {118, "COMPANY_SPECIFIC_ICON.JPG"}, {119, "WEBCLOSEON.JPG"},
    {120, "WEBHELPON.JPG"}, {121, "CANCEL_ON.JPG"}, {122, "PREFERENCES_OVER.JPG"}, {123, "PRINT_ON.JPG"},
    {124, "CANCELON.JPG"}, {125, "PRINT_FON.JPG"}, {126, "RETRIEVE_ON.JPG"}, {127, "WEBSITE_ON.JPG"},
    {128, "CREDITS_ON.JPG"}, {129, "SELECTALLON.JPG"}, {130, "SELECTNONEON.JPG"}, {131, "CHECKBOX-EMPTY.JPG"},
    {132, "CHECKBOX-SELECTED.JPG"}, {133, "UPDATEON.JPG"}, {134, "UPDATEDISABLED.JPG"}, {135, "DELETEON.JPG"},
    {136, "DELETEDISABLED.JPG"}, {137, "OPENON.JPG"}, {138, "OPENDISABLED.JPG"}, {139, "HELPON.JPG"},
    {140, "CLOSEON.JPG"}, {141, "WEBBUTTONB.JPG"}, {142, "UPDATE_CANCEL_ON.JPG"}, {143, "JUDG_CANCELON.JPG"},
    {144, "WEB_JUDGMENT_ON.JPG"}, {145, "JUDG_CONCEPTS_ON1.JPG"}, {146, "CLOSE_LON.JPG"},
    {147, "FRONTPAGE_ON.JPG"}, {148, "BACKPAGE_ON.JPG"}, {149, "NOVICE_URHERE.JPG"},
    {150, "NOVICE_ROLLOVER.JPG"}, {151, "NOVICE.JPG"}, {152, "NOVICE_OPENING_SCREEN.JPG"}, {153, "BG_ON.JPG"},
    {154, "HELP_ON.JPG"}, {155, "OPENINGSCREEN_GENERIC_.JPG"}, {159, "YES_ON.JPG"}, {160, "NO_ON.JPG"},
    {163, "JUDGMENT_BOTTOM_ON.JPG"}, {166, "HAND_CURSOR"}, {167, "EVENYELLOW"}, {168, "REDDOWNARROW"},
    {169, "UPARROW"}, {170, "DOWNARROW"}, {171, "OKON.JPG"}, {172, "SAVEON.JPG"}, {173, "RESET"},
    {174, "RESETON"}, {300, "BUY_PRICE_OFF.JPG"}, {301, "BUY_PRICE_ON.JPG"}, {302, "EFFICIENCY_OFF.JPG"},
    {303, "EFFICIENCY_ON.JPG"}, {304, "GROWTH_OFF.JPG"}, {305, "GROWTH_ON.JPG"}, {306, "MOOD_OFF.JPG"},
    {307, "MOOD_ON.JPG"}, {308, "QUALITY_OFF.JPG"}, {309, "QUALITY_ON.JPG"}, {310, "REWARD_OFF.JPG"},
    {311, "REWARD_ON.JPG"}, {312, "RISK_OFF.JPG"}, {313, "RISK_ON.JPG"}, {314, "QN_OFF.JPG"},
    {315, "QN_ON.JPG"}, {330, "ZAVOPREFERENCES_OVER.JPG"}, {331, "NEXT_OVER.GIF"},
    {332, "CONTINUE_DISABLED.GIF"}, {333, "PREVIOUS_OVER.GIF"}, {334, "PREVIOUS_DISABLED.GIF"},
    {335, "DISCARD_OVER.GIF"}, {336, "GALLERY_OVER.GIF"}, {337, "GALLERY_DISABLED.GIF"},
    {338, "HELP_OVER.GIF"}, {339, "CONTINUE.GIF"}, {340, "CONTINUE_OVER.GIF"},
    {341, "QUALITY_GROWTH_PROJECTIONS_.GIF"}, {342, "QUALITY_STRENGTH_LEGEND.GIF"},
    {343, "PROFIT_MARGINS_LEGEND.GIF"}, {344, "FINISH.GIF"}, {345, "FINISH_OVER.GIF"},
    {346, "FINISH_DISABLED.GIF"}, {347, "PE_RATIO_LEGEND.GIF"}, {348, "UPDATE_COMPANIES.JPG"},
}};
// clang-format on

QByteArray readResource(const QString &path)
{
    QFile f(path);
    // A missing resource gives the same empty array as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// The content decides the format, not the name: a few table names carry no
// extension.
QImage decode(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
}

} // namespace

namespace Module1
{

int16_t getResourceIdFromName(const QString &name)
{
    // The comparison is byte for byte against the upper-case ASCII table names, so "redbox.gif"
    // becomes "REDBOX.GIF" and gives 101, while "redbox" without its extension gives 0.
    const QByteArray upper = name.toUpper().toUtf8();
    for (const TableEntry &e : PictureTable)
        if (upper == e.name)
            return e.id;
    return 0;
}

QImage loadResourcePicture(const QString &name)
{
    const int16_t id = getResourceIdFromName(name);
    // Only names outside the table reach the folder: "Logo.JPG" is read as ":/resources/logo.jpg".
    if (id != 0)
        return ModResFiles::pictureFromResource(id);
    return decode(readResource(QStringLiteral(":/resources/") + name.toLower()));
}

void paintLogoWithText(QPainter &target, uint32_t colour, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    // One for the run, keeping the last tint it made (never destroyed after
    // the application object).
    static const auto *dialog = new frmCommonDialog;
    dialog->drawlogowithtext(target, colour, x1, y1, x2, y2);
}

void paintLogoWithText(Surface &target, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    // The integer corners become the surface's own coordinates, so its user scale, if one is set,
    // applies to them.
    target.paintLogo(colour, x1, y1, x2, y2);
}

} // namespace Module1

namespace ModResFiles
{

QByteArray resourceBytes(int16_t number)
{
    // The icon's number is not in the table, so it is answered first from its own file.
    if (number == ProgramIconId)
        return readResource(QStringLiteral(":/custom/quarrin.ico"));
    for (const TableEntry &e : PictureTable)
        if (e.id == number)
            return readResource(QStringLiteral(":/custom/") + QString::fromLatin1(e.name).toLower());
    return {};
}

QImage pictureFromResource(int16_t number)
{
    return decode(resourceBytes(number));
}

QCursor handCursor()
{
    const QByteArray bytes = resourceBytes(HandCursorId);
    const QImage picture = decode(bytes);
    // A missing or undecodable picture falls back to the platform's pointing hand rather than to a
    // blank cursor.
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor);
    // A cursor file keeps its hot spot in its first directory entry.
    int hotX = 0, hotY = 0;
    // In the standard icon and cursor file layout, the word at offset 2 is 2 for a cursor. The
    // first directory entry starts at offset 6 and holds the hot spot's x and y as little-endian
    // words at offsets 10 and 12, so bytes 0x05 and 0x00 at offsets 10 and 11 give hotX 5. Any
    // other picture keeps the top-left corner.
    if (bytes.size() >= 14 && bytes[2] == 2) {
        hotX = static_cast<uchar>(bytes[10]) | static_cast<uchar>(bytes[11]) << 8;
        hotY = static_cast<uchar>(bytes[12]) | static_cast<uchar>(bytes[13]) << 8;
    }
    return QCursor(QPixmap::fromImage(picture), hotX, hotY);
}

} // namespace ModResFiles
