#!/usr/bin/env python3
"""Works out the expected study of each fixture company, independently of the
C++ code, and writes the expected files beside the fixtures.

For every folder tests/fixtures/study/<case>/ holding company.json it writes
expected.json (every figure of the worksheet and what it stores back into the
company) and Company.txt (the view-data script as the first recalculation of a
run writes it, in novice mode).

Usage: tools/study_golden.py [fixtures folder]

Numeric rules: Round is half to even on the decimal value of the number, Int
is floor, Int(x * 10 + 0.5) / 10 therefore rounds half up; a conversion to an
integer rounds the binary value half to even; values the program keeps in single precision pass through f32(); display patterns round half away
from zero. The bond rate is the offline default, 5.4.
"""

import json
import math
import os
import struct
import sys
from decimal import ROUND_HALF_EVEN, ROUND_HALF_UP, Decimal

NULL = None


class EmptyType:
    def __repr__(self):
        return "Empty"


EMPTY = EmptyType()


def f32(x):
    return struct.unpack("f", struct.pack("f", float(x)))[0]


def decimal_form(x, significant=15):
    """The number as written with `significant` digits, the form the program
    rounds on (so 2.675 is taken as written)."""
    return Decimal("%.*e" % (significant - 1, float(x)))


def vround(x, n=0):
    r = float(decimal_form(x).quantize(Decimal(1).scaleb(-n), rounding=ROUND_HALF_EVEN))
    return r if r != 0 else 0.0


def vint(x):
    return float(math.floor(x))


def cint(x):
    # An integer conversion rounds the binary value, ties to even.
    r = round(x)
    if r < -32768 or r > 32767:
        raise ArithmeticError("overflow")
    return int(r)


def safe_log10(x):
    if x <= 0:
        x = 0.001
    return math.log10(x)


def is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


class Skip(Exception):
    """A step met a missing value or an arithmetic failure."""


def need(v):
    if not is_num(v):
        raise Skip()
    return float(v)


def div(a, b):
    a, b = need(a), need(b)
    if b == 0:
        raise Skip()
    return a / b


def vpow(a, b):
    a, b = need(a), need(b)
    if a < 0 and b != math.floor(b):
        raise Skip()
    if a == 0 and b < 0:
        raise Skip()
    r = a ** b
    if not math.isfinite(r):
        raise Skip()
    return r


# ---------------------------------------------------------------- regression

class Regress:
    FIELDS = ("x", "y", "x2", "y2", "xy")

    def __init__(self):
        self.s = [0.0] * 5
        self.n = 0
        self.rs = [0.0] * 5
        self.rn = 0
        self.points = []
        self.in_use = []

    @staticmethod
    def point(i, v):
        return (float(i), v, float(i * i), v * v, v * i)

    def _add(self, p):
        if p is None:
            return
        for k in range(5):
            self.s[k] += p[k]
        self.n += 1

    def _sub(self, p):
        if p is None:
            return
        for k in range(5):
            self.s[k] -= p[k]
        self.n -= 1

    def _radd(self, p):
        if p is None:
            return
        for k in range(5):
            self.rs[k] += p[k]
        self.rn += 1

    def _rsub(self, p):
        if p is None:
            return
        for k in range(5):
            self.rs[k] -= p[k]
        self.rn -= 1

    def register(self, data, valid):
        self.points = [self.point(i, data[i]) if valid[i] else None for i in range(len(data))]
        self.in_use = [True] * len(data)
        for p in self.points:
            self._add(p)
        self.rs = list(self.s)
        self.rn = self.n
        for i in range(3):
            self._rsub(self.points[i])

    def exclude(self, i):
        if self.in_use[i]:
            self._sub(self.points[i])
            self.in_use[i] = False

    def include(self, i):
        if not self.in_use[i]:
            self._add(self.points[i])
            self.in_use[i] = True

    def set_outlier(self, i, out):
        if out:
            self.exclude(i)
        else:
            self.include(i)

    def toggle(self, i):
        if self.in_use[i]:
            self.exclude(i)
        else:
            self.include(i)

    def replace(self, i, v):
        if i > 2:
            self._rsub(self.points[i])
        self.exclude(i)
        self.points[i] = None if v is None else self.point(i, v)
        self.include(i)
        if i > 2:
            self._radd(self.points[i])

    def fit(self):
        n = self.n
        if n <= 0:
            return 0.0, 0.0, 0.0
        x, y, x2, _, xy = self.s
        xbar = x / n
        ybar = y / n
        d = x2 - xbar * xbar * n
        if d == 0:
            return 0.0, 0.0, 0.0
        b = (xy - n * xbar * ybar) / d
        a = ybar - xbar * b
        return a, b, (10 ** b - 1) * 100

    @property
    def growth(self):
        return self.fit()[2]

    @property
    def r2(self):
        m = self.rn
        x, y, x2, y2, xy = self.rs
        d1 = m * x2 - x * x
        d2 = m * y2 - y * y
        if d1 < 0 or d2 < 0:
            return 0.0
        den = math.sqrt(d1) * math.sqrt(d2)
        if den == 0:
            return 0.0
        r = (m * xy - x * y) / den
        if not math.isfinite(r):
            return 0.0
        return r * r


