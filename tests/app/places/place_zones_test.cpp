/*
 * Checks where a clock's UTC offset comes from: a place's own zone or offset first, then the
 * nearest listed city, then a regional rule. Tests pair a library over the installed lists with
 * one over a folder without lists, so a difference between the two answers shows which library was
 * read. Expected offsets for named zones come from Qt's zone data rather than fixed numbers.
 */
#include "app/places/place_clock.h"
#include "app/places/place_zones.h"
#include "app/places/places.h"
#include "app/profile/cast_kundli.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <filesystem>

using namespace velari;
using app::Place;
using app::PlaceLibrary;
using app::PlaceZones;

namespace {

engine::Instant zonesTestUtc(int y, int mo, int d, int h, int mi)
{
    return engine::instantFromCivilUtc({ y, mo, d, h, mi, 0, 0 });
}

// The offset Qt's own zone data gives for the zone at the instant.
int zonesTestQtOffset(const char* zone, engine::Instant instant)
{
    const auto ms
        = std::chrono::duration_cast<std::chrono::milliseconds>(instant.time_since_epoch());
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(ms.count(), QTimeZone::utc());
    // Qt counts in seconds and the app in minutes: New York in July gives -14400 / 60 = -240.
    return QTimeZone(zone).offsetFromUtc(at) / 60;
}

// Only builds the path and creates nothing, so a library over it has no lists to read.
std::filesystem::path zonesTestEmptyFolder()
{
    return std::filesystem::temp_directory_path() / "velari_place_zones_no_lists";
}

} // namespace

TEST(PlaceZones, ReadsTheZoneOfTheNearestCityOfItsOwnLibrary)
{
    PlaceLibrary library(test::testAssetsDir());
    const PlaceZones zones(library);
    // Lower Manhattan, a few kilometres from the listed New York.
    EXPECT_EQ(zones.zoneNear(40.71, -74.0), "America/New_York");
    const engine::Instant july = zonesTestUtc(2026, 7, 1, 16, 0);
    EXPECT_EQ(zones.clockNear(40.71, -74.0).utcOffsetMinutesAt(july),
        zonesTestQtOffset("America/New_York", july));
    EXPECT_EQ(zones.standardOffsetMinutesNear(27.7172, 85.3240), 345); // Nepal, UTC+5:45
}

TEST(PlaceZones, ALibraryWithoutListsAnswersTheRegionalRuleWhateverTheProcessHolds)
{
    // Gives the process the installed lists, so the test can show that a library over another
    // folder does not fall back on them.
    app::setPlaceAssetsDir(test::testAssetsDir());
    PlaceLibrary empty(zonesTestEmptyFolder());
    const PlaceZones zones(empty);
    // Delhi: 330 from the installed lists, but the regional boxes put it in
    // the Pakistan box (UTC+5), and a library without lists has nothing else.
    EXPECT_EQ(velari::test::testPlaceZones().standardOffsetMinutesNear(28.6139, 77.2090), 330);
    EXPECT_EQ(zones.standardOffsetMinutesNear(28.6139, 77.2090), 300);
    EXPECT_EQ(zones.zoneNear(28.6139, 77.2090), "");
}

TEST(PlaceZones, APlacesOwnZoneOrOffsetComesBeforeTheLibrary)
{
    PlaceLibrary empty(zonesTestEmptyFolder());
    const PlaceZones zones(empty);
    // The stored offset is 600, but Sydney is on summer time in January (660), so a match proves
    // that the zone wins over the offset.
    const Place sydney { "Sydney", -33.8688, 151.2093, 0, 600, "Australia/Sydney" };
    const engine::Instant january = zonesTestUtc(2026, 1, 15, 0, 0);
    EXPECT_EQ(zones.clockOf(sydney).utcOffsetMinutesAt(january),
        zonesTestQtOffset("Australia/Sydney", january));
    // The coordinates lie near Delhi, where no lookup would give -60, so that value can only be
    // the place's own offset.
    const Place ownOffset { "Somewhere", 28.6, 77.2, 0, -60, {} };
    EXPECT_EQ(zones.zoneOf(ownOffset), "");
    EXPECT_EQ(zones.clockOf(ownOffset).utcOffsetMinutesAt(january), -60);
}

TEST(PlaceZones, ClocksAndCastKundlisReadTheZonesTheyAreGiven)
{
    PlaceLibrary library(test::testAssetsDir());
    PlaceLibrary empty(zonesTestEmptyFolder());
    // With neither offset nor zone, the clock has to be found from the coordinates.
    const Place newYork { "New York", 40.7128, -74.0060, 0, std::nullopt, {} };
    const engine::Instant july = zonesTestUtc(2026, 7, 1, 16, 0);
    EXPECT_EQ(
        app::PlaceClock(PlaceZones(library), newYork, false).zoneClock().utcOffsetMinutesAt(july),
        zonesTestQtOffset("America/New_York", july));
    // Without lists: the regional band's standard offset all year.
    EXPECT_EQ(
        app::PlaceClock(PlaceZones(empty), newYork, false).zoneClock().utcOffsetMinutesAt(july),
        -300);

    app::KundliProfile profile;
    profile.latitude = 40.7128;
    profile.longitude = -74.0060;
    profile.birthDateTime = { 1990, 1, 15, 10, 30, 0, 0 };
    profile.utcOffsetMinutes = -300;
    EXPECT_EQ(app::zoneClockOfBirth(PlaceZones(library), profile).zone(), "America/New_York");
    EXPECT_EQ(app::zoneClockOfBirth(PlaceZones(empty), profile).zone(), "");
    engine::VedicChart chart;
    chart.utcOffsetMinutes = -300;
    // Profile and chart both carry -300, while New York in July is at -240, so the cast clock must
    // follow the library's zone and not the stored birth offset.
    const app::CastKundli cast
        = app::castKundliOf(PlaceZones(library), profile, chart, app::DefaultChartPreferences);
    EXPECT_EQ(cast.clock.utcOffsetMinutesAt(july), zonesTestQtOffset("America/New_York", july));
}
