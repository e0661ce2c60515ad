#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What the data feed answers for a ticker: the company's record (RecordLine),
// or a short text that says the ticker was not found.
namespace FeedAnswer
{

// The feed's "not found", in any letter case. Letters are compared as ASCII,
// so the answer reads the same as bytes or as text.
inline bool saysNotFound(QByteArrayView answer)
{
    return answer.toByteArray().toUpper().contains("WAS NOT FOUND");
}

} // namespace FeedAnswer
