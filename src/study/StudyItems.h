#pragma once

#include <cstdint>

// Names for the numbers by which the company record, the library and the
// worksheet address a figure. The interfaces stay numeric: the library's rows
// and the pages store these numbers.

// Items of clsCompany::annualData: 0..9 are stored, 10..15 derived when read.
namespace AnnualItem
{

inline constexpr int32_t Unused = 0; // kept, no meaning
inline constexpr int32_t Sales = 1;
inline constexpr int32_t EPS = 2;
inline constexpr int32_t NetProfit = 3;
inline constexpr int32_t TaxRate = 4; // percent
inline constexpr int32_t BookValue = 5;
inline constexpr int32_t HighPrice = 6;
inline constexpr int32_t LowPrice = 7;
inline constexpr int32_t Dividend = 8;
inline constexpr int32_t Shares = 9;
inline constexpr int32_t LastStored = Shares;
inline constexpr int32_t PreTaxProfit = 10;
inline constexpr int32_t PreTaxMargin = 11;   // % of sales
inline constexpr int32_t ReturnOnEquity = 12; // % earned on the year before's book value
inline constexpr int32_t HighPE = 13;
inline constexpr int32_t LowPE = 14;
inline constexpr int32_t AveragePE = 15;
inline constexpr int32_t LastDerived = AveragePE;

} // namespace AnnualItem

// Items of clsCompany::quarterlyData.
namespace QuarterlyItem
{

inline constexpr int32_t Sales = 1;
inline constexpr int32_t EPS = 2;

} // namespace QuarterlyItem

// Rows of clsCompany::annualLogData.
namespace LogRow
{

inline constexpr int16_t Sales = 1;
inline constexpr int16_t EPS = 2;
inline constexpr int16_t PreTaxProfit = 3;
inline constexpr int16_t Shares = 4;

} // namespace LogRow

// The item of judgment::Outlier under which a year's mark is kept. The marks
// share the annual rows of the library, hence the item numbers.
namespace OutlierMark
{

inline constexpr int32_t Growth = 1;     // the year is out of both growth fits
inline constexpr int32_t UserHighPE = 6; // the user's marks on the P/E history
inline constexpr int32_t UserLowPE = 7;
inline constexpr int32_t AutoHighPE = 8; // the back page's own marks, written silently
inline constexpr int32_t AutoLowPE = 9;

// The flag of a marked year (True); 0 is unmarked.
inline constexpr int16_t Marked = -1;

} // namespace OutlierMark
