#include "DownloadBounds.h"

#include "FeedAnswer.h"
#include "RecordLine.h"

bool BodyEnd::lineEnded(QByteArrayView tail)
{
    return tail.endsWith('\n') || tail.endsWith('\r');
}

bool BodyEnd::recordEnded(QByteArrayView body)
{
    // Each line end found ends the next of the record's lines, in order.
    const QByteArrayView lineEnd = RecordLine::endWithCrLf(body) ? QByteArrayView("\r\n") : QByteArrayView("\r");
    return body.count(lineEnd) >= RecordLine::Count || FeedAnswer::saysNotFound(body);
}
