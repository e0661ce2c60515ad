#pragma once

#include "Variant.h"

#include <cstdint>

// The user's judgments on a study. Every value from forcastHighPe to
// IgnoreProfitTrend is nullable: writing Null makes it unset, and while unset
// its reader answers the program's default (or Null where there is none).
// Every write raises the company's JudgmentChanged. A value that cannot be
// converted to its stored type (a non-numeric text, out of range, not finite)
// throws std::invalid_argument and changes nothing.
class judgment
{
  public:
    virtual ~judgment() = default;

    // 16-bit flag per year 1..10 and item 0..9 (True is -1). Item 1: growth
    // outlier year; 6/7: the user's high/low P/E outliers; 8/9: the back
    // page's own P/E marks (written silently). A read of a year outside 1..10
    // answers 0; any other index outside its range throws std::out_of_range.
    virtual int16_t Outlier(int16_t year, int32_t item) const = 0;
    virtual void setOutlier(int16_t year, int32_t item, int16_t value) = 0;

    virtual Variant forcastHighPe() const = 0;
    virtual void setForcastHighPe(const Variant &value) = 0;
    virtual Variant forcastLowPe() const = 0;
    virtual void setForcastLowPe(const Variant &value) = 0;
    virtual Variant forcastHighEPS() const = 0;
    virtual void setForcastHighEPS(const Variant &value) = 0;
    virtual Variant CurrentPrice() const = 0;
    virtual void setCurrentPrice(const Variant &value) = 0;
    // A date value (Variant::date) while set.
    virtual Variant CurrentPriceDate() const = 0;
    virtual void setCurrentPriceDate(const Variant &value) = 0;
    virtual Variant compBondRate() const = 0;
    virtual void setCompBondRate(const Variant &value) = 0;
    virtual Variant targetReturn() const = 0;
    virtual void setTargetReturn(const Variant &value) = 0;
    virtual Variant estimateSalesGrowthRate() const = 0;
    virtual void setEstimateSalesGrowthRate(const Variant &value) = 0;
    virtual Variant estimateEPSGrowthRate() const = 0;
    virtual void setEstimateEPSGrowthRate(const Variant &value) = 0;
    // The user's business-model values alone (Null while unset); the company's
    // effectiveBM... members give what the study computes with.
    virtual Variant BMProfitMargin() const = 0;
    virtual void setBMProfitMargin(const Variant &value) = 0;
    virtual Variant BMTaxes() const = 0;
    virtual void setBMTaxes(const Variant &value) = 0;
    virtual Variant BMAdjustments() const = 0;
    virtual void setBMAdjustments(const Variant &value) = 0;
    virtual Variant BMShares() const = 0;
    virtual void setBMShares(const Variant &value) = 0;
    virtual void setIgnoreProfitTrend(const Variant &value) = 0;
    virtual Variant IgnoreProfitTrend() const = 0;

    virtual void setAllJudgmentToDefaults() = 0;
    virtual void ClearAllJudgment() = 0;
    virtual void resetJudgment() = 0;
    virtual void setGrowthToDefault() = 0;
    virtual void resetGrowthOutliers() = 0;
    virtual void resetPEOutliers() = 0;
    virtual void resetBusinessModel() = 0;
    virtual void resetPEs() = 0;

    // -1: the worksheet's own regression growth; anything else: the company's
    // relevant growth.
    virtual int16_t userHistoricalGrowth() const = 0;
    virtual void setUserHistoricalGrowth(int16_t value) = 0;
};