def conservative_growth(values):
    """values: list of floats or None, oldest first; writes [0] and [1]."""
    n = len(values) - 1
    logs = [(-3.0 if v <= 0.01 else math.log10(v)) if v is not None else 0.0 for v in values]
    A = Regress()
    A.register(logs, [values[i] is not None and i >= 3 for i in range(n + 1)])
    B = Regress()
    B.register(logs, [values[i] is not None for i in range(n + 1)])
    c4 = (A.r2 * B.growth, B.growth)
    for i in range(0, n - 2):
        if values[i] is not None and values[i] <= 0:
            B.replace(i, None)
    c1 = (B.r2 * B.growth, B.growth)
    w3, p3 = c1
    for i in range(3):
        B.replace(i, None)
    for i in range(3, n + 1):
        B.replace(i, None)
        if i <= n - 2:
            w = A.r2 * B.growth
            if w < w3:
                w3 = w
            if B.growth < p3:
                p3 = B.growth
    weighted = c1[0]
    plain = c1[1]
    for w, p in ((w3, p3), c4):
        if w < weighted:
            weighted = w
        if p < plain:
            plain = p
    values[0] = weighted
    values[1] = plain
    return 20.0 if weighted > 20 else weighted


# ---------------------------------------------------------------- company

ITEMS = {"sales": 1, "eps": 2, "netProfit": 3, "taxRate": 4, "bookValue": 5,
         "high": 6, "low": 7, "dividend": 8, "shares": 9}


