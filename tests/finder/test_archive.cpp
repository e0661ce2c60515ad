/*
 * Tests how the update archive gives up its company log: which entries it extracts or passes over,
 * what it reports, that it renames the result into place, and how it tells a whole archive from a
 * cut one. makeZip writes a real deflated archive with libzip from a list of entries and returns
 * its bytes, so a case can damage them before writing them back. An entry may instead name a count
 * of zero bytes, which zeroSource streams, so huge inflated sizes cost no memory.
 */
#include "FinderTest.h"
#include "UpdateArchive.h"

#include <QDir>
#include <QFile>
#include <cstring>
#include <zip.h>

namespace
{

// One archive entry: either literal data or, when zeros is set, that many zero bytes supplied by
// zeroSource.
struct Entry {
    QByteArray name;
    QByteArray data;
    zip_uint64_t zeros = 0; // made on the fly instead: that many zero bytes
};

// A source of zero bytes that never holds them all in memory.
zip_int64_t zeroSource(void *userdata, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    // The pair belongs to the source and is freed on ZIP_SOURCE_FREE; first is the total size,
    // second is how much has been read so far.
    auto *left = static_cast<std::pair<zip_uint64_t, zip_uint64_t> *>(userdata); // size, read so far
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Reopening rewinds, so libzip can read the entry more than once.
        left->second = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // Hands out at most what is left: with 10 bytes and 4 already read, a request for 8 gets 6
        // and the next gets 0, which ends the data.
        const zip_uint64_t n = std::min(len, left->first - left->second);
        std::memset(data, 0, n);
        left->second += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        // Only the size is reported, so libzip knows the uncompressed length before it reads.
        st->size = left->first;
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        // Two zero ints: no libzip error and no system error.
        std::memset(data, 0, 2 * sizeof(int));
        return 2 * sizeof(int);
    case ZIP_SOURCE_FREE:
        delete left;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // libzip asks which commands the callback answers; any other command falls to the default
        // and gets -1.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return -1;
    }
}

QByteArray makeZip(const QString &file, const QList<Entry> &entries)
{
    int error = 0;
    zip_t *z = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_TRUE(z);
    if (!z)
        return {};
    for (const Entry &e : entries) {
        zip_source_t *src =
            e.zeros ? zip_source_function(z, zeroSource, new std::pair<zip_uint64_t, zip_uint64_t>(e.zeros, 0))
                    : zip_source_buffer(z, e.data.constData(), e.data.size(), 0);
        const zip_int64_t at = zip_file_add(z, e.name.constData(), src, ZIP_FL_ENC_UTF_8);
        EXPECT_GE(at, 0) << e.name.toStdString();
        // Each entry is deflated at the fastest level, so the zero entries shrink on disk.
        zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_DEFLATE, 1);
    }
    // The archive is written only when it is closed, so its bytes are read back afterwards.
    EXPECT_EQ(zip_close(z), 0);
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ArchiveTest : public FinderDirTest
{
};

} // namespace

