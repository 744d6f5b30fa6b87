#include "platform/format/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace zelt::format;

namespace {

// The rounding on the decimal digits, step by step: what roundToDecimals
// must give for every value, however it gets there.
double onDigits(double value, int decimals) {
    return toDouble(toDecimal(value, 15, decimals));
}

} // namespace

TEST(RoundToDecimals, HalvesAsWrittenAwayFromZero) {
    const struct {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},      {1.005, 2, 1.01},
        {-1.005, 2, -1.01},    {1.115 * 3, 2, 3.35},
        {0.125, 2, 0.13},      {0.125 - 1e-17, 2, 0.13},
        {1.15, 2, 1.15},       {0.1 + 0.2, 2, 0.3},
        {2.5, 0, 3},           {-2.5, 0, -3},
        {1.00005, 4, 1.0001},  {76.675, 2, 76.68},
        {-0.004, 2, 0},        {123456789.125, 2, 123456789.13},
        {1e15 + 0.3, 2, 1e15}, {33.3349999, 2, 33.33},
        {33.335, 2, 33.34},    {0.000049999, 4, 0},
        {12.3, 9, 12.3},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundToDecimals(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    }
    EXPECT_FALSE(std::signbit(roundToDecimals(-0.001, 2)));
}

// Whatever path a value takes, the result is the double the digits give,
// bit for bit: random amounts of every size, values one binary step beside
// a written half, and sums that land just off a half.
TEST(RoundToDecimals, AgreesWithTheDigitsBitForBit) {
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(0, 1);
    std::uniform_int_distribution<int> magnitude(-6, 14);
    for (int decimals : {0, 2, 4, 6}) {
        for (int i = 0; i < 50000; ++i) {
            const double v = (i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, magnitude(random));
            ASSERT_EQ(roundToDecimals(v, decimals), onDigits(v, decimals)) << v << " to " << decimals;
        }
        for (long long units = 0; units < 50000; ++units) {
            const double half = (double(units) + 0.5) / std::pow(10.0, decimals);
            for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300), -half,
                             half * 3 / 3, (units * 0.1 + 0.05) * 10 / std::pow(10.0, decimals)})
                ASSERT_EQ(roundToDecimals(v, decimals), onDigits(v, decimals)) << v << " to " << decimals;
        }
    }
}