class Company:
    def __init__(self, fx):
        self.name = fx["name"]
        self.ticker = fx["ticker"]
        self.val = {}
        self.present = {}
        for key, item in ITEMS.items():
            for y, v in enumerate(fx["annual"][key], start=1):
                self.val[(y, item)] = float(v) if v is not None else 0.0
                self.present[(y, item)] = v is not None
        self.q = {}
        for key, item in (("sales", 1), ("eps", 2)):
            for qn, v in enumerate(fx["quarterly"][key], start=1):
                self.q[(qn, item)] = float(v) if v is not None else 0.0
        fy_month = int(fx["lastFiscalYearEnd"].split("/")[0])
        lq_month = int(fx["lastQuarterEnd"].split("/")[0])
        d = ((lq_month - fy_month + 12) % 12) // 3
        self.lastQuarterNumber = 4 if d == 0 else d
        self.analystEst = fx.get("analystEst")
        self.price = f32(fx["price"]) if fx.get("price") is not None else NULL
        j = fx.get("judgments", {})
        self.outlier = {}
        for y in j.get("growthOutliers", []):
            self.outlier[(y, 1)] = True
        for y, item in j.get("peOutliers", []):
            self.outlier[(y, item)] = True
        self.userHistoricalGrowth = j.get("userHistoricalGrowth", 0)
        self.wizQuestion = j.get("wizQuestion", [-1] * 5)
        self.ignoreProfitTrend = j.get("IgnoreProfitTrend", 0)
        self.useBusinessModel = bool(j.get("useBusinessModel", False))
        self.j = {k: f32(j[k]) for k in ("estimateSalesGrowthRate", "estimateEPSGrowthRate",
                                           "forcastHighPe", "forcastLowPe", "BMProfitMargin",
                                           "BMTaxes", "BMAdjustments", "BMShares") if k in j}
        # stored study results
        self.pretaxprofit5yravg = 0.0
        self.roe5yravg = 0.0
        self.peFcstHighPE = 0.0
        self.peFcstLowPE = 0.0
        self.QualityIndex = 0.0
        self.hvr = 0.0
        self.buyPrice = NULL
        self.calc_growth_rates()

    # record
    def stored(self, y, i):
        return self.val[(y, i)]

    def annual(self, y, i):
        if i <= 9:
            return self.val[(y, i)] if self.present[(y, i)] else NULL
        np_, tax, sales = self.stored(y, 3), self.stored(y, 4), self.stored(y, 1)
        eps = self.stored(y, 2)
        if i == 10:
            return NULL if tax == 100 else vround(np_ / (1 - tax / 100), 3)
        if i == 11:
            if sales <= 0 or tax == 100:
                return NULL
            return vround(np_ / (1 - tax / 100) / sales * 100, 1)
        if i == 12:
            if y == 1 or not self.present[(y - 1, 5)] or self.stored(y - 1, 5) == 0:
                return NULL
            return vround(eps / self.stored(y - 1, 5) * 100, 1)
        if i in (13, 14):
            if eps <= 0:
                return "NMF"
            return vround(self.stored(y, 6 if i == 13 else 7) / eps, 1)
        raise ValueError(i)

    def not_null(self, y, i):
        p = self.present
        if i <= 9:
            return p[(y, i)]
        if i in (10, 11):
            return p[(y, 1)] and p[(y, 3)] and p[(y, 4)]
        if i == 12:
            return y >= 2 and p[(y, 2)] and p[(y - 1, 5)]
        if i == 13:
            return self.stored(y, 2) > 0 and self.stored(y, 6) > 0 and p[(y, 2)] and p[(y, 6)]
        if i == 14:
            return self.stored(y, 2) > 0 and self.stored(y, 7) > 0 and p[(y, 2)] and p[(y, 7)]
        raise ValueError(i)

    def log_data(self, y, row):
        # only sales and EPS rows are needed; a value never written logs as 0
        return safe_log10(self.val[(y, row)]) if self.present[(y, row)] else 0.0

    def positive_eps_years(self):
        return sum(1 for y in range(1, 11) if self.stored(y, 2) > 0)

    def years_with_prices(self):
        for y in range(1, 11):
            if self.present[(y, 6)]:
                return 11 - y
        return 0

    def big_enough(self):
        s = self.annual(10, 1)
        return is_num(s) and s > 50

    def old_enough(self):
        return self.years_with_prices() > 4

    def ttm(self, sel, item):
        qs = range(1, 5) if sel == 1 else range(5, 9)
        return sum(self.q[(qn, item)] for qn in qs)

    def quarterly_perc_change(self, item):
        base = self.ttm(1, item)
        if base == 0:
            return 0
        return vround((self.ttm(2, item) / base - 1) * 100, 1)

    def get_outlier(self, y, item):
        return 1 <= y <= 10 and self.outlier.get((y, item), False)

    # judgments and growth estimates
    def calc_growth_rates(self):
        lst = [self.annual(y, 1) for y in range(1, 11)]
        self.histSalesGrowth = f32(conservative_growth(lst))
        self.relSales = f32(vround(lst[1], 2))
        lst = [self.annual(y, 2) for y in range(1, 11)]
        f = f32(conservative_growth(lst))
        if is_num(self.analystEst) and self.analystEst < f:
            f = f32(self.analystEst)
        self.relEPS = f32(vround(lst[1], 2))
        if f > self.histSalesGrowth:
            f = self.histSalesGrowth
        self.qnForcaseEPSGrowthRate = f

    def relevant_hist_growth(self, which):
        return self.relEPS if which == 2 else self.relSales

    def judgment(self, key, default):
        return self.j[key] if key in self.j else default

    def estimate_sales_growth(self):
        return self.judgment("estimateSalesGrowthRate", self.histSalesGrowth)

    def estimate_eps_growth(self):
        return self.judgment("estimateEPSGrowthRate", self.qnForcaseEPSGrowthRate)

    def forcast_high_pe(self):
        return self.judgment("forcastHighPe", self.peFcstHighPE)

    def forcast_low_pe(self):
        return self.judgment("forcastLowPe", self.peFcstLowPE)

    def bm_profit_margin(self):
        return self.judgment("BMProfitMargin", self.pretaxprofit5yravg)

    def bm_tax_rate(self):
        return self.judgment("BMTaxes", self.annual(10, 4))

    def bm_adjustments(self):
        return self.judgment("BMAdjustments", 0)

    def bm_shares(self):
        return self.judgment("BMShares", self.annual(10, 9))


# ---------------------------------------------------------------- worksheet

BOND_RATE = f32(5.4)


