/*
 * Tests the conversions between instants and civil date-times, the calendar helpers under them,
 * and the modulo helpers that keep results in range. Civil fields are given in the order year,
 * month, day, hour, minute, second, millisecond. Offsets are minutes east of UTC, subtracted on
 * the way to an instant and added on the way back.
 */
#include "engine/common/time.h"

#include "engine/common/math_util.h"

#include <gtest/gtest.h>

using namespace velari::engine;

TEST(CivilTime, EpochAndRoundTrips)
{
    EXPECT_EQ(millisSinceEpoch(instantFromCivilUtc({ 1970, 1, 1, 0, 0, 0, 0 })), 0);
    const CivilDateTime samples[] = { { 1900, 1, 1, 0, 0, 0, 0 }, { 1969, 12, 31, 23, 59, 59, 999 },
        { 2000, 2, 29, 12, 30, 15, 250 }, { 2100, 12, 31, 6, 0, 0, 0 } };
    // The 1969 sample is one millisecond before the epoch, so its count is negative; division that
    // truncates toward zero would put it on the wrong day.
    for (const auto& c : samples) {
        SCOPED_TRACE(toIso8601(c));
        EXPECT_EQ(civilUtcOf(instantFromCivilUtc(c)), c);
    }
}

TEST(CivilTime, OffsetsMoveTheWallClock)
{
    // 10:30 in India (+05:30) is 05:00 UTC.
    const Instant utc = instantFromCivilAtOffset({ 1990, 5, 15, 10, 30, 0, 0 }, 330);
    EXPECT_EQ(civilUtcOf(utc), (CivilDateTime { 1990, 5, 15, 5, 0, 0, 0 }));
    EXPECT_EQ(civilAtOffset(utc, -300), (CivilDateTime { 1990, 5, 15, 0, 0, 0, 0 }));
    // Fields out of range roll over, as calendar arithmetic expects.
    EXPECT_EQ(civilUtcOf(instantFromCivilUtc({ 2023, 13, 1, 0, 0, 0, 0 })),
        (CivilDateTime { 2024, 1, 1, 0, 0, 0, 0 }));
}

TEST(CivilTime, CalendarFacts)
{
    EXPECT_EQ(daysInMonth(2024, 2), 29);
    // Century years are leap years only when divisible by 400, so 1900 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_FALSE(isValidDate(2023, 2, 29));
    EXPECT_TRUE(isValidDate(2024, 2, 29));
    // 15 December 2026 is a Tuesday; 1 January 2000 was a Saturday.
    EXPECT_EQ(weekdayIndex({ 2026, 12, 15 }), 1);
    // The index counts from Monday as 0, which makes Saturday 5.
    EXPECT_EQ(weekdayIndex({ 2000, 1, 1 }), 5);
    EXPECT_EQ(toIso8601Utc(instantFromMillis(0)), "1970-01-01T00:00:00.000Z");
}

TEST(CivilTime, LocalZoneRoundTrip)
{
    const Instant t = instantFromCivilUtc({ 2024, 7, 1, 12, 0, 0, 0 });
    // The wall time depends on the zone of the machine running the test, so only the round trip is
    // checked.
    EXPECT_EQ(instantFromCivilLocal(civilLocalOf(t)), t);
}

TEST(PosMod, ResultsStayInRangeForNegativeOperands)
{
    EXPECT_EQ(posMod(-1, 12), 11);
    EXPECT_EQ(posMod(-12, 12), 0);
    EXPECT_EQ(posMod(25, 12), 1);
    EXPECT_DOUBLE_EQ(fposMod(-30.5, 360.0), 329.5);
    EXPECT_DOUBLE_EQ(fposMod(720.0, 360.0), 0.0);
    // Adding 360 to -1e-18 rounds to exactly 360.0 in a double, which would fall outside the
    // half-open range.
    const double tiny = fposMod(-1e-18, 360.0);
    EXPECT_GE(tiny, 0.0);
    EXPECT_LT(tiny, 360.0);
}
