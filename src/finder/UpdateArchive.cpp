/*
 * Checks whether an archive's last bytes hold a complete end-of-directory record, and takes the
 * single company.log entry out of an archive through libzip and AtomicFile. Extraction names every
 * other entry in the result's lines, refuses zero or several logs, and then streams the entry in
 * 64 KiB reads under a byte cap before committing the file.
 */
#include "UpdateArchive.h"

#include "AtomicFile.h"

#include <QFile>
#include <memory>
#include <zip.h>

namespace
{

const QString kLogName = QStringLiteral("company.log");

// zip_open reports a failure only as an integer code, so the text comes from a temporary
// zip_error_t built from that code.
QString openError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// An entry's name as the log shows it: one line, not too long.
QString shownName(const QString &name)
{
    QString shown;
    // Unprintable characters such as line breaks become '?', so one name stays one log line; past
    // 80 characters it is cut to 77 plus "...", which is 80 again.
    for (const QChar c : name)
        shown += c.isPrint() ? c : QChar(u'?');
    return shown.size() > 80 ? shown.left(77) + QStringLiteral("...") : shown;
}

QString baseName(const QString &name)
{
    // Both separators count, so "data/Company.LOG" and "a\company.log" both match; with neither
    // present lastIndexOf gives -1 and mid(0) keeps the whole name.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    return name.mid(cut + 1);
}

struct ArchiveCloser {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct EntryCloser {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

} // namespace

bool UpdateArchive::endsWhole(QByteArrayView tail)
{
    // The directory's last record: its signature, 16 bytes, the length of the
    // archive's comment, then the comment up to the very end.
    constexpr qsizetype kRecord = 22;
    // Searches backward from the end, because a comment may itself hold the signature; each hit is
    // tried until one whose comment length reaches exactly the end, as a record at offset 10 of a
    // 40-byte tail needs a length of 8.
    for (qsizetype at = tail.lastIndexOf("PK\x05\x06"); at >= 0;
         at = at > 0 ? tail.lastIndexOf("PK\x05\x06", at - 1) : -1) {
        if (at + kRecord > tail.size())
            continue;
        // The comment length is little-endian, at offsets 20 and 21 of the record.
        const qsizetype comment = static_cast<uchar>(tail[at + 20]) | static_cast<uchar>(tail[at + 21]) << 8;
        if (at + kRecord + comment == tail.size())
            return true;
    }
    return false;
}

UpdateArchive::Result UpdateArchive::extractLog(const QString &archivePath, const QString &logPath, qint64 cap)
{
    Result r;
    int code = 0;
    std::unique_ptr<zip_t, ArchiveCloser> archive(
        zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!archive) {
        r.lines << openError(code);
        return r;
    }

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    zip_int64_t logEntry = -1;
    int logs = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        // Only the last matching index is kept, but counting every match lets an archive with
        // several logs be refused.
        if (baseName(name).compare(kLogName, Qt::CaseInsensitive) == 0) {
            logEntry = i;
            ++logs;
        } else {
            r.lines << QStringLiteral("Passed over \"%1\": only company.log is taken from the update file.")
                           .arg(shownName(name));
        }
    }
    if (logs == 0) {
        r.lines << QStringLiteral("The update file holds no company.log.");
        return r;
    }
    if (logs > 1) {
        r.lines << QStringLiteral("The update file holds more than one company.log.");
        return r;
    }

    std::unique_ptr<zip_file_t, EntryCloser> entry(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(logEntry), 0));
    if (!entry) {
        r.lines << QString::fromUtf8(zip_error_strerror(zip_get_error(archive.get())));
        return r;
    }
    // Inflated beside the target and renamed over it: a link planted under
    // the log's name is replaced, never written through.
    AtomicFile out(logPath);
    const auto cannotWrite = [&] {
        r.lines << out.problem() + QLatin1Char('.');
        return r;
    };
    if (!out.open())
        return cannotWrite();
    // The size the archive declares is not trusted: what counts is what
    // actually inflates.
    qint64 total = 0;
    char buffer[64 * 1024];
    for (;;) {
        const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
        if (n < 0) {
            r.lines << QString::fromUtf8(zip_file_strerror(entry.get()));
            return r;
        }
        if (n == 0)
            break;
        // The cap is checked after the chunk is added, so a log of exactly the cap passes and one
        // byte more fails before that chunk is written.
        total += n;
        if (total > cap) {
            r.lines << QStringLiteral("company.log in the update file is larger than %1 MiB.").arg(cap / (1024 * 1024));
            return r;
        }
        if (!out.write(QByteArray::fromRawData(buffer, static_cast<qsizetype>(n))))
            return cannotWrite();
    }
    if (!out.commit())
        return cannotWrite();
    r.ok = true;
    return r;
}
