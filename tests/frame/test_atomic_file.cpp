#include "AtomicFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using AtomicFileTest = DataDirTest;

// What stands at the target before the write, and what the write leaves.
TEST_F(AtomicFileTest, TheTargetIsReplacedNeverFollowed)
{
    const QString target = path("target.ini");
    const QString victim = path("victim.txt");
    struct Case {
        const char *name;
        std::function<void()> plant;
        bool written;
    };
    const QList<Case> cases = {
        {"nothing", [] {}, true},
        {"a file", [&] { put(target, "old"); }, true},
        {"a link to another file", [&] { QFile::link(victim, target); }, true},
        {"a link to nowhere", [&] { QFile::link(path("nowhere/at/all"), target); }, true},
        {"a folder", [&] { QDir().mkdir(target); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        QDir().rmdir(target);
        put(victim, "victim");
        c.plant();
        EXPECT_EQ(AtomicFile::writeAll(target, "new"), c.written);
        EXPECT_EQ(contents(victim), "victim");
        const QFileInfo info(target);
        if (c.written) {
            EXPECT_FALSE(info.isSymLink());
            EXPECT_EQ(contents(target), "new");
            EXPECT_EQ(info.permissions() & 0x0077, 0) << "readable by others";
        } else {
            EXPECT_TRUE(info.isDir());
        }
        // No temporary file is left beside the target.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), c.written ? 2 : 1);
    }
    EXPECT_FALSE(AtomicFile::writeAll(path("no/such/folder/f"), "x"));
}

// Until commit the target is what it was; without commit it stays so.
TEST_F(AtomicFileTest, NothingChangesBeforeTheCommit)
{
    const QString target = path("qninfo.ini");
    put(target, "before");
    {
        AtomicFile f(target);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.write("half"));
        EXPECT_EQ(contents(target), "before");
    }
    EXPECT_EQ(contents(target), "before");
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    AtomicFile f(target);
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("after"));
    ASSERT_TRUE(f.commit(false));
    EXPECT_EQ(contents(target), "after");
}

} // namespace
