#include "APIDeclares.h"
#include "PrivateProfileString.h"
#include "TestSupport.h"

#include <QFile>

namespace {

class SettingsTest : public DataDirTest
{
protected:
    QString readFile(const QString &name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

TEST_F(SettingsTest, MissingFileSectionOrKeyReadsEmpty)
{
    EXPECT_EQ(APIDeclares::readSetting("Startup", "ShowWiz"), "Empty");
    ASSERT_TRUE(APIDeclares::writeSetting("Startup", "ShowWiz", "False"));
    EXPECT_EQ(APIDeclares::readSetting("Startup", "Other"), "Empty");
    EXPECT_EQ(APIDeclares::readSetting("Nope", "ShowWiz"), "Empty");
    EXPECT_EQ(APIDeclares::readSetting("startup", "SHOWWIZ"), "False");
}

TEST_F(SettingsTest, EmptyValueIsNotEmptyKeyword)
{
    writeFile("qn.ini", "[ViewForm]\r\nOpenLeft=\r\nOpenHeight=5\r\n");
    EXPECT_EQ(APIDeclares::readSetting("ViewForm", "OpenLeft"), "");
    EXPECT_EQ(APIDeclares::readSetting("VIEWFORM", "openheight"), "5");
}

TEST_F(SettingsTest, LongValueIsCutTo126)
{
    const QString v(200, QLatin1Char('x'));
    ASSERT_TRUE(APIDeclares::writeSetting("A", "B", v));
    EXPECT_EQ(APIDeclares::readSetting("A", "B"), v.left(126));
}

TEST_F(SettingsTest, LineBreaksAndNulAreRefused)
{
    ASSERT_TRUE(APIDeclares::writeSetting("Global", "CompBondRate", "4.5"));
    const QString before = readFile("qn.ini");
    for (const QString &bad : {QStringLiteral("1\r\n[Data]\r\nuselocal=TRUE"), QStringLiteral("a\nb"),
                               QStringLiteral("a\rb"), QString(QStringLiteral("a")) + QChar(0)}) {
        EXPECT_FALSE(APIDeclares::writeSetting("Global", "CompBondRate", bad));
        EXPECT_FALSE(APIDeclares::writeSetting("Global", bad, "1"));
        EXPECT_FALSE(APIDeclares::writeSetting(bad, "k", "1"));
    }
    EXPECT_EQ(readFile("qn.ini"), before);
    EXPECT_EQ(APIDeclares::readSetting("Data", "uselocal"), "Empty");
}

TEST_F(SettingsTest, WriteKeepsOtherLinesAndReplacesInPlace)
{
    writeFile("qn.ini", "; a comment\r\n[Setup]\r\nUserMode=NOVICE\r\nodd line\r\n\r\n[Global]\r\nCompBondRate=5\r\n");
    ASSERT_TRUE(APIDeclares::writeSetting("setup", "usermode", "ADVANCED"));
    ASSERT_TRUE(APIDeclares::writeSetting("Setup", "Extra", "1"));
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
    ASSERT_TRUE(APIDeclares::deleteSettingsSection("A"));
    EXPECT_EQ(readFile("qn.ini"), "[B]\nz=3\n");
}

TEST_F(SettingsTest, NamedFileAndShortValue)
{
    writeFile("HTTPCtrl.ini", "[Proxy Info]\nPort=8\n");
    EXPECT_EQ(APIDeclares::readSetting("Proxy Info", "Port", path("HTTPCtrl.ini")), "8");
    EXPECT_EQ(APIDeclares::readSetting("Proxy Info", "Port", "HTTPCtrl.ini"), "8");
    EXPECT_EQ(APIDeclares::readSetting("Proxy Info", "Port"), "Empty");
}

} // namespace
