#include "AppPaths.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

mode_t modeOf(const QString &path)
{
    struct stat st {
    };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Without QUARRIN_HOME the folder lies in the user's data location, which
// XDG_DATA_HOME names; looking a file up makes nothing, the start makes the
// folder and every missing folder on the way, owner-only.
TEST(AppPathsTest, DataFolderUnderXdgDataHomeIsMadeOwnerOnlyAtTheStart)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray home = qgetenv("QUARRIN_HOME");
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    qunsetenv("QUARRIN_HOME");
    qputenv("XDG_DATA_HOME", (tmp.path() + QStringLiteral("/xdg/data")).toUtf8());

    const QString dir = tmp.path() + QStringLiteral("/xdg/data/quarrin");
    EXPECT_EQ(AppPaths::dataDir(), dir);
    EXPECT_EQ(AppPaths::file(QStringLiteral("qn.ini")), dir + QStringLiteral("/qn.ini"));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + QStringLiteral("/xdg")));
    EXPECT_EQ(AppPaths::prepareDataDir(), QString());
    for (const QString &made : {tmp.path() + QStringLiteral("/xdg"), tmp.path() + QStringLiteral("/xdg/data"), dir})
        EXPECT_EQ(modeOf(made), 0700u) << made.toStdString();
    // An existing folder is used as it is.
    ASSERT_EQ(::chmod(QFile::encodeName(dir).constData(), 0750), 0);
    EXPECT_EQ(AppPaths::prepareDataDir(), QString());
    EXPECT_EQ(modeOf(dir), 0750u);

    qputenv("QUARRIN_HOME", home);
    if (home.isEmpty())
        qunsetenv("QUARRIN_HOME");
    qputenv("XDG_DATA_HOME", xdg);
    if (xdg.isEmpty())
        qunsetenv("XDG_DATA_HOME");
}

} // namespace