// Whatever an archive holds, only company.log leaves it, and only into its own
// name in the data folder.
TEST_F(ArchiveTest, OnlyTheLogLeavesTheArchive)
{
    QByteArray log;
    // Builds 400 log lines whose four fields are joined by the 0x80 byte that CompanyLogRecord
    // splits on; the multiplication only makes each name differ.
    for (int i = 0; i < 400; ++i)
        log += "AT" + QByteArray::number(i) +
               "\x80"
               "Company " +
               QByteArray::number(i * 7919) + "\x80NYSE\x80Misc\r\n";
    const QString zip = path("Company.zip");
    const QString outside = path("outside/x");
    // The note expected for each entry that is not company.log.
    auto passed = [](const char *name) {
        return QStringLiteral("Passed over \"%1\": only company.log is taken from the update file.").arg(name);
    };
    const struct {
        const char *what;
        std::function<void()> make;
        bool ok;
        QStringList lines;
    } cases[] = {
        {"the log alone",
         [&] {
             makeZip(zip, {{"company.log", log}});
         },
         true,
         {}},
        {"hostile names beside it",
         [&] {
             // An entry that climbs out of the folder, one that names an absolute path and one
             // that names another data file must each be passed over with a note. sub/COMPANY.LOG
             // is taken silently: the log is matched by name whatever its case and folder.
             makeZip(zip, {{"../qn.ini", "[Data]\r\nuselocal=TRUE\r\n"},
                           {outside.toUtf8(), "x"},
                           {"QN.MDB", "not a library"},
                           {"sub/COMPANY.LOG", log}});
         },
         true,
         {passed("../qn.ini"), passed(outside.toUtf8().constData()), passed("QN.MDB")}},
        {"two logs",
         [&] {
             // Names that differ in case and folder still count as two logs, and neither is
             // extracted.
             makeZip(zip, {{"company.log", log}, {"x/Company.Log", "Vabc\r\n"}});
         },
         false,
         {"The update file holds more than one company.log."}},
        {"no log",
         [&] {
             makeZip(zip, {{"readme.txt", "hello"}});
         },
         false,
         {passed("readme.txt"), "The update file holds no company.log."}},
        {"a log inflating to 1 GB",
         [&] {
             // A gibibyte of zeros, far beyond the 64 MiB limit the message names; the check has
             // to fail without inflating all of it.
             makeZip(zip, {{"company.log", {}, 1ULL << 30}});
         },
         false,
         {"company.log in the update file is larger than 64 MiB."}},
        {"truncated",
         [&] {
             const QByteArray whole = makeZip(zip, {{"company.log", log}});
             writeFile("Company.zip", whole.left(whole.size() / 2));
         },
         false,
         {"Not a zip archive"}},
        {"corrupt data",
         [&] {
             QByteArray bytes = makeZip(zip, {{"company.log", log}});
             // Skips past the first copy of the name (11 characters) and 200 bytes further into
             // the compressed data, then flips 16 bytes there so the inflated data no longer
             // matches.
             const qsizetype data = bytes.indexOf("company.log") + 11 + 200;
             for (qsizetype i = data; i < data + 16; ++i)
                 bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
             writeFile("Company.zip", bytes);
         },
         false,
         {}},
        {"not a zip", [&] { writeFile("Company.zip", "<html>502 Bad Gateway</html>"); }, false, {"Not a zip archive"}},
        {"empty", [&] { writeFile("Company.zip", {}); }, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the previous case's output keeps it from satisfying this case's checks.
        QFile::remove(path("company.log"));
        c.make();
        const UpdateArchive::Result r = UpdateArchive::extractLog(zip, path("company.log"));
        EXPECT_EQ(r.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(r.lines, c.lines);
            QFile f(path("company.log"));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), log);
            // Exactly the archive and the log are left: no temporary file remains beside them.
            EXPECT_EQ(dataFiles(), QStringList({"Company.zip", "company.log"}));
        } else {
            // A failure always explains itself; where the case names no lines, the last line must
            // still hold text.
            ASSERT_FALSE(r.lines.isEmpty());
            if (!c.lines.isEmpty())
                EXPECT_EQ(r.lines, c.lines);
            else
                EXPECT_FALSE(r.lines.last().isEmpty());
            // A failed extraction leaves neither a partial log nor a temporary file.
            EXPECT_EQ(dataFiles(), QStringList{"Company.zip"});
        }
        // In every case, nothing lands outside the data folder or under a hostile entry's name.
        EXPECT_FALSE(QFileInfo::exists(path("../qn.ini")));
        EXPECT_FALSE(QFileInfo::exists(outside));
        EXPECT_FALSE(QFileInfo::exists(path("qn.ini")));
    }
}

// A log in place is replaced whole, never written through.
TEST_F(ArchiveTest, TheLogIsRenamedIntoPlace)
{
    writeFile("target.txt", "kept");
    // company.log starts out as a symbolic link to another file, which an extraction writing
    // through the link would overwrite.
    ASSERT_TRUE(QFile::link(path("target.txt"), path("company.log")));
    makeZip(path("Company.zip"), {{"company.log", "V4.3\r\n"}});
    ASSERT_TRUE(UpdateArchive::extractLog(path("Company.zip"), path("company.log")).ok);
    QFile target(path("target.txt"));
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), "kept");
    // The link itself has been replaced by a regular file, which shows the log was written
    // elsewhere and renamed into place.
    EXPECT_FALSE(QFileInfo(path("company.log")).isSymLink());
}

// An archive is whole only up to the end of its directory: an archive cut at
// any byte, with or without a comment at its end, is not.
TEST_F(ArchiveTest, OnlyAWholeArchiveEndsWhole)
{
    const QString zip = path("Company.zip");
    const QByteArray plain = makeZip(zip, {{"company.log", "V4.2\r\nAAB\x80"
                                                           "A b\x80NYSE\x80Misc\r\n"}});
    // The same with a comment at its end that looks like the directory's end itself.
    const QByteArray comment("PK\x05\x06 a comment");
    QByteArray commented = plain;
    // A zip archive without a comment ends with its two-byte comment length, which is zero.
    ASSERT_TRUE(commented.endsWith(QByteArray("\0\0", 2)));
    // Sets that length to the comment's 14 bytes so the appended text belongs to the archive; the
    // text begins with the end-of-directory signature, to mislead a search that stops at the first
    // match.
    commented[commented.size() - 2] = static_cast<char>(comment.size());
    commented += comment;
    for (const QByteArray &whole : {plain, commented}) {
        EXPECT_TRUE(UpdateArchive::endsWhole(whole));
        // Every proper prefix, from zero bytes up to one byte short of the whole, must be judged
        // cut.
        for (qsizetype size = 0; size < whole.size(); ++size)
            EXPECT_FALSE(UpdateArchive::endsWhole(QByteArrayView(whole).first(size))) << size;
    }
}
