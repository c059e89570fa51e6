/*
 * Tests an offset clock against a hand-written New York rule for 2026, so the results don't depend
 * on a time zone database. The rule is a function from instant to offset in minutes, negative west
 * of UTC. One test reads instants as wall time, another turns wall time back into instants, where
 * an hour can be missing or shown twice. The last two reduce the clock to a start offset plus a
 * list of changes, then rebuild a clock from that list and compare the two.
 */
#include "engine/common/offset_clock.h"

#include <gtest/gtest.h>

namespace velari::engine {
namespace {

    // New York in 2026: summer time from 8 March 07:00 UTC (02:00 EST) to
    // 1 November 06:00 UTC (02:00 EDT).
    const Instant SpringForward = instantFromCivilUtc({ 2026, 3, 8, 7, 0, 0, 0 });
    const Instant FallBack = instantFromCivilUtc({ 2026, 11, 1, 6, 0, 0, 0 });

    // The change instants are half-open bounds: summer time holds from SpringForward itself up to,
    // but not including, FallBack.
    OffsetClock newYork()
    {
        return OffsetClock::fromFunction([](Instant instant) {
            return instant >= SpringForward && instant < FallBack ? -240 : -300;
        });
    }

    // A wall clock reading paired with the same moment in UTC fields.
    struct WallCase {
        CivilDateTime wall;
        CivilDateTime utc;
    };

} // namespace

TEST(OffsetClock, ReadsEachInstantAtTheOffsetInForceThen)
{
    const OffsetClock clock = newYork();
    EXPECT_EQ(clock.utcOffsetMinutesAt(SpringForward - std::chrono::milliseconds(1)), -300);
    EXPECT_EQ(clock.utcOffsetMinutesAt(SpringForward), -240);
    EXPECT_EQ(clock.wallClock(instantFromCivilUtc({ 2026, 7, 1, 16, 0, 0, 0 })),
        (CivilDateTime { 2026, 7, 1, 12, 0, 0, 0 }));
    // 03:00 UTC on 2 January is 22:00 on 1 January in New York, so the date must come from the
    // wall clock and not from UTC.
    EXPECT_EQ(
        clock.dateOf(instantFromCivilUtc({ 2026, 1, 2, 3, 0, 0, 0 })), (CivilDate { 2026, 1, 1 }));
    // A default-constructed clock reads as UTC.
    EXPECT_EQ(OffsetClock().wallClock(SpringForward), civilUtcOf(SpringForward));
    EXPECT_EQ(OffsetClock::fixed(330).utcOffsetMinutesAt(FallBack), 330);
}

TEST(OffsetClock, AWallClockTimeNamesTheInstantTheClocksShowedItAt)
{
    const WallCase cases[] = {
        { { 2026, 1, 15, 9, 30, 0, 0 }, { 2026, 1, 15, 14, 30, 0, 0 } },
        { { 2026, 7, 1, 12, 0, 0, 0 }, { 2026, 7, 1, 16, 0, 0, 0 } },
        // Just before the spring change, and the skipped hour at the offset before it.
        { { 2026, 3, 8, 1, 59, 0, 0 }, { 2026, 3, 8, 6, 59, 0, 0 } },
        { { 2026, 3, 8, 2, 30, 0, 0 }, { 2026, 3, 8, 7, 30, 0, 0 } },
        { { 2026, 3, 8, 3, 0, 0, 0 }, { 2026, 3, 8, 7, 0, 0, 0 } },
        // The hour shown twice in November gives its first showing.
        { { 2026, 11, 1, 1, 30, 0, 0 }, { 2026, 11, 1, 5, 30, 0, 0 } },
        { { 2026, 11, 1, 2, 0, 0, 0 }, { 2026, 11, 1, 7, 0, 0, 0 } },
    };
    const OffsetClock clock = newYork();
    for (const auto& c : cases) {
        SCOPED_TRACE(toIso8601(c.wall));
        // The skipped 02:30 taken at -300 is 07:30 UTC, which the clock itself shows as 03:30.
        // Expected instants are therefore written out in UTC rather than checked by converting
        // back.
        EXPECT_EQ(clock.instantOf(c.wall), instantFromCivilUtc(c.utc));
    }
    EXPECT_EQ(OffsetClock::fixed(330).instantOf({ 2026, 1, 1, 5, 30, 0, 0 }),
        instantFromCivilUtc({ 2026, 1, 1, 0, 0, 0, 0 }));
}

TEST(OffsetClock, ASpanReadsTheOffsetAtItsStartAndEachChangeToTheMinute)
{
    const OffsetClock clock = newYork();
    const Instant newYear = instantFromCivilUtc({ 2026, 1, 1 });
    const Instant yearEnd = instantFromCivilUtc({ 2027, 1, 1 });
    const OffsetsOverSpan year = clock.offsetsBetween(newYear, yearEnd);
    EXPECT_EQ(year.startOffsetMinutes, -300);
    // Each change holds the instant it takes effect and the offset from then on, so the offset
    // before the first change is found only in startOffsetMinutes.
    EXPECT_EQ(
        year.changes, (std::vector<OffsetChange> { { SpringForward, -240 }, { FallBack, -300 } }));

    const OffsetsOverSpan july = clock.offsetsBetween(
        instantFromCivilUtc({ 2026, 7, 1 }), instantFromCivilUtc({ 2026, 8, 1 }));
    // No change falls inside July, so the start offset alone describes the whole span.
    EXPECT_EQ(july, (OffsetsOverSpan { -240, {} }));
    EXPECT_EQ(
        OffsetClock::fixed(330).offsetsBetween(newYear, yearEnd), (OffsetsOverSpan { 330, {} }));
    // Clocks alike over a span but for where they change tell apart.
    EXPECT_NE(year, OffsetClock::fixed(-300).offsetsBetween(newYear, yearEnd));
}

TEST(OffsetClock, TheOffsetsOfASpanReadAsTheClockTheyCameFrom)
{
    const OffsetClock clock = newYork();
    const OffsetClock year = OffsetClock::overSpan(clock.offsetsBetween(
        instantFromCivilUtc({ 2026, 1, 1 }), instantFromCivilUtc({ 2027, 1, 1 })));
    // Samples sit on each change and one minute before it, where a rebuilt clock with a misplaced
    // boundary would differ, as well as well inside each stretch.
    for (const Instant at :
        { instantFromCivilUtc({ 2026, 1, 1 }), SpringForward - std::chrono::minutes(1),
            SpringForward, instantFromCivilUtc({ 2026, 7, 1 }), FallBack - std::chrono::minutes(1),
            FallBack, instantFromCivilUtc({ 2026, 12, 31 }) }) {
        SCOPED_TRACE(toIso8601Utc(at));
        EXPECT_EQ(year.utcOffsetMinutesAt(at), clock.utcOffsetMinutesAt(at));
    }
    // With no changes in the span, the rebuilt clock counts as fixed.
    EXPECT_TRUE(OffsetClock::overSpan({ 330, {} }).isFixed());
}

} // namespace velari::engine
