// libFuzzer target: any bytes as a company record. The parse must end, and a
// record it accepts must answer every getter.
#include "clsXMLCompany.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto r = clsXMLCompany::parse(text);
    if (!r)
        return 0;
    for (int year = 0; year <= 11; ++year)
        for (int item = 0; item <= 10; ++item) {
            const Variant v = r->annualData(year, item);
            if (v.isNumber() && !std::isfinite(v.toDouble()))
                std::abort();
        }
    for (int q = 0; q <= 9; ++q)
        for (int item = 0; item <= 3; ++item)
            if (const Variant v = r->quarterlyData(q, item); v.isNumber() && !std::isfinite(v.toDouble()))
                std::abort();
    if (!std::isfinite(r->lastFiscalYearEndDate()) || !std::isfinite(r->lastQuarterEndDate()))
        std::abort();
    return 0;
}
