#pragma once

#include <QLatin1String>

// The keys under which callers and modal windows pass values in a
// clsCollector. The bag ignores letter case; these are the spellings used.
namespace CollectorKeys
{

// Out of a yes/no or OK/Cancel prompt: 1 for the first answer, 2 for the other.
inline constexpr QLatin1String Result{"result"};
// Out of the judgment wizard: True when the user discarded it.
inline constexpr QLatin1String Discard{"Discard"};

// The connection check's questions and answers (see ConnectionCheck).
inline constexpr QLatin1String SiteName{"SiteName"};
inline constexpr QLatin1String PriceSiteName{"PriceSiteName"};
inline constexpr QLatin1String PriceDNSOnly{"PriceDNSOnly"};
inline constexpr QLatin1String Connection{"Connection"};
inline constexpr QLatin1String TYAddress{"TYAddress"};
inline constexpr QLatin1String PriceAddress{"PriceAddress"};
// Out of the finder database's open: the open database, beside "result".
inline constexpr QLatin1String Database{"Database"};
// Out of the company finder: the ticker the user accepted.
inline constexpr QLatin1String Ticker{"Ticker"};

} // namespace CollectorKeys
