#include "clsRegress.h"
#include "regressTricks.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

TEST(Regress, ExactTenPercentLine)
{
    std::array<double, 10> logs{};
    std::array<bool, 10> valid{};
    for (int i = 0; i < 10; ++i) {
        logs[i] = std::log10(100 * std::pow(1.1, i));
        valid[i] = true;
    }
    clsRegress r;
    r.registerData(logs, valid);
    EXPECT_NEAR(r.growth(), 10.0, 1e-9);
    EXPECT_NEAR(r.r2(), 1.0, 1e-12);
}
