#include "app/places/birth_offset.h"

#include "app/places/places.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velari::app;
using velari::engine::CivilDateTime;
using Kind = LocalTimeInZone::Kind;

namespace {

const Place NewYork { "New York, United States", 40.7128, -74.006, 10, -300, "America/New_York" };

// The zone's offset at a wall clock as QTimeZone (tzdata) reads it.
int tzdataOffset(const char* zone, const CivilDateTime& at)
{
    const QDateTime local(
        QDate(at.year, at.month, at.day), QTime(at.hour, at.minute), QTimeZone(zone));
    return local.offsetFromUtc() / 60;
}

} // namespace

TEST(BirthOffset, ReadsTheBirthTimeOnThePlacesZone)
{
    struct Case {
        const char* what;
        CivilDateTime wallClock;
        Kind kind;
        int first;
        int later;
    };
    // 2026: New York's clocks go forward at 02:00 on 8 March and back at
    // 02:00 on 1 November (tzdata).
    const Case cases[] = {
        { "July: once, summer time", { 2026, 7, 15, 10, 0, 0, 0 }, Kind::Once, -240, -240 },
        { "January: once, standard time", { 2026, 1, 15, 10, 0, 0, 0 }, Kind::Once, -300, -300 },
        { "01:30 on 1 November: twice", { 2026, 11, 1, 1, 30, 0, 0 }, Kind::Twice, -240, -300 },
        { "02:30 on 8 March: skipped", { 2026, 3, 8, 2, 30, 0, 0 }, Kind::Never, -300, -240 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const BirthOffset resolved
            = resolveBirthOffset(velari::test::testPlaceZones(), NewYork, c.wallClock);
        EXPECT_EQ(resolved.zone, "America/New_York");
        EXPECT_EQ(resolved.reading.kind, c.kind);
        EXPECT_EQ(resolved.reading.offsetMinutes, c.first);
        EXPECT_EQ(resolved.reading.laterOffsetMinutes, c.later);
        EXPECT_EQ(resolved.isRepeated(), c.kind == Kind::Twice);
        EXPECT_EQ(resolved.isSkipped(), c.kind == Kind::Never);
        // Not answered yet and the first answer take the first offset; the
        // second answer the later one, for a repeated hour only.
        EXPECT_EQ(resolved.offsetMinutes(), c.first);
        EXPECT_EQ(resolved.offsetMinutes(true), c.first);
        EXPECT_EQ(resolved.offsetMinutes(false), c.kind == Kind::Twice ? c.later : c.first);
        if (c.kind == Kind::Once) {
            EXPECT_EQ(resolved.offsetMinutes(), tzdataOffset("America/New_York", c.wallClock));
        }
    }
}

TEST(BirthOffset, TypedCoordinatesReadTheNearestCitysZone)
{
    const CivilDateTime july { 2026, 7, 15, 10, 0, 0, 0 };
    const BirthOffset london
        = resolveBirthOffset(velari::test::testPlaceZones(), 51.5074, -0.1278, july);
    EXPECT_EQ(london.zone, "Europe/London");
    EXPECT_EQ(london.offsetMinutes(), tzdataOffset("Europe/London", july));
    EXPECT_TRUE(london.summerTime());

    // Mid-ocean, no city near: once, at the regional estimate (no zone).
    const BirthOffset ocean
        = resolveBirthOffset(velari::test::testPlaceZones(), -40.0, -130.0, july);
    EXPECT_TRUE(ocean.zone.empty());
    EXPECT_EQ(ocean.reading.kind, Kind::Once);
    EXPECT_EQ(ocean.offsetMinutes(),
        velari::test::testPlaceZones().clockNear(-40.0, -130.0).utcOffsetMinutesOn(july));
}
