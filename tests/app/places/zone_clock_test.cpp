#include "app/places/zone_clock.h"

#include <QDateTime>
#include <QTimeZone>

#include <array>
#include <chrono>

#include <gtest/gtest.h>

namespace velari::app {
namespace {

    using engine::CivilDateTime;
    using engine::Instant;

    Instant utc(int year, int month, int day, int hour, int minute = 0)
    {
        return engine::instantFromCivilUtc({ year, month, day, hour, minute, 0, 0 });
    }

    // The zone's offset at an instant as Qt reads the system's database.
    int qtOffsetAt(const char* zone, Instant instant)
    {
        return QDateTime::fromMSecsSinceEpoch(
                   engine::millisSinceEpoch(instant), QTimeZone(QByteArray(zone)))
                   .offsetFromUtc()
            / 60;
    }

    struct ZoneInstant {
        const char* zone;
        Instant instant;
    };

    // Either side of New York's and Sydney's clock changes of 2026 (outside
    // the hour shown twice, whose second pass reads back to its first), and
    // a zone that keeps one offset all year.
    const std::array<ZoneInstant, 8> ZoneInstants { {
        { "America/New_York", utc(2026, 3, 8, 6, 59) },
        { "America/New_York", utc(2026, 3, 8, 7, 0) },
        { "America/New_York", utc(2026, 11, 1, 5, 59) },
        { "America/New_York", utc(2026, 11, 1, 7, 0) },
        { "Australia/Sydney", utc(2026, 4, 4, 15, 59) },
        { "Australia/Sydney", utc(2026, 4, 4, 17, 0) },
        { "Australia/Sydney", utc(2026, 7, 1, 16, 0) },
        { "Asia/Kolkata", utc(2026, 7, 1, 16, 0) },
    } };

    TEST(ZoneClock, ReadsEachInstantOnTheOffsetItsZoneKeepsThen)
    {
        for (const ZoneInstant& c : ZoneInstants) {
            SCOPED_TRACE(std::string(c.zone) + " " + engine::toIso8601Utc(c.instant));
            const ZoneClock clock(c.zone, 0);
            const int expected = qtOffsetAt(c.zone, c.instant);
            EXPECT_EQ(clock.utcOffsetMinutesAt(c.instant), expected);
            EXPECT_EQ(clock.wallClock(c.instant), engine::civilAtOffset(c.instant, expected));
            EXPECT_EQ(clock.today(c.instant), engine::civilAtOffset(c.instant, expected).date());
            EXPECT_EQ(clock.instantOf(clock.wallClock(c.instant)), c.instant);
            EXPECT_EQ(clock.offsetClock().utcOffsetMinutesAt(c.instant), expected);
        }
    }

    // 02:30 on 8 March 2026 never showed in New York; 01:30 on 1 November
    // showed twice. A skipped time reads at the offset before the change, a
    // repeated one names its first instant.
    TEST(ZoneClock, ASkippedTimeReadsOnTheOffsetBeforeAndARepeatedOneIsItsFirst)
    {
        const ZoneClock newYork("America/New_York", -300);
        const CivilDateTime skipped { 2026, 3, 8, 2, 30, 0, 0 };
        EXPECT_EQ(newYork.utcOffsetMinutesOn(skipped), -300);
        EXPECT_EQ(newYork.instantOf(skipped), utc(2026, 3, 8, 7, 30));
        const CivilDateTime repeated { 2026, 11, 1, 1, 30, 0, 0 };
        EXPECT_EQ(newYork.utcOffsetMinutesOn(repeated), -240);
        EXPECT_EQ(newYork.instantOf(repeated), utc(2026, 11, 1, 5, 30));
    }

    TEST(ZoneClock, WithoutAKnownZoneTheFallbackOffsetHoldsForEveryInstant)
    {
        const Instant july = utc(2026, 7, 1, 16, 0);
        for (const ZoneClock& clock :
            { ZoneClock("Nowhere/Atlantis", 345), ZoneClock({}, 345), ZoneClock::fixed(345) }) {
            EXPECT_TRUE(clock.zone().empty());
            EXPECT_EQ(clock.utcOffsetMinutesAt(july), 345);
            EXPECT_EQ(clock.wallClock(july), (CivilDateTime { 2026, 7, 1, 21, 45, 0, 0 }));
            EXPECT_TRUE(clock.offsetClock().isFixed());
        }
        EXPECT_EQ(ZoneClock().utcOffsetMinutesAt(july), 0);
        EXPECT_EQ(ZoneClock().today(utc(2026, 7, 1, 23, 59)), (engine::CivilDate { 2026, 7, 1 }));
    }

    // Kolkata kept local mean time in 1875; a birth typed at the standard
    // +05:30 keeps that offset at the birth alone.
    TEST(ZoneClock, AnOffsetGivenForOneInstantHoldsThereAlone)
    {
        const CivilDateTime typed { 1875, 6, 1, 10, 0, 0, 0 };
        const Instant birth = engine::instantFromCivilAtOffset(typed, 330);
        const ZoneClock clock = ZoneClock("Asia/Kolkata", 330).withOffsetAt(birth, 330);
        EXPECT_NE(qtOffsetAt("Asia/Kolkata", birth), 330);
        EXPECT_EQ(clock.utcOffsetMinutesAt(birth), 330);
        EXPECT_EQ(clock.wallClock(birth), typed);
        EXPECT_EQ(clock.instantOf(typed), birth);
        EXPECT_EQ(clock.offsetClock().utcOffsetMinutesAt(birth), 330);
        const Instant later = birth + std::chrono::hours(1);
        EXPECT_EQ(clock.utcOffsetMinutesAt(later), qtOffsetAt("Asia/Kolkata", later));
    }

} // namespace
} // namespace velari::app