class Worksheet:
    NUMBERS = ("fcst5YrSales bmprofitmargins BMTaxeRate BMAdjustments BMShares fcst5YrPTP "
               "fcst5YrNetAfterTaxes fcst5YrNetToShareHolders fcst5YrBMEPS fcst5YrEPS "
               "MinimumGrowthRate DesiredGrowthRate growthIndicator QualityIndex ttmEPS "
               "forecastHighPE forecastLowPE avgForecastPE latestDividend forecastEPS "
               "forecastHighPrice avgForecastPrice forecastYears appreciationAtHigh "
               "appreciationAtAvg totalReturnAtHigh totalReturnAtAvg presentEPS lowPriceByPE "
               "bondYieldFloor dividendSupportPrice forecastLowPrice downside priceRange "
               "riskIndex returnTargetPrice riskTargetPrice buyPrice rewardAtBuyPrice "
               "riskAtBuyPrice").split()
    TEXTS = ("ROEIndicator", "profitMarginTrend", "efficiencyIndicator")
    NULLABLES = ("meanHighPE", "meanLowPE", "PEAvg5HighPe", "medianHighPE", "medianLowPE",
                 "AvgHighPe", "AvgLowPe", "SigPe", "CurrentPE", "relativeValue", "currentYield")

    def __init__(self, company):
        for k in self.NUMBERS:
            setattr(self, k, 0.0)
        for k in self.TEXTS:
            setattr(self, k, "")
        for k in self.NULLABLES:
            setattr(self, k, EMPTY)
        self.c = company
        self.reg = {}
        for item in (1, 2):
            r = Regress()
            r.register([company.log_data(y, item) for y in range(1, 11)],
                       [company.not_null(y, item) for y in range(1, 11)])
            self.reg[item] = r
        for y in range(1, 11):
            if company.get_outlier(y, 1):
                self.reg[1].set_outlier(y - 1, True)
                self.reg[2].set_outlier(y - 1, True)

    def step(self, fn):
        try:
            fn()
        except (Skip, ArithmeticError, ZeroDivisionError):
            pass

    # growth members
    def stability(self, item):
        return self.reg[item].r2

    def actual_hist_growth(self, item):
        return self.reg[item].growth

    def actual_hist_5yr_growth(self, item):
        r = self.reg[item]
        for i in range(5):
            r.set_outlier(i, True)
        g = r.growth
        for y in range(1, 6):
            if not self.c.get_outlier(y, 1):
                r.toggle(y - 1)
        return g

    def hist_growth_rate(self, item):
        if self.c.userHistoricalGrowth == -1:
            return self.actual_hist_growth(item)
        return self.c.relevant_hist_growth(item)

    def wiz_answer(self, q):
        if q == 1:
            n = cint((self.stability(2) + 0.005) * 100)
            return 0 if n >= 95 else (2 if n < 85 else 1)
        if q == 2:
            g = min(f32(vint(10 * self.hist_growth_rate(w) + 0.5) / 10) for w in (1, 2))
            if g >= self.DesiredGrowthRate:
                return 3
            return 4 if g >= self.MinimumGrowthRate else 5
        if q == 3:
            return 8
        if q == 4:
            return 12 if self.profitMarginTrend == "Down" else 11
        if q == 5:
            return 15
        return 0

    def stability_wiz(self):
        s = f32(self.stability(2))
        ans = self.c.wizQuestion[0]
        if ans == self.wiz_answer(1):
            return s
        if ans == 0:
            return max(s, f32(0.95))
        if ans == 1:
            return f32(0.85)
        if ans == 2:
            return min(s, f32(0.84))
        return s

    def eps_growth_wiz(self):
        if self.c.wizQuestion[0] == self.wiz_answer(1):
            return self.c.qnForcaseEPSGrowthRate
        return min(self.c.relevant_hist_growth(1), self.c.relevant_hist_growth(2)) * self.stability_wiz()

    # front page
    def calc_front(self):
        c = self.c
        c.pretaxprofit5yravg = 0.0
        c.roe5yravg = 0.0
        n11 = n12 = 0
        s11 = s12 = 0.0
        for y in range(6, 11):
            if c.not_null(y, 11):
                n11 += 1
                v = c.annual(y, 11)
                if is_num(v):
                    s11 += v
            if c.not_null(y, 12):
                v = c.annual(y, 12)
                if is_num(v) and abs(v) < 100:
                    n12 += 1
                    s12 += v
        if n11:
            c.pretaxprofit5yravg = vround(s11 / n11, 1)
        if n12:
            c.roe5yravg = vround(s12 / n12, 1)
        gs = c.estimate_sales_growth()
        if not is_num(gs):
            return

        def s5():
            self.fcst5YrSales = need(c.annual(10, 1)) * vpow(1 + gs / 100, 5)

        def s6():
            self.bmprofitmargins = need(c.bm_profit_margin())

        def s7():
            self.fcst5YrPTP = vround(self.fcst5YrSales * self.bmprofitmargins / 100, 1)

        def s8():
            self.BMTaxeRate = need(c.bm_tax_rate())

        def s9():
            self.fcst5YrNetAfterTaxes = vround((1 - self.BMTaxeRate / 100) * self.fcst5YrPTP, 1)

        def s10():
            self.BMAdjustments = need(c.bm_adjustments())

        def s11_():
            self.fcst5YrNetToShareHolders = self.fcst5YrNetAfterTaxes - self.BMAdjustments

        def s12_():
            self.BMShares = need(c.bm_shares())

        def s13():
            self.fcst5YrBMEPS = vround(div(self.fcst5YrNetToShareHolders, self.BMShares), 2)

        def s14():
            ge = c.estimate_eps_growth()
            if not is_num(ge):
                self.fcst5YrEPS = 0.0
                return
            self.fcst5YrEPS = vint(0.5 + 100 * need(c.annual(10, 2)) * vpow(1 + ge / 100, 5)) / 100

        for fn in (s5, s6, s7, s8, s9, s10, s11_, s12_, s13, s14):
            self.step(fn)

    # indicators
    def rate_point(self, r, tally):
        v = f32(vint(10 * need(r) + 0.5) / 10)
        if v < self.MinimumGrowthRate:
            tally["p"] += 1
        elif v < self.DesiredGrowthRate:
            tally["a"] += 1
        else:
            tally["g"] += 1

    def calc_indicators(self):
        c = self.c
        S = c.ttm(2, 1)
        L = safe_log10(S)
        if S >= 4000:
            mn = 7.0
        elif S > 400:
            mn = 10 ** (1.68827979110883 - 0.234083206033368 * L)
        else:
            mn = 10 ** (1.49801935394305 - 0.160964047443685 * L)
        self.MinimumGrowthRate = f32(vround(mn, 1))
        ds = 14.9 if S >= 400 else 10 ** (1.71606749494282 - 0.207518749639418 * L)
        self.DesiredGrowthRate = f32(vround(ds, 1))
        roe = c.annual(10, 12)
        self.ROEIndicator = "Good" if c.not_null(10, 12) and is_num(roe) and abs(roe) >= self.MinimumGrowthRate else "Bad"
        A = c.pretaxprofit5yravg
        M = c.annual(10, 11)
        if is_num(M) and M > A * 0.05 + A:
            self.profitMarginTrend = "Up"
        elif is_num(M) and M < A - A * 0.05:
            self.profitMarginTrend = "Down"
        else:
            self.profitMarginTrend = "Even"
        down = self.profitMarginTrend == "Down"
        if down and c.ignoreProfitTrend != 1:
            self.efficiencyIndicator = "Disqualified"
        elif not down and self.ROEIndicator == "Good":
            self.efficiencyIndicator = "Desired"
        else:
            self.efficiencyIndicator = "Required"
        w = cint((self.stability_wiz() + 0.005) * 100)
        t = {"g": 0, "a": 0, "p": 0}
        if w >= 95:
            t["g"] += 1
        elif w >= 85:
            t["a"] += 1
        else:
            t["p"] += 1
        q2 = c.wizQuestion[1]
        if q2 >= 0:
            if q2 == 3:
                t["g"] += 2
            elif q2 == 4:
                t["a"] += 2
            elif q2 == 5:
                t["p"] += 2
        else:
            self.rate_point(self.hist_growth_rate(1), t)
            self.rate_point(self.hist_growth_rate(2), t)
        self.rate_point(c.quarterly_perc_change(1), t)
        self.rate_point(c.quarterly_perc_change(2), t)
        qt = dict(t)
        if self.ROEIndicator == "Good":
            qt["g"] += 1
        else:
            qt["a"] += 1
        if not down:
            qt["g"] += 1
        elif c.ignoreProfitTrend == 0:
            qt["p"] += 1
        if t["p"] > 0:
            G = 6 - t["p"]
        elif t["g"] == 5:
            G = w - 84
        else:
            G = 11 - t["a"]
        self.growthIndicator = f32(vint(G * 100 / 16 + 0.5) / 10)
        if qt["p"] > 0:
            Q = 7 - qt["p"]
        elif qt["g"] == 7:
            Q = w - 81
        else:
            Q = 14 - qt["a"]
        self.QualityIndex = f32(vint(Q * 100 / 19 + 0.5) / 10)
        if c.positive_eps_years() < 4:
            self.QualityIndex = f32(vround(self.QualityIndex * 3.3 / 10, 1))

    # back page
    def calc_back(self):
        c = self.c
        price = c.price
        hs = hn = ls = ln = fs = fn = 0
        hs = ls = fs = 0.0
        present_high = present_low = 0
        highs = []
        lows = []
        for y in range(1, 11):
            if not c.not_null(y, 2):
                continue
            if c.not_null(y, 13):
                v = c.annual(y, 13)
                present_high += 1
                highs.append(v)
                if not c.get_outlier(y, 6):
                    hs += v
                    hn += 1
                    if y >= 6:
                        fs += v
                        fn += 1
            if c.not_null(y, 14):
                v = c.annual(y, 14)
                present_low += 1
                lows.append(v)
                if not c.get_outlier(y, 7):
                    ls += v
                    ln += 1
        self.meanHighPE = vround(hs / hn, 1) if hn else NULL
        self.meanLowPE = vround(ls / ln, 1) if ln else NULL
        self.PEAvg5HighPe = vround(fs / fn, 1) if fn else NULL

        def median(vals):
            vals = list(vals)
            if not vals:
                return NULL
            while len(vals) > 2:
                vals.remove(max(vals))
                vals.remove(min(vals))
            return vround(sum(vals) / len(vals), 1)

        self.medianHighPE = median(highs)
        self.medianLowPE = median(lows)
        any_marked = any(c.not_null(y, 2) and ((c.not_null(y, 13) and c.get_outlier(y, 6)) or
                                               (c.not_null(y, 14) and c.get_outlier(y, 7)))
                         for y in range(1, 11))
        if any_marked:
            self.AvgHighPe, self.AvgLowPe = self.meanHighPE, self.meanLowPE
        else:
            self.AvgHighPe, self.AvgLowPe = self.medianHighPE, self.medianLowPE
        if is_num(self.AvgHighPe) and is_num(self.AvgLowPe):
            self.SigPe = vround((self.AvgHighPe + self.AvgLowPe) / 2, 1)
        else:
            self.SigPe = NULL
        self.ttmEPS = c.ttm(2, 2)
        if price is NULL or self.ttmEPS == 0:
            self.CurrentPE = NULL
        else:
            self.CurrentPE = vround(price / self.ttmEPS, 1)
        if is_num(self.SigPe) and self.SigPe != 0 and is_num(self.CurrentPE):
            self.relativeValue = vround(self.CurrentPE / self.SigPe * 100, 0)
        else:
            self.relativeValue = NULL
        # automatic marks
        for mark, item, count in ((8, 13, present_high // 2), (9, 14, present_low // 2)):
            for y in range(1, 11):
                c.outlier[(y, mark)] = False
            for _ in range(count):
                best = f32(0)
                best_year = 0
                for y in range(1, 11):
                    if c.not_null(y, 2) and c.not_null(y, item) and not c.get_outlier(y, mark):
                        v = c.annual(y, item)
                        if v > best:
                            best = f32(v)
                            best_year = y
                if best_year:
                    c.outlier[(best_year, mark)] = True
        defaults = []
        for mark, item in ((8, 13), (9, 14)):
            total = f32(0)
            n = 0
            for y in range(1, 11):
                if c.not_null(y, 2) and c.not_null(y, item) and not c.get_outlier(y, mark):
                    total = f32(total + c.annual(y, item))
                    n += 1
            defaults.append(vround(f32(total / n), 1) if n else 0.0)
        dh, dl = defaults
        if dh > 30:
            dl = 30 / dh * dl
            dh = 30.0
        c.peFcstHighPE = dh
        c.peFcstLowPE = dl
        self.forecastLowPE = float(c.forcast_low_pe())
        self.forecastHighPE = float(c.forcast_high_pe())
        self.avgForecastPE = vround((self.forecastHighPE + self.forecastLowPE) / 2, 1)
        if price is NULL:
            return

        def s16():
            self.latestDividend = need(c.annual(10, 8))

        def s17():
            self.currentYield = vround(self.latestDividend / price * 100, 1) if price > 0 else NULL

        def s18():
            self.forecastEPS = self.fcst5YrBMEPS if c.useBusinessModel else self.fcst5YrEPS

        def s19():
            self.forecastHighPrice = vround(self.forecastHighPE * self.forecastEPS, 2)
            self.avgForecastPrice = vround(self.avgForecastPE * self.forecastEPS, 2)

        def s20():
            self.forecastYears = f32(5)

        exponent = f32(1 / f32(5))

        def s21a():
            self.appreciationAtHigh = vround((vpow(div(self.forecastHighPrice, price), exponent) - 1) * 100, 1)

        def s21b():
            self.appreciationAtAvg = vround((vpow(div(self.avgForecastPrice, price), exponent) - 1) * 100, 1)

        def s22a():
            self.totalReturnAtHigh = self.appreciationAtHigh + need(self.currentYield)

        def s22b():
            self.totalReturnAtAvg = self.appreciationAtAvg + need(self.currentYield)

        def s23():
            e10 = c.annual(10, 2)
            ge = c.estimate_eps_growth()
            if is_num(e10) and is_num(ge):
                g = vround(e10 * vpow(1 + ge / 100, c.lastQuarterNumber * 0.25), 2)
            else:
                g = 0.0
            self.presentEPS = g if g < self.ttmEPS else self.ttmEPS

        def s24():
            self.lowPriceByPE = vround(self.forecastLowPE * self.presentEPS, 2)

        def s25():
            self.bondYieldFloor = BOND_RATE - 1

        def s26():
            if self.bondYieldFloor != 0:
                self.dividendSupportPrice = vround(price * need(self.currentYield) / self.bondYieldFloor, 2)

        def s26b():
            if is_num(self.currentYield) and self.currentYield > self.bondYieldFloor:
                self.dividendSupportPrice = price

        def s27():
            self.forecastLowPrice = (self.lowPriceByPE if self.lowPriceByPE > self.dividendSupportPrice
                                     else self.dividendSupportPrice)

        def s28a():
            self.downside = vround(price - self.forecastLowPrice, 2)

        def s28b():
            self.priceRange = vround(self.forecastHighPrice - self.forecastLowPrice, 2)

        def s28c():
            if self.priceRange != 0:
                self.riskIndex = vround(self.downside / self.priceRange * 100, 1)

        def s29a():
            self.returnTargetPrice = vround(self.forecastHighPrice *
                                            vpow(1 + (14.9 - need(self.currentYield)) / 100, -self.forecastYears), 2)

        def s29b():
            self.riskTargetPrice = vround((self.forecastHighPrice + 3 * self.forecastLowPrice) / 4, 2)

        def s29c():
            self.buyPrice = (self.riskTargetPrice if self.riskTargetPrice < self.returnTargetPrice
                             else self.returnTargetPrice)

        def s29d():
            self.rewardAtBuyPrice = f32(vround((vpow(div(self.forecastHighPrice, self.buyPrice), exponent) - 1) * 100, 1)
                                        + need(self.currentYield))

        def s29e():
            self.riskAtBuyPrice = f32(vround(div(vround(self.buyPrice - self.forecastLowPrice, 2), self.priceRange) * 100, 1))

        for fn in (s16, s17, s18, s19, s20, s21a, s21b, s22a, s22b, s23, s24, s25, s26, s26b, s27,
                   s28a, s28b, s28c, s29a, s29b, s29c, s29d, s29e):
            self.step(fn)
        self.step(self.calc_indicators)
        if c.big_enough() and c.old_enough():
            c.QualityIndex = self.QualityIndex
        else:
            c.QualityIndex = f32(vround(self.QualityIndex * 3.3 / 10, 1))
        if is_num(self.relativeValue):
            c.hvr = f32(self.relativeValue)
        c.buyPrice = f32(self.buyPrice)

    def calc(self):
        self.calc_front()
        self.calc_back()

    # view-data script
    def company_txt(self, novice=True, pic_num=0):
        c = self.c

        def text(s):
            s = "".join(" " if ord(ch) < 32 or ord(ch) == 127 else ch for ch in s)
            return '"' + s.replace('"', '""') + '"'

        def pattern(v, decimals, optional=False, significant=15):
            d = decimal_form(v, significant).quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP)
            s = format(d, "f")
            if optional:
                # "#" places: trailing zeros go, the point stays
                if "." in s:
                    s = s.rstrip("0")
                else:
                    s += "."
            if s.startswith("-") and all(ch in "0." for ch in s[1:]):
                s = s[1:]
            return s

        def whole_point(v):
            d = decimal_form(v).quantize(Decimal(1), rounding=ROUND_HALF_UP)
            s = format(d, "f")
            if s == "-0":
                s = "0"
            return s + "."

        def quoted(s):
            return '"' + s + '"'

        def shortest(v):
            s = "%.7g" % v
            if "." in s and "e" not in s:
                s = s.rstrip("0").rstrip(".")
            return s

        def num_or_na(v):
            return pattern(v, 2) if v > 0 else quoted("N/A")

        hist = [self.hist_growth_rate(i) for i in (1, 2)]
        na = (self.buyPrice <= 0 or not c.old_enough() or not c.big_enough()
              or f32(self.QualityIndex) <= f32(3.3) or self.forecastLowPrice > self.forecastHighPrice)
        props = [
            ("cname", text(c.name[:25])),
            ("ticker", text(c.ticker)),
            ("profitMarginTrend", quoted(self.profitMarginTrend.lower())),
            ("ignoreProfitMarginTrend", quoted("false" if c.ignoreProfitTrend == 0 else "true")),
            ("ROEIndicator", quoted(self.ROEIndicator.lower())),
            ("currentPrice", pattern(c.price, 2, significant=7) if is_num(c.price) else "0"),
            ("totReturn", pattern(self.totalReturnAtHigh, 1)),
            ("riskIndex", pattern(self.riskIndex, 1)),
            ("riskTargetPrice", num_or_na(self.riskTargetPrice)),
            ("growthIndicator", shortest(self.growthIndicator)),
            ("qualityIndicator", shortest(self.QualityIndex)),
            ("efficiencyIndicator", quoted(self.efficiencyIndicator.lower())),
            ("stabilitySales", pattern(10 * self.stability(1), 1, optional=True)),
            ("stabilityEPS", pattern((self.stability(2) + 0.005) * 10, 1, optional=True)),
            ("historicalSalesGrowth", pattern(hist[0], 1)),
            ("historicalEPSGrowth", pattern(hist[1], 1)),
            ("returnTargetPrice", num_or_na(self.returnTargetPrice)),
            ("buyPrice", quoted("N/A") if na else pattern(self.buyPrice, 2)),
            ("forcastLowPrice", pattern(self.forecastLowPrice, 2)),
            ("forcastHighPrice", pattern(self.forecastHighPrice, 2)),
            ("recentSalesGrowth", pattern(c.quarterly_perc_change(1), 1)),
            ("recentEPSGrowth", pattern(c.quarterly_perc_change(2), 1)),
            ("PositiveEPSYears", str(c.positive_eps_years())),
            ("minimumGrowthRate", pattern(self.MinimumGrowthRate, 1, significant=7)),
            ("desiredGrowthRate", pattern(self.DesiredGrowthRate, 1, significant=7)),
            ("hvr", whole_point(self.relativeValue) if is_num(self.relativeValue) else "0"),
            ("bigEnough", "True" if c.big_enough() else "False"),
            ("oldEnough", "True" if c.old_enough() else "False"),
            ("NoviceMode", "true" if novice else "false"),
            ("ShowBack", "true" if novice else "false"),
            ("rewardAtBuyPrice", pattern(self.rewardAtBuyPrice, 1, significant=7)),
            ("riskAtBuyPrice", pattern(self.riskAtBuyPrice, 1, significant=7)),
            ("picNum", str(pic_num)),
        ]
        lines = ["Class companys"]
        for name, value in props:
            lines.append("Property Get " + name)
            lines.append("\t" + ("showBack" if name == "ShowBack" else name) + " = " + value)
            lines.append("End Property")
            lines.append("")
        lines += ["end class", "Dim company", "Set company = New companys"]
        return "".join(line + "\r\n" for line in lines)

    def figures(self):
        out = {}

        def enc(v):
            if v is EMPTY:
                return "Empty"
            return v

        for k in list(self.NUMBERS) + list(self.TEXTS) + list(self.NULLABLES):
            out[k] = enc(getattr(self, k))
        for item in (1, 2):
            out["stability(%d)" % item] = self.stability(item)
            out["getActualHistGrowth(%d)" % item] = self.actual_hist_growth(item)
            out["getHistGrowthRate(%d)" % item] = self.hist_growth_rate(item)
        for item in (1, 2):
            out["getActualHist5YrGrowth(%d)" % item] = self.actual_hist_5yr_growth(item)
        for q in range(1, 6):
            out["getQNAnswerToWizQuestion(%d)" % q] = self.wiz_answer(q)
        out["stabilityConsideringWizJudgement"] = self.stability_wiz()
        out["qnEPSGrowthConsideringWizJudgment"] = self.eps_growth_wiz()
        c = self.c
        out["company.pretaxprofit5yravg"] = c.pretaxprofit5yravg
        out["company.roe5yravg"] = c.roe5yravg
        out["company.peFcstHighPE"] = c.peFcstHighPE
        out["company.peFcstLowPE"] = c.peFcstLowPE
        out["company.QualityIndex"] = c.QualityIndex
        out["company.hvr"] = c.hvr
        out["company.buyPrice"] = c.buyPrice
        out["company.marks8"] = [y for y in range(1, 11) if c.get_outlier(y, 8)]
        out["company.marks9"] = [y for y in range(1, 11) if c.get_outlier(y, 9)]
        return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "study")
    for case in sorted(os.listdir(root)):
        folder = os.path.join(root, case)
        src = os.path.join(folder, "company.json")
        if not os.path.isfile(src):
            continue
        with open(src, encoding="utf-8") as f:
            fx = json.load(f)
        ws = Worksheet(Company(fx))
        ws.calc()
        with open(os.path.join(folder, "expected.json"), "w", encoding="utf-8") as f:
            json.dump(ws.figures(), f, indent=1, sort_keys=True)
            f.write("\n")
        with open(os.path.join(folder, "Company.txt"), "w", encoding="utf-8", newline="") as f:
            f.write(ws.company_txt())
        print("wrote", case)


if __name__ == "__main__":
    main()
