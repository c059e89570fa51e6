/*
 * Pins down the boundaries, equality and exact text of the small engine types: planet positions,
 * geographic locations, calculation flags and exceptions. Positions are built from raw ephemeris
 * numbers through one helper, and their sign, nakshatra and pada are then derived from longitude
 * alone. Location tests compare whole error messages, since validation order and number formatting
 * are part of what is checked. The exception tests follow a cause from its own text into the text
 * of the exception that wraps it.
 */
#include "engine/ephemeris/value_types.h"

#include "engine/ephemeris/jyotish_exception.h"

#include <cmath>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

// The six values are longitude, latitude and distance followed by the speed of each in the same
// order. Only longitude and its speed vary between tests.
PlanetPosition positionAt(double longitude, double speed = 1.0)
{
    return PlanetPosition::fromValues(
        Planet::mars, instantFromMillis(0), { longitude, 1.25, 1.5, speed, 0.01, 0.001 });
}

// Sign and nakshatra count from 0, while pada counts from 1 to 4.
struct PlacementCase {
    double longitude;
    int sign;
    int nakshatra;
    int pada;
};

} // namespace

TEST(PlanetPosition, SignNakshatraAndPadaBoundaries)
{
    // A nakshatra spans 360/27 = 13.333° and a pada a quarter of that, 3.333°. Just under 30° the
    // offset inside nakshatra 2 is still below 3.333°, giving pada 1; at exactly 30° it is 30 -
    // 26.667 = 3.333°, giving pada 2 while the sign also changes. 120° is 9 × 13.333°, the start
    // of nakshatra 9.
    const PlacementCase cases[] = {
        { 0.0, 0, 0, 1 },
        { 359.9999, 11, 26, 4 },
        { 13.333333333333334, 0, 1, 1 },
        { 3.3333333333333335, 0, 0, 2 },
        { 29.999999, 0, 2, 1 },
        { 30.0, 1, 2, 2 },
        { 120.0, 4, 9, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        const auto p = positionAt(c.longitude);
        EXPECT_EQ(p.signIndex(), c.sign);
        EXPECT_EQ(p.nakshatraIndex(), c.nakshatra);
        EXPECT_EQ(p.nakshatraPada(), c.pada);
    }
    EXPECT_EQ(positionAt(0.0).formattedPosition(), "0° Aries 0'");
    EXPECT_EQ(positionAt(15.5).formattedPosition(), "15° Aries 30'");
    EXPECT_EQ(positionAt(359.9999).nakshatraName(), "Revati");
}

// The zodiac from Aries (0) to Pisces (11); any other text names no sign.
TEST(SignIndexOf, NamesTheTwelveSignsAndNothingElse)
{
    struct Case {
        const char* name;
        std::optional<int> index;
    };
    const Case cases[] = { { "Aries", 0 }, { "Leo", 4 }, { "Sagittarius", 8 }, { "Pisces", 11 },
        { "aries", std::nullopt }, { "Ophiuchus", std::nullopt }, { "", std::nullopt } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(signIndexOf(c.name), c.index);
    }
}

TEST(PlanetPosition, RetrogradeOnlyForNegativeSpeed)
{
    EXPECT_TRUE(positionAt(10, -0.1).isRetrograde);
    EXPECT_FALSE(positionAt(10, 0.0).isRetrograde);
    // NaN is not less than zero, so a missing speed reads as direct motion.
    EXPECT_FALSE(positionAt(10, std::nan("")).isRetrograde);
    EXPECT_FALSE(positionAt(10, -0.1).isCombust);
}

TEST(PlanetPosition, EqualityIgnoresSpeedsAndTextForms)
{
    // The two speeds also give different retrograde flags, yet the positions are equal. The hashes
    // must then agree too, or unordered containers would hold equal positions twice.
    EXPECT_EQ(positionAt(10, 1.0), positionAt(10, -3.0));
    EXPECT_EQ(std::hash<PlanetPosition>()(positionAt(10, 1.0)),
        std::hash<PlanetPosition>()(positionAt(10, -3.0)));
    EXPECT_NE(positionAt(10), positionAt(10.5));

    const auto p = positionAt(45.5, -0.2);
    // 45.5° is 15.5° past the start of Taurus at 30°, and the half degree prints as 30 minutes.
    EXPECT_EQ(
        p.toString(), "PlanetPosition(Mars: 15° Taurus 30' (R), lat: 1.2500°, dist: 1.500000 AU)");
    const auto json = p.toJson();
    // Keys are gathered in iteration order, and the expected list is not alphabetical, so a JSON
    // type that sorts its keys would fail here.
    std::vector<std::string> keys;
    for (const auto& item : json.items())
        keys.push_back(item.key());
    const std::vector<std::string> expected { "planet", "dateTime", "longitude", "latitude",
        "distance", "longitudeSpeed", "latitudeSpeed", "distanceSpeed", "isRetrograde", "isCombust",
        "zodiacSign", "zodiacSignIndex", "positionInSign", "nakshatra", "nakshatraIndex",
        "nakshatraPada" };
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(json["dateTime"], "1970-01-01T00:00:00.000Z");
    EXPECT_EQ(json["zodiacSign"], "Taurus");
    // 45.5 / 13.333 is about 3.4, so the index is 3, the fourth nakshatra.
    EXPECT_EQ(json["nakshatra"], "Rohini");
}

TEST(GeographicLocation, BoundsAreIncludedAndLatitudeIsCheckedFirst)
{
    EXPECT_NO_THROW(GeographicLocation(-90, -180));
    EXPECT_NO_THROW(GeographicLocation(90, 180));
    try {
        // Both arguments are out of range; the message about latitude shows which check runs
        // first.
        GeographicLocation(90.0001, 500);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Latitude must be between -90.0 and 90.0, got 90.0001");
    }
    try {
        GeographicLocation(10, -181);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Longitude must be between -180.0 and 180.0, got -181.0");
    }
}

TEST(GeographicLocation, RefusesNanAndInfinity)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double lat, lon;
        const char* text;
    };
    // NaN fails every ordered comparison, so a test of the form "below minimum or above maximum"
    // alone would let it through.
    const Case cases[] = {
        { std::nan(""), 0, "Latitude must be between -90.0 and 90.0, got NaN" },
        { inf, 0, "Latitude must be between -90.0 and 90.0, got Infinity" },
        { 0, std::nan(""), "Longitude must be between -180.0 and 180.0, got NaN" },
        { 0, -inf, "Longitude must be between -180.0 and 180.0, got -Infinity" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            GeographicLocation(c.lat, c.lon);
            // ADD_FAILURE records the error and lets the loop continue, whereas FAIL would leave
            // the test at the first bad case.
            ADD_FAILURE();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

TEST(GeographicLocation, PrintsDegreesMinutesSeconds)
{
    EXPECT_EQ(GeographicLocation(-12.5, 77.25, 216).toString(),
        "GeographicLocation(lat: 12°30'0.00\"S, lon: 77°15'0.00\"E, alt: 216.0m)");
    // The fraction 0.7128 × 60 = 42.768 gives 42 minutes, and 0.768 × 60 = 46.08 seconds. The sign
    // becomes a hemisphere letter and the omitted altitude prints as 0.0.
    EXPECT_EQ(GeographicLocation(40.7128, -74.006).toString(),
        "GeographicLocation(lat: 40°42'46.08\"N, lon: 74°0'21.60\"W, alt: 0.0m)");
    EXPECT_EQ(GeographicLocation(1, 2, 3).toJson().dump(),
        R"({"latitude":1.0,"longitude":2.0,"altitude":3.0})");
}

TEST(CalculationFlags, DefaultAndText)
{
    EXPECT_EQ(DefaultCalculationFlags.ayanamsa, SiderealMode::lahiri);
    CalculationFlags kp;
    kp.ayanamsa = SiderealMode::krishnamurti;
    EXPECT_EQ(kp.toString(),
        "CalculationFlags(swissEph: true, speed: true, ayanamsa: Krishnamurti, topocentric: false, "
        "equatorial: false)");
}

TEST(JyotishException, TextWithAndWithoutCause)
{
    const JyotishException plain("boom");
    EXPECT_EQ(plain.toString(), "JyotishException: boom");
    EXPECT_EQ(plain.toString().find('\n'), std::string::npos);

    // The cause is supplied twice, as part of the message and as an exception pointer, so its text
    // appears on both lines of the result.
    const CalculationException outer(
        "Error calculating houses: " + plain.toString(), std::make_exception_ptr(plain));
    EXPECT_EQ(outer.toString(),
        "JyotishException: Error calculating houses: JyotishException: boom\nCaused by: "
        "JyotishException: boom");
    EXPECT_EQ(errorText(std::make_exception_ptr(std::runtime_error("raw"))), "raw");
    EXPECT_EQ(errorText(std::make_exception_ptr(outer)), outer.toString());
}

TEST(JyotishException, AnErrorOutsideTheStandardHierarchyStillHasAText)
{
    EXPECT_EQ(errorText(std::make_exception_ptr(42)), "Unknown error");
    // A null exception_ptr must not be rethrown, so errorText has to handle it before trying to
    // inspect the error.
    EXPECT_EQ(errorText(std::exception_ptr {}), "Unknown error");
}
