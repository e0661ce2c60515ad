#pragma once

#include <QtGlobal>

// What one download may take: the bytes of its body, and its whole time from
// the request to the last byte. A download past either ends: past the size
// as an answer that is not what was asked for, past the time as one that did
// not answer in time. Each kind of download is bounded by what it carries.
struct DownloadBounds {
    qint64 maxBytes;
    int maxMs;
};

namespace DownloadBound
{

// A company record: 256 short lines, a few kilobytes. A megabyte is far past
// any record; a minute carries one over the slowest dial-up line with room
// for a server that thinks first.
inline constexpr DownloadBounds Record{1024 * 1024, 60 * 1000};
// A price quote: one line of about a hundred characters.
inline constexpr DownloadBounds Quote{64 * 1024, 30 * 1000};
// The status file: a few settings lines.
inline constexpr DownloadBounds StatusFile{64 * 1024, 30 * 1000};

} // namespace DownloadBound
