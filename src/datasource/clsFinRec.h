#pragma once

#include "Variant.h"

#include <QString>

// One period's figures of a parsed record: a fiscal year ("A") or a quarter
// ("Q"). Quarters carry only sales and eps.
struct clsFinRec {
    double period = 0.0;
    QString recType;
    Variant sales;
    Variant eps;
    Variant netProfit;
    Variant taxRate;
    Variant bookVal;
    Variant dividends;
    Variant shares;
    Variant high;
    Variant low;
};
