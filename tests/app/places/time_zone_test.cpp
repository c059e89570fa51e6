#include "app/places/places.h"
#include "app/places/time_zone.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

using namespace velari;
using app::LocalTimeInZone;

namespace {

engine::CivilDateTime wallAt(int y, int mo, int d, int h, int mi)
{
    return { y, mo, d, h, mi, 0, 0 };
}

// Offsets from the published civil time tables (the IANA zone database):
// summer time, war time and a place's offsets at dates before and after.
struct ZoneOffsetCase {
    const char* where;
    const char* zone;
    double latitude;
    double longitude;
    engine::CivilDateTime wallClock;
    int minutes;
};

const ZoneOffsetCase ZoneOffsetCases[] = {
    { "New York summer", "America/New_York", 40.71427, -74.00597, wallAt(2000, 7, 13, 12, 0),
        -240 },
    { "New York winter", "America/New_York", 40.71427, -74.00597, wallAt(2000, 1, 13, 12, 0),
        -300 },
    { "London summer", "Europe/London", 51.50853, -0.12574, wallAt(1990, 7, 1, 12, 0), 60 },
    { "Sydney summer", "Australia/Sydney", -33.86785, 151.20732, wallAt(2000, 1, 1, 12, 0), 660 },
    { "Kolkata war time", "Asia/Kolkata", 22.56263, 88.36304, wallAt(1943, 5, 1, 12, 0), 390 },
    { "Kolkata", "Asia/Kolkata", 22.56263, 88.36304, wallAt(1996, 12, 7, 12, 0), 330 },
};

} // namespace

TEST(TimeZone, OffsetsOfAPlaceAtADateFollowItsZone)
{
    app::setPlaceAssetsDir(velari::test::testAssetsDir());
    for (const auto& c : ZoneOffsetCases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(app::zoneOffsetAtWallClock(c.zone, c.wallClock), c.minutes);
        // Bare coordinates reach the same zone through the nearest city.
        EXPECT_EQ(velari::test::testPlaceZones().zoneNear(c.latitude, c.longitude), c.zone);
        EXPECT_EQ(velari::test::testPlaceZones()
                      .clockNear(c.latitude, c.longitude)
                      .utcOffsetMinutesOn(c.wallClock),
            c.minutes);
        // A place of the lists carries its zone.
        const auto place = app::findPlaceNear("", c.latitude, c.longitude);
        ASSERT_TRUE(place.has_value());
        EXPECT_EQ(place->timeZone, c.zone);
        EXPECT_EQ(velari::test::testPlaceZones().clockOf(*place).utcOffsetMinutesOn(c.wallClock),
            c.minutes);
    }
}

TEST(TimeZone, ATimeTheClocksShowedTwiceHasBothOffsetsInOrder)
{
    // 1:30 on 29 Oct 2000 in New York: first on summer time, then on standard.
    const auto ny = app::readLocalTime("America/New_York", wallAt(2000, 10, 29, 1, 30));
    ASSERT_TRUE(ny.has_value());
    EXPECT_EQ(ny->kind, LocalTimeInZone::Kind::Twice);
    EXPECT_EQ(ny->offsetMinutes, -240);
    EXPECT_EQ(ny->laterOffsetMinutes, -300);
    EXPECT_TRUE(ny->summerTime);
    EXPECT_FALSE(ny->laterSummerTime);
    // 1:30 on 29 Oct 2000 in London: BST, then GMT.
    const auto london = app::readLocalTime("Europe/London", wallAt(2000, 10, 29, 1, 30));
    ASSERT_TRUE(london.has_value());
    EXPECT_EQ(london->kind, LocalTimeInZone::Kind::Twice);
    EXPECT_EQ(london->offsetMinutes, 60);
    EXPECT_EQ(london->laterOffsetMinutes, 0);
    // The estimate of a stored profile takes the first.
    EXPECT_EQ(app::zoneOffsetAtWallClock("America/New_York", wallAt(2000, 10, 29, 1, 30)), -240);
    // Either side of the hour is read once.
    EXPECT_EQ(app::readLocalTime("America/New_York", wallAt(2000, 10, 29, 0, 59))->kind,
        LocalTimeInZone::Kind::Once);
    EXPECT_EQ(app::readLocalTime("America/New_York", wallAt(2000, 10, 29, 2, 0))->kind,
        LocalTimeInZone::Kind::Once);
}

