// The panchang against an independent computation made straight on the Swiss
// Ephemeris library: its own rise-and-set search and its own sidereal Sun and
// Moon, with the limbs' end times found by a bisection of our own here.
#include "engine/timing/panchang.h"

#include "engine/ephemeris/jyotish_exception.h"

#include "tests/support/library_sun_moon.h"
#include "tests/support/real_ephemeris.h"

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using namespace std::chrono;
using velari::testing::realEphemeris;

namespace {

struct Place {
    const char* name;
    double latitude;
    double longitude;
    double altitude;
    int zoneMinutes; // standard time; only used to start the reference search
};

// Shillong and Tokyo see sunrise before 00:00 UT for much of the year;
// Helsinki has the long days and nights of the far north.
constexpr Place Places[] = {
    { "New Delhi", 28.6139, 77.2090, 216, 330 },
    { "Shillong", 25.5788, 91.8933, 1496, 330 },
    { "Tokyo", 35.6762, 139.6503, 40, 540 },
    { "Helsinki", 60.1699, 24.9384, 10, 120 },
    { "New York", 40.7128, -74.0060, 10, -300 },
};

constexpr CivilDate Dates[] = {
    { 1999, 8, 11 },
    { 2024, 6, 21 },
    { 2025, 3, 14 },
    { 2025, 12, 21 },
    { 2031, 9, 30 },
};

double julianDay(const CivilDate& d)
{
    return swe_julday(d.year, d.month, d.day, 0.0, SE_GREG_CAL);
}

Instant instantOfJulianDay(double jd)
{
    return Instant(milliseconds(std::llround((jd - 2440587.5) * 86400000.0)));
}

double julianDayOf(Instant t)
{
    return 2440587.5 + t.time_since_epoch().count() / 86400000.0;
}

// The library's rise or set of the disc centre with refraction, searched from
// the place's standard-time midnight of the date.
Instant referenceRiseSet(const Place& p, const CivilDate& d, int which)
{
    double geopos[3] = { p.longitude, p.latitude, p.altitude };
    double tret[10];
    char err[256];
    const double start = julianDay(d) - p.zoneMinutes / 1440.0;
    const int rc = swe_rise_trans(start, SE_SUN, nullptr, SEFLG_SWIEPH, which | SE_BIT_DISC_CENTER,
        geopos, 1013.25, 10.0, tret, err);
    EXPECT_GE(rc, 0) << err;
    return instantOfJulianDay(tret[0]);
}

using SunMoon = velari::test::LibrarySunMoon;

SunMoon librarySidereal(double jd)
{
    return velari::test::librarySunMoon(jd);
}

// The limbs as almanacs define them: tithi = elongation / 12 degrees, karana
// = elongation / 6, nakshatra = Moon / (360/27), yoga = (Sun + Moon) / (360/27).
using Limb = std::function<int(const SunMoon&)>;
const Limb TithiOf
    = [](const SunMoon& x) { return int(std::floor(std::fmod(x.moon - x.sun + 720, 360) / 12)); };
const Limb KaranaOf
    = [](const SunMoon& x) { return int(std::floor(std::fmod(x.moon - x.sun + 720, 360) / 6)); };
const Limb NakshatraOf = [](const SunMoon& x) { return int(std::floor(x.moon * 27 / 360)); };
const Limb YogaOf
    = [](const SunMoon& x) { return int(std::floor(std::fmod(x.sun + x.moon, 360) * 27 / 360)); };

// First change after `from`: 20-minute steps, then bisection to a second.
Instant referenceEnd(Instant from, const Limb& limb)
{
    const int v0 = limb(librarySidereal(julianDayOf(from)));
    Instant hi = from;
    do
        hi += 20min;
    while (limb(librarySidereal(julianDayOf(hi))) == v0 && hi - from < 50h);
    Instant lo = hi - 20min;
    while (hi - lo > 1s) {
        const Instant mid = lo + (hi - lo) / 2;
        (limb(librarySidereal(julianDayOf(mid))) == v0 ? lo : hi) = mid;
    }
    return hi;
}

void expectEndNear(const std::optional<Instant>& ours, Instant reference, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_TRUE(ours.has_value());
    // Both land within a second after the change.
    EXPECT_GE(*ours, reference - 1s);
    EXPECT_LE(*ours, reference + 1s);
}

} // namespace

