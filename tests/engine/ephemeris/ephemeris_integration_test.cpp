// The service against the real Swiss Ephemeris library and data files.
#include "engine/ephemeris/ephemeris_service.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <chrono>
#include <cmath>

#include "tests/support/new_york_clock.h"
#include "tests/support/real_ephemeris.h"

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

namespace {

} // namespace

// The library's own sidereal computation is the reference: under every
// ayanamsa and at instants spread over two centuries, a position is the one
// SEFLG_SIDEREAL gives, its longitude, latitude and speeds, and its
// retrograde flag is that of the tropical motion.
TEST(EphemerisIntegration, PositionsAreTheLibrarysSiderealOnesUnderEveryAyanamsa)
{
    auto& service = realEphemeris();
    const Planet bodies[] = { Planet::sun, Planet::moon, Planet::mercury, Planet::venus,
        Planet::mars, Planet::jupiter, Planet::saturn, Planet::uranus, Planet::neptune,
        Planet::pluto, Planet::meanNode, Planet::trueNode };
    // 1900-01-01 00:00 UT onwards in steps of 1,847 days 7 h 13 min 20.25 s:
    // no two instants share a time of day or a season.
    const Instant first = instantFromCivilUtc({ 1900, 1, 1, 0, 0, 0, 0 });
    const auto step = std::chrono::milliseconds(((1847LL * 24 + 7) * 60 + 13) * 60'000 + 20'250);
    for (int k = 0; k < 40; ++k) {
        const Instant instant = first + k * step;
        const CivilDateTime date = civilUtcOf(instant);
        const double hour
            = date.hour + date.minute / 60.0 + date.second / 3600.0 + date.millisecond / 3.6e6;
        const double jd = swe_julday(date.year, date.month, date.day, hour, SE_GREG_CAL);
        for (SiderealMode mode : enumValues<SiderealMode>()) {
            CalculationFlags flags;
            flags.ayanamsa = mode;
            for (Planet planet : bodies) {
                SCOPED_TRACE(toIso8601(date) + " " + std::string(label(mode)) + " "
                    + std::string(displayName(planet)));
                const auto ours = service.getPlanetPosition(instant, flags, planet);
                swe_set_sid_mode(swissEphNumber(mode), 0, 0);
                double xx[6];
                double tropical[6];
                char err[256];
                ASSERT_GE(swe_calc_ut(jd, swissEphBodyNumber(planet),
                              SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL, xx, err),
                    0)
                    << err;
                ASSERT_GE(swe_calc_ut(jd, swissEphBodyNumber(planet), SEFLG_SWIEPH | SEFLG_SPEED,
                              tropical, err),
                    0)
                    << err;
                EXPECT_LT(arcSecondsBetween(ours.longitude, xx[0]), 1e-6);
                EXPECT_NEAR(ours.latitude, xx[1], 1e-12);
                EXPECT_NEAR(ours.longitudeSpeed, xx[3], 1e-10);
                EXPECT_EQ(ours.isRetrograde, tropical[3] < 0);
                EXPECT_GE(ours.longitude, 0.0);
                EXPECT_LT(ours.longitude, 360.0);
            }
        }
    }
}

// Published figure: the (mean) Lahiri ayanamsa on 1 January 2000 is
// 23°51'25.5".
TEST(EphemerisIntegration, LahiriAyanamsaOfJ2000)
{
    const double ayanamsa = realEphemeris().getAyanamsa(
        instantFromCivilUtc({ 2000, 1, 1, 0, 0, 0, 0 }), SiderealMode::lahiri);
    EXPECT_NEAR(ayanamsa, 23.0 + 51.0 / 60 + 25.5 / 3600, 2.0 / 3600);
}

TEST(EphemerisIntegration, HousesMatchTheLibraryTropically)
{
    const Instant instant = instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 });
    const auto houses
        = realEphemeris().calculateHouses(instant, "P", GeographicLocation(28.6139, 77.209));
    double cusps[13], ascmc[10];
    swe_houses(swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL), 28.6139, 77.209, 'P', cusps, ascmc);
    for (int i = 0; i < 12; ++i)
        EXPECT_DOUBLE_EQ(houses.cusps[i], cusps[i + 1]);
    EXPECT_DOUBLE_EQ(houses.ascmc[0], ascmc[0]);
}

struct SunCase {
    const char* city;
    double latitude;
    double longitude;
    int zoneMinutes; // the zone's offset on that date
    CivilDate date;
};

// Each event must fall on the requested civil date at the place, sunrise
// before sunset, for places on both sides of Greenwich and of the equator.
TEST(EphemerisIntegration, SunriseAndSunsetFallOnTheRequestedLocalDate)
{
    const SunCase cases[] = {
        { "Delhi", 28.6139, 77.209, 330, { 2024, 6, 21 } },
        { "Delhi", 28.6139, 77.209, 330, { 2024, 12, 21 } },
        { "Kolkata", 22.5726, 88.3639, 330, { 2024, 6, 15 } },
        { "Kolkata", 22.5726, 88.3639, 330, { 2024, 12, 15 } },
        { "Tokyo", 35.6762, 139.6503, 540, { 2024, 3, 20 } },
        { "Sydney", -33.8688, 151.2093, 660, { 2024, 12, 21 } },
        { "New York", 40.7128, -74.006, -300, { 2024, 1, 10 } },
        { "Honolulu", 21.3069, -157.8583, -600, { 2024, 7, 4 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.city) + " " + std::to_string(c.date.month));
        const GeographicLocation place(c.latitude, c.longitude);
        const Instant rise = realEphemeris().sunrise(c.date, place);
        const Instant set = realEphemeris().sunset(c.date, place);
        EXPECT_EQ(civilAtOffset(rise, c.zoneMinutes).date(), c.date);
        EXPECT_EQ(civilAtOffset(set, c.zoneMinutes).date(), c.date);
        EXPECT_LT(rise, set);
    }
    // Published almanac: Delhi, 21 June 2024, sunrise 05:24 and sunset 19:22 IST.
    const auto rise = civilAtOffset(
        realEphemeris().sunrise({ 2024, 6, 21 }, GeographicLocation(28.6139, 77.209)), 330);
    EXPECT_EQ(rise.hour, 5);
    EXPECT_NEAR(rise.minute, 24, 2);
    const auto set = civilAtOffset(
        realEphemeris().sunset({ 2024, 6, 21 }, GeographicLocation(28.6139, 77.209)), 330);
    EXPECT_EQ(set.hour, 19);
    EXPECT_NEAR(set.minute, 22, 2);
}

