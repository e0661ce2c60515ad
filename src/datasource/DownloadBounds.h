#pragma once

#include <QByteArrayView>
#include <QtGlobal>

// What one download may take: the bytes of its body, and its whole time from
// the request to the last byte. A download past either ends: past the size
// as an answer that is not what was asked for, past the time as one that did
// not answer in time. Each kind of download is bounded by what it carries.
//
// An answer that says its length is whole once it has brought it; one that
// does not (sent in chunks, or ended by closing the connection) cannot be
// told from one cut short, so its kind's own end decides: `ends` is given the
// body's last bytes (BodyEnd::kTailBytes at most, the whole body of every
// kind but the finder's archive) and says whether a whole body ends so.
// Without it, such an answer is taken as it comes.
struct DownloadBounds {
    qint64 maxBytes;
    int maxMs;
    bool (*ends)(QByteArrayView tail) = nullptr;
};

namespace BodyEnd
{

// What `ends` is given at most: a whole record, whose lines count from its
// start, and the end of a zip archive (its directory's last record and the
// longest comment it may carry, 22 + 65535 bytes).
inline constexpr qint64 kTailBytes = 1024 * 1024;

// The last line is ended: a settings file, a quote line.
bool lineEnded(QByteArrayView tail);
// A company record's first 256 lines are there, each ended, whatever follows
// them (its reader stops there too); or the body is the feed's "not found",
// the one answer that may end without a line end.
bool recordEnded(QByteArrayView body);

} // namespace BodyEnd

namespace DownloadBound
{

// A company record: 256 short lines, a few kilobytes. A megabyte is far past
// any record; a minute carries one over the slowest dial-up line with room
// for a server that thinks first.
inline constexpr DownloadBounds Record{1024 * 1024, 60 * 1000, &BodyEnd::recordEnded};
static_assert(Record.maxBytes <= BodyEnd::kTailBytes, "a record's end is judged on the whole record");
// A price quote: one line of about a hundred characters.
inline constexpr DownloadBounds Quote{64 * 1024, 30 * 1000, &BodyEnd::lineEnded};
// The status file: a few settings lines.
inline constexpr DownloadBounds StatusFile{64 * 1024, 30 * 1000, &BodyEnd::lineEnded};

} // namespace DownloadBound