TEST(PanchangIntegration, DayPanchangMatchesTheLibraryAtFivePlaces)
{
    const PanchangCalculator calculator(realEphemeris());
    for (const Place& place : Places) {
        for (const CivilDate& date : Dates) {
            SCOPED_TRACE(std::string(place.name) + " " + std::to_string(date.year) + "-"
                + std::to_string(date.month) + "-" + std::to_string(date.day));
            const GeographicLocation location(place.latitude, place.longitude, place.altitude);
            const Panchang p = calculator.calculateForDate(date, location, DefaultCalculationFlags);

            const Instant rise = referenceRiseSet(place, date, SE_CALC_RISE);
            const Instant set = referenceRiseSet(place, date, SE_CALC_SET);
            EXPECT_EQ(civilAtOffset(rise, place.zoneMinutes).date(), date);
            EXPECT_LE(abs(p.sunrise - rise), 1s);
            EXPECT_LE(abs(p.sunset - set), 1s);
            EXPECT_EQ(p.moment, p.sunrise);
            EXPECT_EQ(p.date, date);

            const SunMoon x = librarySidereal(julianDayOf(rise));
            const int k = TithiOf(x);
            EXPECT_EQ(p.tithi.number, k % 15 + 1);
            EXPECT_EQ(p.tithi.isShukla, k < 15);
            EXPECT_EQ(p.nakshatra, NakshatraNames[NakshatraOf(x)]);
            EXPECT_EQ(p.pada, int(std::floor(x.moon * 108 / 360)) % 4 + 1);
            EXPECT_EQ(p.yoga, yogaName(0.0, YogaOf(x) * 360.0 / 27 + 0.1));
            EXPECT_EQ(p.karana, karanaName(0.0, KaranaOf(x) * 6.0 + 0.1));
            EXPECT_LT(velari::testing::arcSecondsBetween(p.moonLongitude, x.moon), 0.05);

            expectEndNear(p.tithiEnd, referenceEnd(p.sunrise, TithiOf), "tithi");
            expectEndNear(p.nakshatraEnd, referenceEnd(p.sunrise, NakshatraOf), "nakshatra");
            expectEndNear(p.yogaEnd, referenceEnd(p.sunrise, YogaOf), "yoga");
            expectEndNear(p.karanaEnd, referenceEnd(p.sunrise, KaranaOf), "karana");
        }
    }
}

TEST(PanchangIntegration, StandaloneEndSearchesAgreeWithTheLibrary)
{
    const Instant start = sys_days(2025y / 5 / 1) + 3h;
    expectEndNear(tithiEndTime(start, realEphemeris(), DefaultCalculationFlags),
        referenceEnd(start, TithiOf), "tithi");
    expectEndNear(nakshatraEndTime(start, realEphemeris(), DefaultCalculationFlags),
        referenceEnd(start, NakshatraOf), "nakshatra");
}

// Days printed in Indian almanacs (New Delhi unless noted).
TEST(PanchangIntegration, AgreesWithPublishedAlmanacDays)
{
    const PanchangCalculator calculator(realEphemeris());
    const GeographicLocation delhi(28.6139, 77.2090, 216);
    // Somvati Amavasya: a new-moon day that falls on a Monday, 8 April 2024.
    const Panchang amavasya
        = calculator.calculateForDate({ 2024, 4, 8 }, delhi, DefaultCalculationFlags);
    EXPECT_EQ(amavasya.weekday, "Monday");
    EXPECT_EQ(pakshaTithiLabel(amavasya.tithi), "Krishna Amavasya");
    // Guru Purnima, 21 July 2024: the full moon prevails at sunrise.
    const Panchang guru
        = calculator.calculateForDate({ 2024, 7, 21 }, delhi, DefaultCalculationFlags);
    EXPECT_EQ(pakshaTithiLabel(guru.tithi), "Shukla Purnima");
    // Krishna Janmashtami, 26 August 2024: Krishna Ashtami at sunrise.
    const Panchang janmashtami
        = calculator.calculateForDate({ 2024, 8, 26 }, delhi, DefaultCalculationFlags);
    EXPECT_EQ(pakshaTithiLabel(janmashtami.tithi), "Krishna Ashtami");
    // The Ayodhya consecration of 22 January 2024 at 12:29 IST was dated Paush
    // Shukla Dwadashi in Mrigashira nakshatra.
    const GeographicLocation ayodhya(26.7922, 82.1998, 93);
    const Instant noon = instantFromCivilAtOffset({ 2024, 1, 22, 12, 29, 0, 0 }, 330);
    const Panchang consecration
        = calculator.calculate(noon, ayodhya, DefaultCalculationFlags, CivilDate { 2024, 1, 22 });
    EXPECT_EQ(pakshaTithiLabel(consecration.tithi), "Shukla Dwadashi");
    EXPECT_EQ(consecration.nakshatra, "Mrigashira");
    EXPECT_EQ(consecration.weekday, "Monday");
    EXPECT_EQ(consecration.moment, noon);
    // Published sunrise at New Delhi on 21 June 2024: 05:24 IST.
    const auto rise = civilAtOffset(
        calculator.calculateForDate({ 2024, 6, 21 }, delhi, DefaultCalculationFlags).sunrise, 330);
    EXPECT_EQ(rise.hour, 5);
    EXPECT_NEAR(rise.minute, 24, 1);
}

TEST(PanchangIntegration, InvalidDatesAreRefused)
{
    const PanchangCalculator calculator(realEphemeris());
    const GeographicLocation delhi(28.6139, 77.2090);
    EXPECT_THROW(
        (void)calculator.calculateForDate({ 2025, 2, 30 }, delhi, {}), CalculationException);
    EXPECT_THROW(
        (void)calculator.calculateForDate({ 1700, 1, 1 }, delhi, {}), CalculationException);
    // Polar night: no sunrise to read the limbs at.
    EXPECT_THROW(
        (void)calculator.calculateForDate({ 2024, 12, 21 }, GeographicLocation(78.22, 15.65), {}),
        CalculationException);
}