TEST(EphemerisIntegration, PolarNightHasNoSunrise)
{
    EXPECT_THROW((void)realEphemeris().sunrise({ 2024, 12, 21 }, GeographicLocation(78.22, 15.65)),
        CalculationException);
}

// The Moon's rise against the library's own search from 00:00 IST on every
// date of 2025, also those whose rise comes before the local mean midnight
// (00:21 IST at Delhi); a date whose next rise falls on the following date
// has none.
TEST(EphemerisIntegration, MoonriseFallsOnTheRequestedDateOrNotAtAll)
{
    const GeographicLocation delhi(28.6139, 77.209, 216);
    int datesWithout = 0;
    int beforeMeanMidnight = 0;
    for (CivilDate date { 2025, 1, 1 }; date.year == 2025; date = addDays(date, 1)) {
        SCOPED_TRACE(std::to_string(date.month) + "-" + std::to_string(date.day));
        double geopos[3] = { 77.209, 28.6139, 216 };
        double tret[10];
        char err[256];
        const double start
            = swe_julday(date.year, date.month, date.day, 0.0, SE_GREG_CAL) - 330.0 / 1440;
        ASSERT_GE(swe_rise_trans(start, SE_MOON, nullptr, SEFLG_SWIEPH,
                      SE_CALC_RISE | SE_BIT_DISC_CENTER, geopos, 1013.25, 10.0, tret, err),
            0)
            << err;
        const double minutesAfterMidnight = (tret[0] - start) * 1440;
        const auto ours = realEphemeris().moonrise(date, delhi, OffsetClock::fixed(330));
        if (minutesAfterMidnight >= 1440) {
            EXPECT_FALSE(ours.has_value());
            ++datesWithout;
        } else {
            ASSERT_TRUE(ours.has_value());
            EXPECT_LE(std::abs((*ours - julianDayToDateTime(tret[0])).count()), 1000);
            if (minutesAfterMidnight < 21) ++beforeMeanMidnight;
        }
    }
    // About one date a month has no rise, and a few rise before 00:21.
    EXPECT_GE(datesWithout, 11);
    EXPECT_LE(datesWithout, 13);
    EXPECT_GT(beforeMeanMidnight, 0);
}

// New York's dates of March and April 2026 against the library's own search
// from each date's midnight, on EST up to 8 March (a day of 23 hours) and on
// EDT after it: a rise in the hour after midnight EDT belongs to its date,
// where a search from midnight EST would give the next day's rise.
TEST(EphemerisIntegration, MoonriseOnAClockThatChangesReadsEachDateAtItsOwnOffset)
{
    const GeographicLocation newYork(40.7128, -74.006, 10);
    double geopos[3] = { -74.006, 40.7128, 10 };
    const auto libraryRise = [&](double fromJulianDay) {
        double tret[10];
        char err[256];
        EXPECT_GE(swe_rise_trans(fromJulianDay, SE_MOON, nullptr, SEFLG_SWIEPH,
                      SE_CALC_RISE | SE_BIT_DISC_CENTER, geopos, 1013.25, 10.0, tret, err),
            0)
            << err;
        return tret[0];
    };
    // Midnight of a date in New York, in Julian days: EST up to 8 March.
    const auto midnight = [](const CivilDate& date) {
        const int offsetMinutes = date < CivilDate { 2026, 3, 9 } ? -300 : -240;
        return swe_julday(date.year, date.month, date.day, 0.0, SE_GREG_CAL)
            - offsetMinutes / 1440.0;
    };
    int risesInTheHourAfterMidnight = 0;
    for (CivilDate date { 2026, 3, 1 }; date < CivilDate { 2026, 5, 1 }; date = addDays(date, 1)) {
        SCOPED_TRACE(std::to_string(date.month) + "-" + std::to_string(date.day));
        const double start = midnight(date);
        const double rise = libraryRise(start);
        const auto ours = realEphemeris().moonrise(date, newYork, velari::testing::newYorkClock());
        if (rise >= midnight(addDays(date, 1))) {
            EXPECT_FALSE(ours.has_value());
            continue;
        }
        ASSERT_TRUE(ours.has_value());
        EXPECT_LE(std::abs((*ours - julianDayToDateTime(rise)).count()), 1000);
        if (CivilDate { 2026, 3, 8 } < date && rise < start + 1.0 / 24)
            ++risesInTheHourAfterMidnight;
    }
    EXPECT_GT(risesInTheHourAfterMidnight, 0);
}
