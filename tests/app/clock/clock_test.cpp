/*
 * Checks that a Clock made from one instant gives that instant back in its different forms, and
 * that a Clock made from a callable asks it again at each reading.
 */
#include "app/clock/clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velari::app {
namespace {

    // 2024-01-15 06:30:00 UTC (`date -u -d 2024-01-15T06:30:00Z +%s` gives 1705300200).
    const engine::Instant Morning = engine::instantFromMillis(1'705'300'200'000);

    struct OffsetCase {
        int offsetMinutes;
        engine::CivilDateTime expected;
    };
    // Each expected time is 06:30 UTC plus the offset: 330 minutes is 5 h 30 min, giving 12:00,
    // and -480 is 8 hours back, past midnight to 22:30 on the 14th.
    constexpr OffsetCase OffsetCases[] = {
        { 330, { 2024, 1, 15, 12, 0, 0, 0 } }, // India
        { -300, { 2024, 1, 15, 1, 30, 0, 0 } }, // New York in winter
        { -480, { 2024, 1, 14, 22, 30, 0, 0 } }, // the day before, Pacific time
        { 0, { 2024, 1, 15, 6, 30, 0, 0 } },
    };

    TEST(Clock, AFixedClockGivesItsInstantAsUtcAndOnTheWallClockOfAnyOffset)
    {
        const Clock clock = Clock::fixedAt(Morning);
        EXPECT_EQ(clock.now(), Morning);
        EXPECT_EQ(clock.msecsSinceEpoch(), 1'705'300'200'000);
        EXPECT_EQ(clock.utcDateTime().toString(Qt::ISODate).toStdString(), "2024-01-15T06:30:00Z");
        for (const OffsetCase& c : OffsetCases) {
            SCOPED_TRACE(c.offsetMinutes);
            EXPECT_EQ(clock.wallClockAt(c.offsetMinutes), c.expected);
        }
    }

    TEST(Clock, ASettableClockReadsItsSourceEachTime)
    {
        engine::Instant at = Morning;
        const Clock clock([&at] { return at; });
        EXPECT_EQ(clock.utcDateTime().toString(Qt::ISODate).toStdString(), "2024-01-15T06:30:00Z");
        // Sixteen days reach 31 January and the other 24 give 24 February; a clock that kept its
        // first reading would still say 15 January.
        at += std::chrono::days(40);
        EXPECT_EQ(clock.utcDateTime().toString(Qt::ISODate).toStdString(), "2024-02-24T06:30:00Z");
    }

} // namespace
} // namespace velari::app
