#include "app/places/place_clock.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

using namespace velari;
using app::Place;
using app::PlaceClock;

namespace {

engine::Instant utc(int y, int mo, int d, int h, int mi)
{
    return engine::instantFromCivilUtc({ y, mo, d, h, mi, 0, 0 });
}

// Standard offsets as the civil time-zone tables give them: India UTC+5:30,
// Nepal UTC+5:45, New York (winter) UTC-5.
struct ClockCase {
    const char* name;
    int offsetMinutes;
    engine::Instant instant;
    const char* clock24;
    const char* clock12;
};

const ClockCase ClockCases[] = {
    { "New Delhi, Delhi, India", 330, utc(2026, 3, 10, 0, 52), "06:22", "06:22 AM" },
    { "New Delhi, Delhi, India", 330, utc(2026, 3, 10, 18, 40), "00:10", "12:10 AM" },
    { "Kathmandu, Bagmati, Nepal", 345, utc(2026, 3, 10, 6, 30), "12:15", "12:15 PM" },
    { "New York, New York, United States", -300, utc(2026, 1, 15, 3, 5), "22:05", "10:05 PM" },
};

} // namespace

TEST(PlaceClock, ShowsAnInstantOnThePlacesOwnWallClockInBothForms)
{
    for (const auto& c : ClockCases) {
        SCOPED_TRACE(c.name);
        const Place place { c.name, 0.0, 0.0, 0.0, c.offsetMinutes };
        EXPECT_EQ(PlaceClock(velari::test::testPlaceZones(), place, true)
                      .zoneClock()
                      .utcOffsetMinutesAt(c.instant),
            c.offsetMinutes);
        EXPECT_EQ(PlaceClock(velari::test::testPlaceZones(), place, true).formatInZone(c.instant),
            c.clock24);
        EXPECT_EQ(PlaceClock(velari::test::testPlaceZones(), place, false).formatInZone(c.instant),
            c.clock12);
    }
}

TEST(PlaceClock, AGivenOffsetWinsAndMissingTimesOrPlacesShowADash)
{
    const Place kathmandu { "Kathmandu, Bagmati, Nepal", 27.7172, 85.3240, 1400, 345 };
    const PlaceClock clock(kathmandu, 330, true);
    EXPECT_EQ(clock.formatInZone(utc(2026, 3, 10, 6, 30)), "12:00");
    EXPECT_EQ(clock.toPlaceTime(utc(2026, 3, 10, 23, 45)),
        (engine::CivilDateTime { 2026, 3, 11, 5, 15, 0, 0 }));
    EXPECT_EQ(clock.formatInZone(std::nullopt), app::MissingTime);
    EXPECT_EQ(PlaceClock(velari::test::testPlaceZones(), std::nullopt, true)
                  .formatInZone(utc(2026, 3, 10, 6, 30)),
        "—");
}

// A place with its zone reads each instant on the offset in force then: a
// New York panchang in July is on summer time, in January on standard time.
TEST(PlaceClock, APlaceWithAZoneReadsEachInstantOnItsOffsetThen)
{
    Place newYork { "New York City, New York, United States", 40.71427, -74.00597, 0, -300 };
    newYork.timeZone = "America/New_York";
    const PlaceClock clock(velari::test::testPlaceZones(), newYork, true);
    EXPECT_EQ(clock.formatInZone(utc(2026, 7, 15, 10, 0)), "06:00");
    EXPECT_EQ(clock.formatInZone(utc(2026, 1, 15, 10, 0)), "05:00");
    EXPECT_EQ(clock.zoneClock().utcOffsetMinutesAt(utc(2026, 7, 15, 10, 0)), -240);
    EXPECT_EQ(clock.zoneClock().utcOffsetMinutesOn({ 2026, 7, 15, 12 }), -240);
    EXPECT_EQ(clock.zoneClock().utcOffsetMinutesOn({ 2026, 1, 15, 12 }), -300);
    // A zone the system does not know falls back on the place's own offset.
    newYork.timeZone = "Nowhere/Atlantis";
    EXPECT_EQ(PlaceClock(velari::test::testPlaceZones(), newYork, true)
                  .formatInZone(utc(2026, 7, 15, 10, 0)),
        "05:00");
}

// The engine's scans read the place's clock as the place does: the zone's
// offset on each side of the 2026 spring change (8 March 07:00 UTC), a given
// offset for every instant, UTC without a place.
TEST(PlaceClock, ItsOffsetClockReadsEachInstantAsThePlaceDoes)
{
    Place newYork { "New York City, New York, United States", 40.71427, -74.00597, 0, -300 };
    newYork.timeZone = "America/New_York";
    const engine::OffsetClock clock
        = PlaceClock(velari::test::testPlaceZones(), newYork, true).offsetClock();
    const QTimeZone zone("America/New_York");
    for (const engine::Instant at : { utc(2026, 3, 8, 6, 59), utc(2026, 3, 8, 7, 0),
             utc(2026, 7, 15, 10, 0), utc(2026, 11, 1, 6, 0) }) {
        SCOPED_TRACE(engine::toIso8601Utc(at));
        const QDateTime reference
            = QDateTime::fromMSecsSinceEpoch(at.time_since_epoch().count(), zone);
        EXPECT_EQ(clock.utcOffsetMinutesAt(at), reference.offsetFromUtc() / 60);
    }
    EXPECT_EQ(
        PlaceClock(newYork, 330, true).offsetClock().utcOffsetMinutesAt(utc(2026, 7, 15, 10, 0)),
        330);
    EXPECT_EQ(PlaceClock(velari::test::testPlaceZones(), std::nullopt, true)
                  .offsetClock()
                  .utcOffsetMinutesAt(utc(2026, 7, 15, 10, 0)),
        0);
}
