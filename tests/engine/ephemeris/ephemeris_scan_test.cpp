// The scan context: its readings against the library's own sidereal
// positions and the service's, and the calls it spares the library.
#include "engine/ephemeris/ephemeris_scan.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "tests/support/fake_swiss_eph.h"
#include "tests/support/real_ephemeris.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::testing::arcSecondsBetween;
using velari::testing::FakeSwissEph;
using velari::testing::realEphemeris;

namespace {

// Reference reading in degrees and degrees per day, taken from the first and fourth values that
// swe_calc_ut fills in.
struct ScanLibrarySidereal {
    double longitude;
    double speed;
};

// Asks the library directly, without the service, and changes the library's sidereal mode on the
// way. A scan sets its mode only once, so this must not run while one is live; the test below
// calls it after the scan's block has closed.
ScanLibrarySidereal scanLibrarySidereal(double jd, Planet planet, SiderealMode mode)
{
    swe_set_sid_mode(swissEphNumber(mode), 0, 0);
    double xx[6];
    char err[256];
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so works only in void
    // functions.
    EXPECT_GE(swe_calc_ut(jd, swissEphBodyNumber(planet),
                  SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL, xx, err),
        0)
        << err;
    return { xx[0], xx[3] };
}

// Julian day of a UT date, with the time folded into a decimal hour: 18:45:30.500 becomes 18 +
// 0.75 + 0.008333 + 0.000139 = 18.758472.
double scanTestJulianDay(const CivilDateTime& c)
{
    return swe_julday(c.year, c.month, c.day,
        c.hour + c.minute / 60.0 + c.second / 3600.0 + c.millisecond / 3.6e6, SE_GREG_CAL);
}

// Gives each test a service whose library is a fake that records its calls. The service owns the
// fake and the fixture keeps only a raw pointer, which stays null until the factory has run, so
// tests use it only after startEphemeris.
class ScanWithFake : public ::testing::Test {
protected:
    FakeSwissEph* fake = nullptr;
    EphemerisService service { [this] {
        auto f = std::make_unique<FakeSwissEph>();
        fake = f.get();
        return f;
    } };

