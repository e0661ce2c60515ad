// libFuzzer target: any bytes as the quote service's answer.
#include "clsWebResourceMgr.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto q = clsWebResourceMgr::parseQuote(text, QStringLiteral("IBM"));
    // A date on an Ok quote must be finite, and any other status must leave the price empty. A
    // breach aborts, which libFuzzer reports as a crash.
    if (q.status == clsWebResourceMgr::Quote::Status::Ok && q.date && !std::isfinite(*q.date))
        std::abort();
    if (q.status != clsWebResourceMgr::Quote::Status::Ok && !q.price.isEmpty())
        std::abort();
    return 0;
}
