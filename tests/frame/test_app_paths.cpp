#include "AppPaths.h"
#include "TempNames.h"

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

// Every name a writer makes before its file is whole is one the start's
// clean-up removes in the folder it is made in; the whole file's name is not.
TEST(TempNamesTest, EveryWritersTemporaryNameIsOneTheCleanUpRemoves)
{
    using namespace TempNames;
    const QDateTime when(QDate(2024, 1, 2), QTime(3, 4, 5));
    const auto nameOf = [](const QString &path) { return QFileInfo(path).fileName(); };
    const struct {
        QString folder;
        QString name;
        bool left;
    } cases[] = {
        {QString(), nameOf(atomic(QStringLiteral("/data/qn.ini"))), true},
        {QStringLiteral("CompDB"), nameOf(atomic(QStringLiteral("/data/CompDB/Company.zip"))), true},
        {QStringLiteral("companyviews/images"), nameOf(atomic(QStringLiteral("/d/growthMeter3.bmp"))), true},
        {QStringLiteral("xml/B"), nameOf(atomic(QStringLiteral("/data/xml/B/BRLW.xml"))), false},
        {QString(), seed(QStringLiteral("QN.MDB")), true},
        {QString(), journal(seed(QStringLiteral("Company.mdb"))), true},
        {QString(), restore(QStringLiteral("Company.mdb")), true},
        {QString(), journal(seed(restore(QStringLiteral("Company.mdb")))), true},
        {QString(), part(dated(QStringLiteral("QN-"), when, 1, QStringLiteral(".MDB"))), true},
        {QString(), journal(part(dated(QStringLiteral("QN-"), when, 12, QStringLiteral(".MDB")))), true},
        {QString(), dated(QStringLiteral("QN-"), when, 1, QStringLiteral(".MDB")), false},
        {QStringLiteral("CompDB"), part(dated(QString(), when, 2, QStringLiteral("db.mdb"))), true},
        {QStringLiteral("CompDB"), journal(part(dated(QString(), when, 1, QStringLiteral("db.mdb")))), true},
        {QStringLiteral("CompDB"), dated(QString(), when, 1, QStringLiteral("db.mdb")), false},
        {QStringLiteral("companyviews"), part(dated(QString(), when, 1, QStringLiteral("db.mdb"))), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isLeftBehind(c.folder, c.name), c.left) << c.folder.toStdString() << "/" << c.name.toStdString();
    EXPECT_EQ(dated(QStringLiteral("QN-"), when, 2, QStringLiteral(".MDB")),
              QStringLiteral("QN-20240102-030405-2.MDB"));
}

} // namespace
