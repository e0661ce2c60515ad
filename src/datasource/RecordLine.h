#pragma once

#include <algorithm>

// The lines of the data service's company record (from 0). A series starts at
// its line and holds one line per year (10, from the oldest) or per quarter (8).
namespace RecordLine
{

inline constexpr int HighPrices = 0;
inline constexpr int LowPrices = 10;
inline constexpr int Sales = 20;
inline constexpr int TaxRates = 30;
inline constexpr int NetProfits = 50;
inline constexpr int BookValues = 60;
inline constexpr int EPS = 70;
inline constexpr int Dividends = 80;
inline constexpr int CurrentDiv = 92;
inline constexpr int LastFiscalYear = 93;
inline constexpr int Weekhigh52 = 95;
inline constexpr int Weeklow52 = 96;
inline constexpr int CommonIssued = 97;
inline constexpr int TotalDebt = 101;
inline constexpr int Shares = 174;
inline constexpr int QuarterSales = 201;
inline constexpr int QuarterEPS = 209;
inline constexpr int PercInsideOwner = 225;
inline constexpr int InstOwner = 226;
inline constexpr int FullDilShares = 227;
inline constexpr int AnalystEst = 228;
inline constexpr int FiscalYearEndMonth = 231;
inline constexpr int Name = 235;
inline constexpr int Ticker = 236;
inline constexpr int Exchange = 237;
inline constexpr int DataDate = 239;
inline constexpr int Reference = 240;
inline constexpr int Industry = 243;
inline constexpr int PreferredStock = 245;
inline constexpr int LastQuarterEnd = 254;
// The same date as written by older services, read when the line above is none.
inline constexpr int LastQuarterEndText = 255;

// A record has at least this many lines.
inline constexpr int Count = 256;

// A record's lines end with CR LF when its first CR is followed by a LF, else
// with CR alone (an LF then belongs to the line after it). For the text as
// it came (bytes) and as it is read.
template <typename Text> bool endWithCrLf(const Text &text)
{
    const auto end = text.end();
    const auto cr = std::find(text.begin(), end, u'\r');
    return cr != end && cr + 1 != end && cr[1] == u'\n';
}

} // namespace RecordLine