TEST(TimeZone, ATimeTheClocksSkippedNeverOccurred)
{
    // 2:30 on 2 Apr 2000 in New York: the clocks went from 2:00 to 3:00.
    const auto skipped = app::readLocalTime("America/New_York", wallAt(2000, 4, 2, 2, 30));
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(skipped->kind, LocalTimeInZone::Kind::Never);
    EXPECT_EQ(skipped->offsetMinutes, -300);
    EXPECT_EQ(skipped->laterOffsetMinutes, -240);
    EXPECT_EQ(app::readLocalTime("America/New_York", wallAt(2000, 4, 2, 3, 0))->kind,
        LocalTimeInZone::Kind::Once);
    // London, 1:30 on 26 Mar 2000.
    EXPECT_EQ(app::readLocalTime("Europe/London", wallAt(2000, 3, 26, 1, 30))->kind,
        LocalTimeInZone::Kind::Never);
}

TEST(TimeZone, EarlyDatesUseTheLocalMeanTimeAndUnknownZonesAnswerNothing)
{
    // Before standard time, Calcutta kept its local mean time, +5:53:28.
    EXPECT_EQ(app::zoneOffsetAtWallClock("Asia/Kolkata", wallAt(1850, 6, 1, 12, 0)), 353);
    EXPECT_FALSE(app::zoneOffsetAtWallClock("Nowhere/Atlantis", wallAt(2000, 1, 1, 0, 0)));
    EXPECT_FALSE(app::readLocalTime("", wallAt(2000, 1, 1, 0, 0)));
    EXPECT_FALSE(app::isKnownTimeZone("Nowhere/Atlantis"));
    EXPECT_EQ(app::zoneStandardOffset("America/New_York", 2000), -300);
}

TEST(TimeZone, TheZoneIsDescribedByItsCityAndSeason)
{
    EXPECT_EQ(app::zoneOffsetDescription("America/New_York", -240, true),
        "UTC\u22124, New York summer time");
    EXPECT_EQ(
        app::zoneOffsetDescription("Asia/Kolkata", 330, false), "UTC+5:30, Kolkata standard time");
    EXPECT_EQ(app::zoneCityName("America/Argentina/Buenos_Aires"), "Buenos Aires");
    EXPECT_EQ(app::zoneOffsetDescription("", 345, false), "UTC+5:45");
}

// Before a zone took a standard time its clocks kept a mean time of the sun
// (Kolkata at +5:21:10, Madras time, in 1875; +5:53:28 in 1850): the reading
// says so, and the description names it. Standard time stays standard.
TEST(TimeZone, AMeanTimeBeforeStandardTimeIsLabelledLocalMeanTime)
{
    struct Case {
        int year;
        int offsetMinutes;
        bool meanTime;
        const char* description;
    };
    const Case cases[] = {
        { 1850, 353, true, "UTC+5:53, Kolkata local mean time" },
        { 1875, 321, true, "UTC+5:21, Kolkata local mean time" },
        { 1950, 330, false, "UTC+5:30, Kolkata standard time" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        const auto reading = app::readLocalTime("Asia/Kolkata", wallAt(c.year, 3, 1, 10, 0));
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->offsetMinutes, c.offsetMinutes);
        EXPECT_EQ(reading->localMeanTime, c.meanTime);
        EXPECT_FALSE(reading->summerTime);
        EXPECT_EQ(app::zoneOffsetDescription("Asia/Kolkata", reading->offsetMinutes,
                      reading->summerTime, reading->localMeanTime),
            c.description);
    }
    const auto summer = app::readLocalTime("America/New_York", wallAt(2000, 7, 1, 12, 0));
    ASSERT_TRUE(summer);
    EXPECT_FALSE(summer->localMeanTime);
    EXPECT_TRUE(summer->summerTime);
}

// India kept its clocks an hour ahead from 1942 to 1945, all year round: war
// time, not a summer's clock. New York's summer time ends each autumn.
TEST(TimeZone, SummerTimeHeldAllYearIsWarTime)
{
    struct Case {
        const char* zone;
        engine::CivilDateTime wallClock;
        const char* description;
    };
    const Case cases[] = {
        { "Asia/Kolkata", wallAt(1943, 5, 1, 12, 0), "UTC+6:30, Kolkata war time" },
        { "America/New_York", wallAt(2000, 7, 13, 12, 0), "UTC\u22124, New York summer time" },
        { "Asia/Kolkata", wallAt(1996, 12, 7, 12, 0), "UTC+5:30, Kolkata standard time" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const auto reading = app::readLocalTime(c.zone, c.wallClock);
        ASSERT_TRUE(reading.has_value());
        EXPECT_EQ(app::zoneOffsetDescription(c.zone, reading->offsetMinutes, reading->summerTime,
                      reading->localMeanTime, reading->warTime),
            c.description);
    }
}
