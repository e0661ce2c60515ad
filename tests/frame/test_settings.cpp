/*
 * Tests reading, writing and deleting settings through APIDeclares, with files placed where
 * DataDirTest's path points. readSetting gives the text Empty for a missing file, section or key,
 * and matches section and key names in any letter case. writeSetting and deleteSetting return
 * whether the change was made. Writes must keep every line they do not touch byte for byte, refuse
 * text that would break a line, and neither follow a link nor replace a file they cannot read.
 * readFile and writeFile reach the files directly so the tests can check exact bytes.
 */
#include "APIDeclares.h"
#include "PrivateProfileString.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

class SettingsTest : public DataDirTest
{
  protected:
    QString readFile(const QString &name)
    {
        QFile f(path(name));
        // A file that cannot be opened reads as an empty string.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        // A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(SettingsTest, MissingFileSectionOrKeyReadsEmpty)
{
    EXPECT_EQ(APIDeclares::readSetting("Startup", "ShowWiz"), "Empty");
    // After this write the file and section exist, so the next two reads show that a missing key
    // and a missing section each still read as Empty.
    ASSERT_TRUE(APIDeclares::writeSetting("Startup", "ShowWiz", "False"));
    EXPECT_EQ(APIDeclares::readSetting("Startup", "Other"), "Empty");
    EXPECT_EQ(APIDeclares::readSetting("Nope", "ShowWiz"), "Empty");
    EXPECT_EQ(APIDeclares::readSetting("startup", "SHOWWIZ"), "False");
}

TEST_F(SettingsTest, EmptyValueIsNotEmptyKeyword)
{
    writeFile("qn.ini", "[ViewForm]\r\nOpenLeft=\r\nOpenHeight=5\r\n");
    // A key with nothing after its = reads as an empty string, not as Empty.
    EXPECT_EQ(APIDeclares::readSetting("ViewForm", "OpenLeft"), "");
    EXPECT_EQ(APIDeclares::readSetting("VIEWFORM", "openheight"), "5");
}

TEST_F(SettingsTest, LongValueIsCutTo126)
{
    const QString v(200, QLatin1Char('x'));
    ASSERT_TRUE(APIDeclares::writeSetting("A", "B", v));
    // Of the 200 characters, only the first 126 come back.
    EXPECT_EQ(APIDeclares::readSetting("A", "B"), v.left(126));
}

TEST_F(SettingsTest, LineBreaksAndNulAreRefused)
{
    ASSERT_TRUE(APIDeclares::writeSetting("Global", "CompBondRate", "4.5"));
    const QString before = readFile("qn.ini");
    // If it were written, the first value would add a Data section holding uselocal. Each bad text
    // is refused whether it is given as the value, the key or the section.
    for (const QString &bad : {QStringLiteral("1\r\n[Data]\r\nuselocal=TRUE"), QStringLiteral("a\nb"),
                               QStringLiteral("a\rb"), QString(QStringLiteral("a")) + QChar(0)}) {
        EXPECT_FALSE(APIDeclares::writeSetting("Global", "CompBondRate", bad));
        EXPECT_FALSE(APIDeclares::writeSetting("Global", bad, "1"));
        EXPECT_FALSE(APIDeclares::writeSetting(bad, "k", "1"));
    }
    // The file is unchanged after all twelve refusals, and no Data section exists.
    EXPECT_EQ(readFile("qn.ini"), before);
    EXPECT_EQ(APIDeclares::readSetting("Data", "uselocal"), "Empty");
}

TEST_F(SettingsTest, WriteKeepsOtherLinesAndReplacesInPlace)
{
    writeFile("qn.ini", "; a comment\r\n[Setup]\r\nUserMode=NOVICE\r\nodd line\r\n\r\n[Global]\r\nCompBondRate=5\r\n");
    // A replaced key keeps its place and is written with the name as the caller gave it.
    ASSERT_TRUE(APIDeclares::writeSetting("setup", "usermode", "ADVANCED"));
    // A new key goes after the section's last non-blank line, even a line with no =, and before
    // the blank line.
    ASSERT_TRUE(APIDeclares::writeSetting("Setup", "Extra", "1"));
    // A new section is appended after a blank line, with CRLF line ends.
    ASSERT_TRUE(APIDeclares::writeSetting("New", "K", "v"));
    EXPECT_EQ(readFile("qn.ini"), "; a comment\r\n[Setup]\r\nusermode=ADVANCED\r\nodd line\r\nExtra=1\r\n\r\n"
                                  "[Global]\r\nCompBondRate=5\r\n\r\n[New]\r\nK=v\r\n");
}

TEST_F(SettingsTest, DeleteKeyAndSection)
{
    writeFile("qn.ini", "[A]\nx=1\ny=2\n[B]\nz=3\n");
    ASSERT_TRUE(APIDeclares::deleteSetting("a", "X"));
    EXPECT_EQ(APIDeclares::readSetting("A", "x"), "Empty");
    EXPECT_EQ(APIDeclares::readSetting("A", "y"), "2");
    // Deleting a section removes its header and all its keys and leaves the rest as it was.
    ASSERT_TRUE(APIDeclares::deleteSettingsSection("A"));
    EXPECT_EQ(readFile("qn.ini"), "[B]\nz=3\n");
}

TEST_F(SettingsTest, NamedFileAndShortValue)
{
    writeFile("HTTPCtrl.ini", "[Proxy Info]\nPort=8\n");
    // The file can be named by full path or by bare name, which is found in the same folder.
    // Without a name the default file is read, and it has no such section.
    EXPECT_EQ(APIDeclares::readSetting("Proxy Info", "Port", path("HTTPCtrl.ini")), "8");
    EXPECT_EQ(APIDeclares::readSetting("Proxy Info", "Port", "HTTPCtrl.ini"), "8");
    EXPECT_EQ(APIDeclares::readSetting("Proxy Info", "Port"), "Empty");
}

// Lines the program does not write go back as they were, byte for byte:
// UTF-8 and single-byte text side by side, every kind of line end, a last
// line without one. Values of both encodings read as their text.
TEST_F(SettingsTest, UntouchedLinesComeBackByteForByte)
{
    // The first line is UTF-8 and the Name value is a single Latin-1 byte. Line ends are CRLF, LF
    // and a lone CR, and the file ends without one.
    const QByteArray mixed = "; caf\xc3\xa9 in UTF-8\r\n[Setup]\nUserMode=NOVICE\r\nName=Caf\xe9\n"
                             "[Other]\rx=\xff\xfe\x80\r\n\r\nlast=1";
    QByteArray big;
    // Single-byte text is repeated until the file passes 64 KiB.
    for (int i = 0; big.size() < 64 * 1024; ++i)
        big += "[S" + QByteArray::number(i) + "]\r\nNote=R\xe9sum\xe9 \xa7" + QByteArray::number(i) + "\r\n";
    const struct {
        const char *name;
        QByteArray before;
        const char *section, *key, *value;
        QByteArray after;
    } cases[] = {
        {"a key replaced", mixed, "setup", "USERMODE", "ADVANCED",
         QByteArray(mixed).replace("UserMode=NOVICE", "USERMODE=ADVANCED")},
        {"a key added to a section", mixed, "Setup", "Extra", "1",
         QByteArray(mixed).replace("Name=Caf\xe9\n", "Name=Caf\xe9\nExtra=1\r\n")},
        {"a key added after a last line without an end", mixed, "Other", "y", "2", mixed + "\r\ny=2\r\n"},
        {"a section added to a large single-byte file", big, "New", "K", "v", big + "\r\n[New]\r\nK=v\r\n"},
    };
    // Each case starts from its own file and compares every byte after one write. A key added
    // after an unended last line first gets a CRLF that ends that line.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("qn.ini", c.before);
        ASSERT_TRUE(APIDeclares::writeSetting(c.section, c.key, c.value));
        QFile f(path("qn.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), c.after);
    }
    writeFile("qn.ini", mixed);
    // The single-byte value reads as the same text a UTF-8 value would, and the unended last line
    // still reads.
    EXPECT_EQ(APIDeclares::readSetting("Setup", "Name"), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(APIDeclares::readSetting("Other", "last"), "1");
    // Writing that text back and reading it again gives the same text.
    ASSERT_TRUE(APIDeclares::writeSetting("Setup", "Name", QStringLiteral("Caf\u00e9")));
    EXPECT_EQ(APIDeclares::readSetting("Setup", "Name"), QStringLiteral("Caf\u00e9"));
}

// A settings file that is there but cannot be read is never replaced by a
// file holding only the key written; a link planted in its place is replaced,
// and what it pointed to is left alone.
TEST_F(SettingsTest, WritesNeitherReplaceAnUnreadableFileNorFollowALink)
{
    // A folder in the file's place cannot be read as a file, so both changes fail, the read gives
    // Empty, and the folder stays.
    ASSERT_TRUE(QDir().mkdir(path("qn.ini")));
    EXPECT_FALSE(APIDeclares::writeSetting("Setup", "UserMode", "ADVANCED"));
    EXPECT_FALSE(APIDeclares::deleteSetting("Setup", "UserMode"));
    EXPECT_EQ(APIDeclares::readSetting("Setup", "UserMode"), "Empty");
    EXPECT_TRUE(QFileInfo(path("qn.ini")).isDir());
    ASSERT_TRUE(QDir().rmdir(path("qn.ini")));

    writeFile("victim.ini", "[Setup]\nUserMode=NOVICE\n");
    ASSERT_TRUE(QFile::link(path("victim.ini"), path("qn.ini")));
    // The write puts a plain file where the link was, and the link's target keeps its old content.
    ASSERT_TRUE(APIDeclares::writeSetting("Setup", "UserMode", "ADVANCED"));
    EXPECT_EQ(readFile("victim.ini"), "[Setup]\nUserMode=NOVICE\n");
    EXPECT_FALSE(QFileInfo(path("qn.ini")).isSymLink());
    EXPECT_EQ(readFile("qn.ini"), "[Setup]\nUserMode=ADVANCED\n");
}

} // namespace
