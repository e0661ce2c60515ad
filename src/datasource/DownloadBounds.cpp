#include "DownloadBounds.h"

#include "RecordLine.h"

#include <QByteArray>

bool BodyEnd::lineEnded(QByteArrayView tail)
{
    return tail.endsWith('\n') || tail.endsWith('\r');
}

bool BodyEnd::recordEnded(QByteArrayView tail)
{
    // The record's own rule: its lines end with CR LF when its first CR is
    // followed by LF, else with CR.
    const qsizetype cr = tail.indexOf('\r');
    if (cr < 0 || tail.toByteArray().toUpper().contains("NOT FOUND"))
        return true;
    const QByteArrayView lineEnd = cr + 1 < tail.size() && tail[cr + 1] == '\n' ? QByteArrayView("\r\n") : "\r";
    return tail.count(lineEnd) >= RecordLine::Count && tail.endsWith(lineEnd);
}
