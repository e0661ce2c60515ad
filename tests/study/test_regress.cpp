/*
 * Tests the least-squares fit in clsRegress and the conservative growth helper in regressTricks.
 * tenPercentFit builds ten log10 values of a series growing 10 % a year from 100, applies optional
 * factors and absent years, and registers them. The tests then mark outliers, toggle them, replace
 * values and compare slope, intercept, growth and r2 with the exact line. The tests expect r2 to
 * use only indexes 3 to 9, and expect outlier marks to move the growth but not r2. The table test
 * checks calcConservativeGrowth against figures from a direct least-squares computation.
 */
#include "clsRegress.h"
#include "regressTricks.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

// log10 of a series growing 10 % a year from 100, with optional disturbances.
clsRegress tenPercentFit(std::initializer_list<std::pair<int, double>> factors = {},
                         std::initializer_list<int> absent = {})
{
    // logs holds log10 of each year's value; valid marks which indexes registerData may use.
    std::array<double, 10> logs{};
    std::array<bool, 10> valid{};
    for (int i = 0; i < 10; ++i) {
        // Undisturbed, index 0 gives 100 (log 2) and each step adds log10(1.1) ≈ 0.0414, so the
        // exact line has a = 2 and b = log10(1.1).
        double v = 100 * std::pow(1.1, i);
        // Each factor multiplies only the value at its own index; two entries for one index
        // multiply together.
        for (const auto &[index, factor] : factors)
            v *= index == i ? factor : 1;
        logs[i] = std::log10(v);
        valid[i] = true;
        // A year listed as absent still gets a log value but is marked invalid, so the fit ignores
        // it.
        for (int a : absent)
            valid[i] = valid[i] && a != i;
    }
    clsRegress r;
    r.registerData(logs, valid);
    return r;
}

// The four results of a fit, kept so a later state can be compared with an earlier one.
struct Fit {
    double a, b, growth, r2;
};
Fit snapshot(const clsRegress &r)
{
    return {r.a(), r.b(), r.growth(), r.r2()};
}
void expectSame(const Fit &x, const Fit &y, double tol = 1e-12)
{
    EXPECT_NEAR(x.a, y.a, tol);
    EXPECT_NEAR(x.b, y.b, tol);
    // Growth reads in percent (10.0 for a 10 % line), so its tolerance is widened a hundredfold.
    EXPECT_NEAR(x.growth, y.growth, tol * 100);
    EXPECT_NEAR(x.r2, y.r2, tol);
}

} // namespace

TEST(Regress, ExactLineGivesItsGrowthAndFullStability)
{
    const clsRegress r = tenPercentFit();
    EXPECT_NEAR(r.growth(), 10.0, 1e-9);
    EXPECT_NEAR(r.b(), std::log10(1.1), 1e-12);
    EXPECT_NEAR(r.a(), 2.0, 1e-12);
    EXPECT_NEAR(r.r2(), 1.0, 1e-12);
    EXPECT_EQ(r.numSets(), 10);
    // Only the 7 points at indexes 3 to 9 count toward r2.
    EXPECT_EQ(r.rnumSets(), 7);
}

