/*
 * Checks how a standard UTC offset is estimated for a place from its coordinates. A rule of boxes,
 * bands and longitude is tested alone; then the place zones are asked at the same kind of points,
 * where a nearby city's offset must win and the rule serves only far from cities. An offset stored
 * with a place comes before both.
 */
#include "app/places/offset_estimate.h"
#include "app/places/places.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <gtest/gtest.h>

#include <limits>

using namespace velari::app;

namespace {

// Offsets are minutes east of UTC, so places west of Greenwich are negative.
struct OffsetCase {
    const char* where;
    double latitude;
    double longitude;
    int minutes;
};

// The regional rule on its own, including the overlaps where the order of
// the boxes decides.
const OffsetCase RegionCases[] = {
    { "Kathmandu box", 27.7, 85.3, 345 },
    { "Dhaka box", 23.8, 90.4, 360 },
    { "Karachi box", 24.9, 67.0, 300 },
    { "Mumbai box", 19.1, 72.9, 330 },
    { "Pakistan box over Delhi", 28.6, 77.2, 300 },
    { "Myanmar box", 21.9, 99.0, 390 },
    { "India box over Yangon", 16.8, 96.2, 330 },
    { "Sri Lanka box", 5.5, 80.0, 330 },
    { "Nepal-Bangladesh overlap", 26.5, 88.5, 345 },
    { "India box edge", 6.0, 68.0, 330 },
    { "New York band", 40.7, -74.0, -300 },
    { "Los Angeles band", 34.1, -118.2, -480 },
    { "London band", 51.5, -0.1, 0 },
    { "Paris band", 48.9, 2.35, 60 },
    { "Tokyo by longitude", 35.7, 139.7, 559 },
    { "Sydney by longitude", -33.9, 151.2, 605 },
    { "Sao Paulo by longitude", -23.5, -46.6, -186 },
};

// True standard offsets (IANA zone database) of cities of the bundled lists.
const OffsetCase CityCases[] = {
    { "Delhi", 28.6139, 77.2090, 330 },
    { "Kolkata", 22.5726, 88.3639, 330 },
    { "Lucknow", 26.8467, 80.9462, 330 },
    { "Kathmandu", 27.7172, 85.3240, 345 },
    { "Dhaka", 23.8103, 90.4125, 360 },
    { "Karachi", 24.8607, 67.0011, 300 },
    { "Colombo", 6.9271, 79.8612, 330 },
    { "Tokyo", 35.6762, 139.6503, 540 },
    { "London", 51.5074, -0.1278, 0 },
    { "Reykjavik", 64.1466, -21.9426, 0 },
    { "Accra", 5.6037, -0.1870, 0 },
    { "Adelaide", -34.9285, 138.6007, 570 },
};

} // namespace

TEST(UtcOffsetEstimate, RegionalRuleFollowsItsBoxesInOrder)
{
    for (const auto& c : RegionCases) {
        SCOPED_TRACE(c.where);
        // Outside the boxes and bands the expected value is four minutes per degree, rounded:
        // Tokyo's 139.7 gives 558.8, so 559, and Sao Paulo's -46.6 gives -186.4, so -186.
        EXPECT_EQ(estimateUtcOffsetMinutesByRegion(c.latitude, c.longitude), c.minutes);
    }
}

TEST(UtcOffsetEstimate, NearACityGivesItsTrueStandardOffset)
{
    // Set in each test that uses the bundled lists, so that it also passes when run alone or in
    // another order.
    setPlaceAssetsDir(velari::test::testAssetsDir());
    for (const auto& c : CityCases) {
        SCOPED_TRACE(c.where);
        // Delhi tells the two sources apart: the regional rule gives 300 there, its city 330.
        EXPECT_EQ(velari::test::testPlaceZones().standardOffsetMinutesNear(c.latitude, c.longitude),
            c.minutes);
    }
}

TEST(UtcOffsetEstimate, FarFromEveryCityFallsBackOnTheRegion)
{
    setPlaceAssetsDir(velari::test::testAssetsDir());
    // The middle of the Pacific, about 800 km from Kiritimati.
    EXPECT_EQ(velari::test::testPlaceZones().standardOffsetMinutesNear(0.0, -150.0), -600);
    // A coordinate that is not finite gives 0 instead of failing, here and in the regional rule
    // below.
    EXPECT_EQ(velari::test::testPlaceZones().standardOffsetMinutesNear(
                  std::numeric_limits<double>::quiet_NaN(), 10.0),
        0);
    EXPECT_EQ(estimateUtcOffsetMinutesByRegion(10.0, std::numeric_limits<double>::infinity()), 0);
}

TEST(UtcOffsetEstimate, WithoutCityListsTheRegionalRuleAnswers)
{
    PlaceLibrary empty(std::filesystem::temp_directory_path() / "velari_no_such_folder");
    // An empty optional keeps "no city found" distinct from a real offset of 0, such as London's.
    EXPECT_FALSE(empty.nearestCityOffsetMinutes(28.6, 77.2).has_value());
}

TEST(PlaceOffset, OwnOffsetElseTheEstimate)
{
    setPlaceAssetsDir(velari::test::testAssetsDir());
    // The point lies by Delhi, so -60 can only come from the place itself.
    EXPECT_EQ(velari::test::testPlaceZones().standardOffsetMinutesOf(
                  Place { "Somewhere", 28.6, 77.2, 0, -60 }),
        -60);
    EXPECT_EQ(velari::test::testPlaceZones().standardOffsetMinutesOf(
                  Place { "Kathmandu", 27.7172, 85.3240, 0, std::nullopt }),
        345);
}