    long count(const std::string& call) const { return std::ranges::count(fake->calls, call); }
    // Matches calls by their beginning, so that a body can be counted whatever flags it was asked
    // with.
    long countPrefix(const std::string& prefix) const
    {
        return std::ranges::count_if(
            fake->calls, [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    }
};

} // namespace

// Every reading of a scan, over dates, modes and bodies, against the
// library's own SEFLG_SIDEREAL computation, and a whole position equal to
// the service's own to the last bit.
TEST(EphemerisScanIntegration, ReadingsMatchTheLibrarysSiderealPositions)
{
    auto& service = realEphemeris();
    const CivilDateTime dates[] = { { 1947, 8, 15, 0, 0, 0, 0 }, { 1990, 5, 15, 5, 0, 0, 0 },
        { 2024, 11, 3, 18, 45, 30, 500 }, { 2049, 3, 1, 3, 0, 0, 0 } };
    const SiderealMode modes[]
        = { SiderealMode::lahiri, SiderealMode::raman, SiderealMode::krishnamurti };
    const Planet bodies[] = { Planet::sun, Planet::moon, Planet::mars, Planet::saturn,
        Planet::meanNode, Planet::trueNode };
    for (SiderealMode mode : modes) {
        CalculationFlags flags;
        flags.ayanamsa = mode;
        for (const auto& date : dates) {
            SCOPED_TRACE(toIso8601(date) + " " + std::string(label(mode)));
            const Instant instant = instantFromCivilUtc(date);
            const double jd = scanTestJulianDay(date);
            std::vector<double> scanned;
            std::vector<PlanetPosition> positions;
            SunMoonLongitudes sunMoon;
            double ayanamsa = 0;
            {
                // The scan has a block of its own and its results are copied out, so that it has
                // ended before the service and the library are called directly for comparison.
                EphemerisScan scan(service, flags);
                for (Planet planet : bodies)
                    scanned.push_back(scan.longitude(instant, planet));
                for (Planet planet : bodies)
                    positions.push_back(scan.position(instant, planet));
                for (std::size_t i = 0; i < std::size(bodies); ++i) {
                    const LongitudeAndDirection reading
                        = scan.longitudeAndDirection(instant, bodies[i]);
                    // Exact equality is meant: the short reading must give the very longitude and
                    // direction of the whole position, with no rounding between them.
                    EXPECT_EQ(reading.longitude, positions[i].longitude);
                    EXPECT_EQ(reading.isRetrograde, positions[i].isRetrograde);
                }
                sunMoon = scan.sunMoon(instant);
                ayanamsa = scan.trueAyanamsa(instant);
            }
            for (std::size_t i = 0; i < std::size(bodies); ++i) {
                SCOPED_TRACE(std::string(displayName(bodies[i])));
                const ScanLibrarySidereal library = scanLibrarySidereal(jd, bodies[i], mode);
                EXPECT_LT(arcSecondsBetween(scanned[i], library.longitude), 0.01);
                EXPECT_LT(arcSecondsBetween(positions[i].longitude, library.longitude), 0.01);
                // The speed has a wider tolerance than the longitude: 2e-4 degrees per day is 0.72
                // arc seconds per day.
                EXPECT_NEAR(positions[i].longitudeSpeed, library.speed, 2e-4);
                const PlanetPosition own = service.getPlanetPosition(instant, flags, bodies[i]);
                EXPECT_LT(arcSecondsBetween(scanned[i], own.longitude), 0.01);
                EXPECT_EQ(positions[i], own);
                // The speed is compared separately, so the check does not depend on which fields
                // the equality of PlanetPosition covers.
                EXPECT_EQ(positions[i].longitudeSpeed, own.longitudeSpeed);
            }
            EXPECT_LT(arcSecondsBetween(
                          sunMoon.sun, scanLibrarySidereal(jd, Planet::sun, mode).longitude),
                0.01);
            EXPECT_LT(arcSecondsBetween(
                          sunMoon.moon, scanLibrarySidereal(jd, Planet::moon, mode).longitude),
                0.01);
            EXPECT_EQ(ayanamsa, service.getTrueAyanamsa(instant, mode));
        }
    }
}

// Sunrise, sunset and moonrise read through a scan are the service's own.
TEST(EphemerisScanIntegration, RiseAndSetAreTheServicesOwn)
{
    auto& service = realEphemeris();
    const GeographicLocation delhi(28.6139, 77.209, 216);
    for (const CivilDate day : { CivilDate { 2025, 3, 26 }, CivilDate { 2025, 10, 10 } }) {
        Instant rise, set;
        std::optional<Instant> moonrise;
        {
            // Results are kept past the block and compared once the scan has ended. The moonrise
            // is compared as an optional, so a date without one must be empty on both sides.
            EphemerisScan scan(service, DefaultCalculationFlags);
            rise = scan.sunrise(day, delhi);
            set = scan.sunset(day, delhi);
            moonrise = scan.moonrise(day, delhi, OffsetClock::fixed(330));
        }
        EXPECT_EQ(rise, service.sunrise(day, delhi));
        EXPECT_EQ(set, service.sunset(day, delhi));
        EXPECT_EQ(moonrise, service.moonrise(day, delhi, OffsetClock::fixed(330)));
    }
}

// The mode is set once per scan; a longitude is one library call and asks for
// no speed; a whole position is one call too, and only the true ayanamsa
// takes the nutation, once per instant.
TEST_F(ScanWithFake, SetsTheModeOnceAndTheFrameOncePerInstant)
{
    service.startEphemeris("/ephe");
    fake->bodies[0] = { 100.0, 0, 1, 1.0, 0, 0 };
    fake->bodies[1] = { 250.0, 0, 1, 13.0, 0, 0 };
    // Drops the calls recorded by the start, so the counts below belong to the scan alone.
    fake->calls.clear();
    CalculationFlags flags;
    flags.ayanamsa = SiderealMode::lahiri;
    const Instant t0 = instantFromMillis(0);
    const Instant t1 = instantFromMillis(3'600'000);
    {
        EphemerisScan scan(service, flags);
        const SunMoonLongitudes a = scan.sunMoon(t0);
        // The test sets no ayanamsa, so 23.5 is the value the fake starts with.
        EXPECT_DOUBLE_EQ(a.sun, 100.0 - 23.5);
        EXPECT_DOUBLE_EQ(a.moon, 250.0 - 23.5);
        EXPECT_DOUBLE_EQ(scan.longitude(t0, Planet::moon), 250.0 - 23.5);
        (void)scan.sunMoon(t1);
        (void)scan.longitude(t0, Planet::sun);
    }
    EXPECT_EQ(count("set_sid_mode"), 1);
    EXPECT_EQ(count("get_ayanamsa_ut"), 0);
    EXPECT_EQ(countPrefix("calc_ut -1 "), 0);
    // 65538 is SEFLG_SIDEREAL (65536) plus SEFLG_SWIEPH (2). The two sunMoon readings make two
    // calls each and the two longitudes one each, six in all: the Moon at t0 is asked again, not
    // remembered.
    EXPECT_EQ(count("calc_ut 0 65538") + count("calc_ut 1 65538"), 6);
    // The instants come in the order t0, t0, t1, t0. The second reading reuses the Julian day of
    // the first, but going back to t0 after t1 converts it again, which makes three.
    EXPECT_EQ(fake->calls.size(), 1u + 3u + 6u); // the mode, three Julian days, six bodies

    fake->calls.clear();
    {
        EphemerisScan scan(service, flags);
        EXPECT_DOUBLE_EQ(scan.position(t0, Planet::sun).longitude, 100.0 - 23.5);
        EXPECT_DOUBLE_EQ(scan.longitudeAndDirection(t0, Planet::moon).longitude, 250.0 - 23.5);
        EXPECT_DOUBLE_EQ(scan.trueAyanamsa(t0), 23.5);
    }
    // A new scan sets the mode again, even though the previous one used the same mode.
    EXPECT_EQ(count("set_sid_mode"), 1);
    EXPECT_EQ(countPrefix("calc_ut -1 "), 1);
    // 65794 is 65538 plus SEFLG_SPEED (256). The direction needs the speed, so
    // longitudeAndDirection asks for it just as position does.
    EXPECT_EQ(count("calc_ut 0 65794") + count("calc_ut 1 65794"), 2);
    EXPECT_EQ(count("get_ayanamsa_ut"), 1);
}

// A scan of a service not started fails as the service's calls do, and
// leaves the service usable; a failed reading does too.
TEST_F(ScanWithFake, FailuresReleaseTheService)
{
    // The constructor itself throws, before any reading is asked for.
    EXPECT_THROW(EphemerisScan(service, DefaultCalculationFlags), CalculationException);
    service.startEphemeris("/ephe");
    {
        EphemerisScan scan(service, DefaultCalculationFlags);
        // The failure is caught inside the scan's block, so the scan is still alive at that point
        // and ends normally afterwards. Mars fails because the fake has been given no bodies.
        try {
            (void)scan.longitude(instantFromMillis(0), Planet::mars);
            ADD_FAILURE() << "no failure";
        } catch (const CalculationException& e) {
            EXPECT_NE(
                e.toString().find("Failed to calculate position for Mars: body not available"),
                std::string::npos)
                << e.toString();
        }
    }
    EXPECT_NO_THROW((void)service.getAyanamsa(instantFromMillis(0), SiderealMode::lahiri));
}
