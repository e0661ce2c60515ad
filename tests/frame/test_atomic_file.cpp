/*
 * Tests for AtomicFile, run in the folder that DataDirTest provides through path() and m_dir.
 * writeAll is run against each kind of entry that may already stand at the target. open, write and
 * commit are checked to leave the target untouched until commit, and to leave no temporary file
 * when the object ends without one. Failed writes are checked for the sentence problem() gives,
 * with ReadOnlyMeansReadOnly and FileSizeLimit held only around the attempt.
 */
#include "AtomicFile.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// Reads a whole file. A file that cannot be opened reads as the marker "<missing>", so it can
// never match the bytes a check expects.
QByteArray contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE in a void helper returns only from this helper, so the calling test goes on after a
// failed open.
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
    // plant sets up what stands at the target name; written is what writeAll must return.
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
    // Each case first clears the target name, whether a file, a link or the folder the last case
    // left. It then writes victim afresh, so a write that went through a link would show.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        QDir().rmdir(target);
        put(victim, "victim");
        c.plant();
        EXPECT_EQ(AtomicFile::writeAll(target, "new"), c.written);
        // victim keeps its bytes in every case, so a link at the target is replaced by a file and
        // never written through.
        EXPECT_EQ(contents(victim), "victim");
        const QFileInfo info(target);
        if (c.written) {
            EXPECT_FALSE(info.isSymLink());
            EXPECT_EQ(contents(target), "new");
            // 0x0077 covers the group and other bits of QFileDevice::Permissions, so the new file
            // must be readable by its owner only.
            EXPECT_EQ(info.permissions() & 0x0077, 0) << "readable by others";
        } else {
            EXPECT_TRUE(info.isDir());
        }
        // No temporary file is left beside the target.
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), c.written ? 2 : 1);
    }
    // A target whose folder does not exist is not written.
    EXPECT_FALSE(AtomicFile::writeAll(path("no/such/folder/f"), "x"));
}

// Until commit the target is what it was; without commit it stays so.
TEST_F(AtomicFileTest, NothingChangesBeforeTheCommit)
{
    const QString target = path("qninfo.ini");
    put(target, "before");
    {
        // f ends at the close of this block without a commit, so its half-written data must go
        // nowhere.
        AtomicFile f(target);
        ASSERT_TRUE(f.open());
        ASSERT_TRUE(f.write("half"));
        EXPECT_EQ(contents(target), "before");
    }
    EXPECT_EQ(contents(target), "before");
    // One entry: the target itself, with no temporary file left.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    AtomicFile f(target);
    ASSERT_TRUE(f.open());
    ASSERT_TRUE(f.write("after"));
    ASSERT_TRUE(f.commit(false));
    EXPECT_EQ(contents(target), "after");
}

// A write that fails leaves the target as it was, nothing beside it, and
// says why in words the user can act on.
TEST_F(AtomicFileTest, AFailedWriteNamesItsCause)
{
    // target lies in out, which each case removes and rebuilds, so the folder holds only what that
    // case's plant leaves.
    const QString target = path("out/data.txt");
    const QString prefix = target + QStringLiteral(" could not be written: ");
    const struct {
        const char *name;
        std::function<void()> plant;
        qint64 limit; // the largest file allowed; 0 for none
        const char *cause;
    } cases[] = {
        {"its folder is gone", [] {}, 0, "no such file or directory"},
        {"a folder has its name", [&] { QDir().mkpath(target); }, 0, "it is not a file"},
        {"the folder is read-only",
         [&] {
             QDir().mkdir(path("out"));
             QFile::setPermissions(path("out"), QFile::ReadOwner | QFile::ExeOwner);
         },
         0, "permission denied"},
        {"the disk has no room for it", [&] { QDir().mkdir(path("out")); }, 4, "file too large"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Write permission is given back first, so out can be emptied after the read-only case.
        QFile::setPermissions(path("out"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(path("out")).removeRecursively();
        c.plant();
        // Taken before the attempt, so the check after it shows the failure added nothing beside
        // the target.
        const QStringList before = QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        AtomicFile f(target);
        {
            const ReadOnlyMeansReadOnly asAnyUser;
            // A limit of 0 means no FileSizeLimit at all. The limit of 4 is smaller than the 20
            // bytes written, which yields the file too large cause.
            std::unique_ptr<FileSizeLimit> full(c.limit > 0 ? new FileSizeLimit(c.limit) : nullptr);
            // The && chain stops at the first step that fails, and every case expects some step to
            // fail.
            EXPECT_FALSE(f.open() && f.write("more than four bytes") && f.commit());
        }
        // The message is the target path, the fixed phrase and the cause in lower case.
        EXPECT_EQ(f.problem(), prefix + QLatin1String(c.cause));
        EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
    // Leaves out writable by its owner after the loop, whatever the last case did to it.
    QFile::setPermissions(path("out"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
