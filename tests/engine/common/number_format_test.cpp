/*
 * Pins two number formatters to exact strings, one choosing its own digits and one given a count
 * of decimals.
 */
#include "engine/common/number_format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using namespace velari::engine;

TEST(FormatDouble, ShortestTextWithPointZeroOnWholeNumbers)
{
    EXPECT_EQ(formatDouble(-90.0), "-90.0");
    EXPECT_EQ(formatDouble(23.5), "23.5");
    EXPECT_EQ(formatDouble(0.1), "0.1");
    EXPECT_EQ(formatDouble(90.0001), "90.0001");
    EXPECT_EQ(formatDouble(std::nan("")), "NaN");
    EXPECT_EQ(formatDouble(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(formatDouble(-std::numeric_limits<double>::infinity()), "-Infinity");
}

TEST(FormatFixed, RoundsHalfAwayFromZero)
{
    EXPECT_EQ(formatFixed(2.5, 0), "3");
    EXPECT_EQ(formatFixed(-2.5, 0), "-3");
    // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0.12.
    EXPECT_EQ(formatFixed(0.125, 2), "0.13");
    EXPECT_EQ(formatFixed(1.0, 6), "1.000000");
    // A value that rounds to zero loses its minus sign.
    EXPECT_EQ(formatFixed(-0.0001, 2), "0.00");
}