TEST(Regress, OutlierYearsOutAndBackIn)
{
    // Disturbed years taken out leave the exact line; r2 never moves.
    struct Case {
        const char *what;
        std::initializer_list<std::pair<int, double>> factors;
        std::vector<int16_t> out;
    };
    const Case cases[] = {
        {"one outlier", {{5, 2.0}}, {5}},
        {"two outliers", {{1, 0.5}, {7, 3.0}}, {1, 7}},
        {"old years only", {{0, 4.0}, {2, 0.25}}, {0, 2}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        clsRegress r = tenPercentFit(c.factors);
        const Fit before = snapshot(r);
        // Each disturbance must move the growth by more than 0.3 points, or restoring it would
        // prove nothing.
        EXPECT_GT(std::fabs(before.growth - 10), 0.3);

        for (int16_t i : c.out)
            r.SetOutlier(i, true);
        EXPECT_NEAR(r.growth(), 10.0, 1e-9);
        // Exact equality: marking outliers must not touch the sums r2 is built from.
        EXPECT_EQ(r.r2(), before.r2);
        for (int16_t i : c.out)
            r.SetOutlier(i, true); // already out: nothing changes
        EXPECT_NEAR(r.growth(), 10.0, 1e-9);
        // numSets counts only the points still in the fit.
        EXPECT_EQ(r.numSets(), 10 - static_cast<int>(c.out.size()));

        // Toggling each marked point back must restore the fit of the disturbed data.
        for (int16_t i : c.out)
            r.toggle(i);
        expectSame(snapshot(r), before);
        EXPECT_EQ(r.r2(), before.r2);
    }
}

TEST(Regress, StabilityCountsOnlyTheFourthYearOn)
{
    // An old year far off the line spoils the growth but not r2.
    clsRegress r = tenPercentFit({{1, 5.0}});
    // Index 1 is before the r-points, so r2 stays 1 while the factor of 5 pulls the growth below
    // 9.
    EXPECT_NEAR(r.r2(), 1.0, 1e-12);
    EXPECT_LT(r.growth(), 9.0);

    // The same disturbance from the fourth year on lowers r2.
    clsRegress late = tenPercentFit({{6, 5.0}});
    // Index 6 is an r-point, so the same factor now pulls r2 below 0.9.
    EXPECT_LT(late.r2(), 0.9);
}

TEST(Regress, ReplacedPointsAreBackInTheFit)
{
    clsRegress r = tenPercentFit({{4, 3.0}});
    const double spoiled = r.r2();
    r.SetOutlier(4, true);
    ASSERT_FALSE(r.inFit(4));
    EXPECT_NEAR(r.growth(), 10.0, 1e-9);

    // A corrected value comes back in, whatever the old mark.
    r.replaceElement(4, std::log10(100 * std::pow(1.1, 4)));
    // replaceElement brings the point back into the fit even though it was marked as an outlier.
    EXPECT_TRUE(r.inFit(4));
    EXPECT_EQ(r.numSets(), 10);
    EXPECT_NEAR(r.growth(), 10.0, 1e-9);
    EXPECT_GT(r.r2(), spoiled);
    EXPECT_NEAR(r.r2(), 1.0, 1e-12);

    // No value: an old year leaves r2 alone, a later one leaves the r-sums.
    clsRegress s = tenPercentFit({{2, 2.0}, {6, 2.0}});
    const double r2 = s.r2();
    // A missing value takes index 2 out of the fit (numSets 10 → 9); index 2 is not an r-point, so
    // r2 stays exactly the same.
    s.replaceElement(2, std::nullopt);
    EXPECT_EQ(s.r2(), r2);
    EXPECT_EQ(s.numSets(), 9);
    s.replaceElement(6, std::nullopt);
    // Index 6 leaves the r-sums (7 → 6); with both disturbed points gone, the rest lie on the
    // exact line.
    EXPECT_EQ(s.rnumSets(), 6);
    EXPECT_NEAR(s.r2(), 1.0, 1e-12);
    EXPECT_NEAR(s.growth(), 10.0, 1e-9);
}

TEST(Regress, TooFewPointsGiveZeros)
{
    // Only indexes 0..3: one r-point, so no r2.
    const clsRegress fourPoints = tenPercentFit({}, {4, 5, 6, 7, 8, 9});
    EXPECT_EQ(fourPoints.r2(), 0.0);
    EXPECT_NEAR(fourPoints.growth(), 10.0, 1e-9);

    // Only index 7 is present; one point cannot define a line, so every result reads 0.
    const clsRegress onePoint = tenPercentFit({}, {0, 1, 2, 3, 4, 5, 6, 8, 9});
    EXPECT_EQ(onePoint.a(), 0.0);
    EXPECT_EQ(onePoint.b(), 0.0);
    EXPECT_EQ(onePoint.growth(), 0.0);
    EXPECT_EQ(onePoint.r2(), 0.0);

    clsRegress empty;
    empty.registerData({}, {});
    EXPECT_EQ(empty.growth(), 0.0);
    EXPECT_EQ(empty.r2(), 0.0);

    // A flat series has no spread in y: r is not computable and reads 0.
    std::array<double, 10> flat{};
    flat.fill(2.0);
    std::array<bool, 10> all{};
    all.fill(true);
    clsRegress level;
    level.registerData(flat, all);
    EXPECT_EQ(level.growth(), 0.0);
    EXPECT_EQ(level.r2(), 0.0);
}

TEST(Regress, IndexOutsideThePointsIsRefused)
{
    clsRegress r = tenPercentFit();
    EXPECT_THROW(r.toggle(10), std::out_of_range);
    EXPECT_THROW(r.SetOutlier(-1, true), std::out_of_range);
    EXPECT_THROW(r.replaceElement(10, 1.0), std::out_of_range);
    EXPECT_EQ(r.numSets(), 10);
}

TEST(ConservativeGrowth, Table)
{
    // Expected figures from a direct least-squares computation of each
    // candidate fit (no running sums).
    std::vector<std::optional<double>> exact12, thirty, oldLoss, lateZero, hundredth, aboveHundredth, gap;
    // exact12 grows 12 % a year from 1; each disturbed copy below differs from it at one index.
    for (int i = 0; i < 10; ++i)
        exact12.push_back(std::pow(1.12, i));
    for (int i = 0; i < 10; ++i)
        thirty.push_back(std::pow(1.3, i));
    oldLoss = lateZero = hundredth = aboveHundredth = gap = exact12;
    // A negative value at index 2: the case expects the same figures as exact12, so the value is
    // dropped.
    oldLoss[2] = -1.0;
    lateZero[7] = 0.0;
    hundredth[9] = 0.01;
    aboveHundredth[9] = 0.0101;
    gap[4] = std::nullopt;
    // Ten absent values; the case expects every figure to be 0.
    const std::vector<std::optional<double>> allNull(10);

    struct Case {
        const char *what;
        // A reference to a vector that outlives the cases array.
        const std::vector<std::optional<double>> &values;
        // growth is the capped result; uncapped and lowestPlainGrowth are the other two results
        // compared.
        double growth, uncapped, lowestPlain;
    };
    const Case cases[] = {
        {"exact 12 %", exact12, 12, 12, 12},
        {"capped at 20", thirty, 20, 29.999999999999908, 29.999999999999893},
        {"old loss dropped", oldLoss, 12, 12, 12},
        {"late zero kept as log -3", lateZero, -0.1674890101608951, -0.1674890101608951, -11.311206861682033},
        {"0.01 reads as log -3", hundredth, -31.049230445389448, -31.049230445389448, -99.95961167720206},
        {"just above 0.01", aboveHundredth, -28.21246300528338, -28.21246300528338, -99.59207793974085},
        {"absent year", gap, 12, 12, 12},
        {"all absent", allNull, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto g = regressTricks::calcConservativeGrowth(c.values);
        EXPECT_NEAR(g.growth, c.growth, 1e-9);
        EXPECT_NEAR(g.uncapped, c.uncapped, 1e-9);
        EXPECT_NEAR(g.lowestPlainGrowth, c.lowestPlain, 1e-9);
        // The cap holds in every case; the 30 % series reads about 30 uncapped but 20 capped.
        EXPECT_LE(g.growth, 20.0);
    }
}
