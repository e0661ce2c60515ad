#pragma once

#include "Variant.h"
#include "clsRectangle.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsCanvas;
class clsCompany;

// A two-sided worksheet as the view and print windows drive it: hand it a
// canvas per side, draw a side and print its figures, ask what lies under a
// point and what a click there does, and reach the study behind it.
class formView
{
  public:
    virtual ~formView() = default;

    virtual void setFrontCanvas(std::shared_ptr<clsCanvas> canvas) = 0;
    virtual void setBackCanvas(std::shared_ptr<clsCanvas> canvas) = 0;
    virtual std::shared_ptr<clsCanvas> FrontCanvas() const = 0;
    virtual std::shared_ptr<clsCanvas> BackCanvas() const = 0;
    virtual void drawFront() = 0;
    virtual void drawBack() = 0;
    virtual void printDataOnFront() = 0;
    virtual void printDataOnBack() = 0;
    // Highlight region 0..24; any other number gives an all-zero rectangle.
    virtual clsRectangle getRegionRect(int16_t region) const = 0;
    // side 0 front, 1 back; x, y in twips of that side's canvas; -1 for none.
    virtual int16_t getRegionFromPoint(int16_t side, int32_t x, int32_t y) const = 0;
    virtual QString getRegionHelp(int16_t region) const = 0;
    virtual void activateRegion(int16_t region) = 0;
    virtual void calcForm() = 0;
    virtual void calcFront() = 0;
    virtual void calcBack() = 0;
    virtual void toggleAnnualOutlier(int16_t year) = 0;
    virtual void setAnnualOutlier(int16_t year, bool mark) = 0;
    // 1 sales, 2 EPS; Empty when it cannot be known yet.
    virtual Variant getHistGrowthRate(int16_t which) const = 0;
    virtual double stability(int16_t item) const = 0;
    virtual clsCompany *company() const = 0;
    virtual void setCompany(clsCompany *company) = 0;
};
