/*
 * Checks sadeSatiStatus, which counts Saturn's sign from the natal Moon's and names the phase when
 * it is the 12th, 1st or 2nd.
 */
#include "engine/timing/sade_sati.h"

#include "engine/ephemeris/jyotish_exception.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace velari::engine;

TEST(SadeSati, StatusCountsSaturnsSignFromTheNatalMoon)
{
    struct Case {
        int moonSign;
        double saturnDeg;
        SadeSatiStatus expected;
    };
    // The count starts at 1 on the Moon's own sign and wraps: for Saturn at 5.0, sign 0, (0 - 11 +
    // 12) % 12 + 1 = 2.
    const Case cases[] = {
        // Saturn in Aries is the 2nd from a Pisces Moon.
        { 11, 5.0, { true, "setting (2nd from Moon)", 2 } },
        { 11, 335.0, { true, "peak (over Moon sign)", 1 } },
        { 0, 359.9, { true, "rising (12th from Moon)", 12 } },
        { 0, 60.0, { false, "inactive", 3 } },
        { 3, 300.0, { false, "inactive", 8 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saturnDeg);
        EXPECT_EQ(sadeSatiStatus(c.moonSign, c.saturnDeg), c.expected);
    }
}

TEST(SadeSati, UnknownWithoutSaturnAndRejectsBadInput)
{
    // Without a Saturn position the count is 0, outside the real 1 to 12.
    EXPECT_EQ(sadeSatiStatus(4, std::nullopt), (SadeSatiStatus { false, "unknown", 0 }));
    EXPECT_THROW((void)sadeSatiStatus(12, 10.0), CalculationException);
    EXPECT_THROW((void)sadeSatiStatus(-1, 10.0), CalculationException);
    EXPECT_THROW((void)sadeSatiStatus(0, std::nan("")), CalculationException);
}
