// Complete charts against the real Swiss Ephemeris: the library's own
// sidereal positions and houses, and published charts.
#include "engine/chart/vedic_chart_calculator.h"

#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"

#include <cmath>

#include "tests/support/real_ephemeris.h"

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

namespace {

struct ReferenceBirth {
    const char* place;
    double latitude;
    double longitude;
    CivilDateTime utc;
    bool placidus = true; // Placidus has no cusps inside the polar circles
};

// East and west of Greenwich, both sides of the equator, and births close
// to local midnight (Delhi 00:00 IST, Buenos Aires 23:50 local).
const ReferenceBirth Births[] = {
    { "New Delhi", 28.6139, 77.2090, { 1947, 8, 14, 18, 30, 0, 0 } },
    { "Honolulu", 21.3069, -157.8583, { 1961, 8, 5, 5, 24, 0, 0 } },
    { "Sydney", -33.8688, 151.2093, { 2001, 9, 11, 3, 15, 20, 0 } },
    { "Buenos Aires", -34.6037, -58.3816, { 1986, 6, 23, 2, 50, 0, 0 } },
    { "London", 51.5074, -0.1278, { 2024, 2, 29, 23, 59, 59, 999 } },
    { "Tromso", 69.6492, 18.9553, { 1975, 1, 10, 11, 0, 0, 0 }, false },
};

double julianDayOfCivil(const CivilDateTime& t)
{
    const double hour = t.hour + t.minute / 60.0 + t.second / 3600.0 + t.millisecond / 3.6e6;
    return swe_julday(t.year, t.month, t.day, hour, SE_GREG_CAL);
}

} // namespace

// Our positions subtract the true ayanamsa from apparent tropical positions;
// the library's SEFLG_SIDEREAL results are the reference, to 0.01".
TEST(VedicChartIntegration, ChartsMatchTheLibrarysSiderealPositionsAndHouses)
{
    const VedicChartCalculator calculator(realEphemeris());
    const SiderealMode modes[]
        = { SiderealMode::lahiri, SiderealMode::raman, SiderealMode::krishnamurti };
    for (const ReferenceBirth& birth : Births) {
        const double jd = julianDayOfCivil(birth.utc);
        const GeographicLocation place(birth.latitude, birth.longitude);
        for (SiderealMode mode : modes) {
            // Each house mode beside the library's own letter for it.
            const std::pair<VedicHouseMode, char> systems[]
                = { { VedicHouseMode::chalit, 'P' }, { VedicHouseMode::wholeSign, 'W' } };
            for (const auto& [system, letter] : systems) {
                if (letter == 'P' && !birth.placidus) continue;
                SCOPED_TRACE(std::string(birth.place) + " " + std::string(label(mode)) + " "
                    + std::string(1, letter));
                CalculationFlags flags;
                flags.ayanamsa = mode;
                ChartOptions options;
                options.includeOuterPlanets = true;
                options.houseMode = system;
                const VedicChart chart = calculator.calculateChart(
                    instantFromCivilUtc(birth.utc), flags, place, std::nullopt, options);

                swe_set_sid_mode(swissEphNumber(mode), 0, 0);
                const int sidereal = SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL;
                char err[256];
                double xx[6];
                for (const ChartPlanet& planet : chart.planets) {
                    ASSERT_GE(
                        swe_calc_ut(jd, swissEphBodyNumber(planet.planet()), sidereal, xx, err), 0)
                        << err;
                    EXPECT_LT(arcSecondsBetween(planet.longitude(), xx[0]), 0.01)
                        << displayName(planet.planet());
                    // The daily motion in the sidereal frame, within 0.02" a day
                    // (the library takes the ayanamsa's motion at each body's
                    // light-time instant, hours earlier for Pluto); the tropical
                    // speed is 0.12" a day off.
                    EXPECT_NEAR(planet.position.longitudeSpeed, xx[3], 5e-6)
                        << displayName(planet.planet());
                    // Retrograde by the tropical motion, as before.
                    double tropical[6];
                    ASSERT_GE(swe_calc_ut(jd, swissEphBodyNumber(planet.planet()),
                                  SEFLG_SWIEPH | SEFLG_SPEED, tropical, err),
                        0);
                    EXPECT_EQ(planet.position.isRetrograde, tropical[3] < 0);
                    EXPECT_EQ(planet.house, houseOfLongitude(xx[0], system, chart.houses));
                }
                ASSERT_GE(swe_calc_ut(jd, SE_MEAN_NODE, sidereal, xx, err), 0) << err;
                EXPECT_LT(arcSecondsBetween(chart.rahu.longitude(), xx[0]), 0.01);
                EXPECT_NEAR(chart.rahu.position.longitudeSpeed, xx[3], 5e-6);
                EXPECT_TRUE(chart.rahu.position.isRetrograde);
                EXPECT_LT(arcSecondsBetween(chart.nodes.ketuLongitude(), xx[0] + 180.0), 0.01);

                double cusps[13], ascmc[10];
                ASSERT_GE(swe_houses_ex(jd, SEFLG_SIDEREAL, birth.latitude, birth.longitude, letter,
                              cusps, ascmc),
                    0);
                EXPECT_LT(arcSecondsBetween(chart.houses.ascendant, ascmc[0]), 0.01);
                for (int i = 0; i < 12; ++i) {
                    if (letter == 'W')
                        EXPECT_EQ(
                            chart.houses.cusps[i], std::floor(cusps[i + 1] / 30.0 + 1e-9) * 30.0)
                            << i;
                    else
                        EXPECT_LT(arcSecondsBetween(chart.houses.cusps[i], cusps[i + 1]), 0.01)
                            << i;
                }
            }
        }
    }
}

TEST(VedicChartIntegration, TrueNodeMatchesTheLibrary)
{
    const VedicChartCalculator calculator(realEphemeris());
    const ReferenceBirth& birth = Births[2];
    ChartOptions options;
    options.nodeType = NodeType::trueNode;
    const VedicChart chart = calculator.calculateChart(instantFromCivilUtc(birth.utc), {},
        GeographicLocation(birth.latitude, birth.longitude), 600, options);
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    ASSERT_GE(swe_calc_ut(julianDayOfCivil(birth.utc), SE_TRUE_NODE, SEFLG_SWIEPH | SEFLG_SIDEREAL,
                  xx, err),
        0);
    EXPECT_LT(arcSecondsBetween(chart.rahu.longitude(), xx[0]), 0.01);
    EXPECT_EQ(chart.rahu.planet(), Planet::trueNode);
}

// The chart of India's independence, 15 August 1947, 00:00 IST at New Delhi,
// as published by B. V. Raman ("Notable Horoscopes") and many almanacs since:
// Taurus lagna of about 7°46', five planets (Sun, Moon, Mercury, Venus,
// Saturn) in Cancer, Mars in Gemini, Jupiter in Libra, Rahu in Taurus, Ketu in
// Scorpio, the Moon in Pushya.
TEST(VedicChartIntegration, IndiaIndependenceChartAsPublished)
{
    const VedicChartCalculator calculator(realEphemeris());
    const VedicChart chart
        = calculator.calculateChart(instantFromCivilAtOffset({ 1947, 8, 15, 0, 0, 0, 0 }, 330), {},
            GeographicLocation(28.6139, 77.2090), 330);
    EXPECT_EQ(chart.utcOffsetMinutes, 330);
    EXPECT_EQ(chart.ascendantSign(), "Taurus");
    EXPECT_NEAR(degreeInSign(chart.houses.ascendant), 7.0 + 46.0 / 60.0, 0.25);
    for (Planet p : { Planet::sun, Planet::moon, Planet::mercury, Planet::venus, Planet::saturn }) {
        EXPECT_EQ(chart.planetEntry(p)->position.signName(), "Cancer") << displayName(p);
        EXPECT_EQ(chart.planetEntry(p)->house, 3) << displayName(p);
    }
    EXPECT_EQ(chart.planetEntry(Planet::mars)->position.signName(), "Gemini");
    EXPECT_EQ(chart.planetEntry(Planet::jupiter)->position.signName(), "Libra");
    EXPECT_EQ(chart.rahu.position.signName(), "Taurus");
    EXPECT_EQ(chart.nodes.ketuSign(), "Scorpio");
    EXPECT_EQ(chart.planetEntry(Planet::moon)->position.nakshatraName(), "Pushya");
    // Mercury and Venus stand close to the Sun: Mercury 14° inside its orb.
    EXPECT_EQ(chart.planetEntry(Planet::saturn)->dignity, PlanetaryDignity::enemySign);
    EXPECT_EQ(chart.planetEntry(Planet::moon)->dignity, PlanetaryDignity::ownSign);
}

// Barack Obama, 4 August 1961, 19:24 HST (UTC-10) at Honolulu, rated AA by
// the Astro-Databank; its published tropical positions are Sun 12°33' Leo,
// Moon 3°21' Gemini and ascendant 18°03' Aquarius. Less the library's true
// Lahiri ayanamsa they give the sidereal chart: Capricorn lagna, Moon in
// Taurus, Sun in Cancer.
TEST(VedicChartIntegration, HonoluluChartAsPublished)
{
    const Instant birth = instantFromCivilAtOffset({ 1961, 8, 4, 19, 24, 0, 0 }, -600);
    const VedicChart chart
        = VedicChartCalculator(realEphemeris())
              .calculateChart(birth, {}, GeographicLocation(21.3069, -157.8583), -600);
    const double ayanamsa = realEphemeris().getTrueAyanamsa(birth, SiderealMode::lahiri);
    const double arcMinute = 1.0 / 60.0;
    EXPECT_NEAR(chart.planetEntry(Planet::sun)->longitude() + ayanamsa, 120.0 + 12.0 + 33.0 / 60.0,
        arcMinute);
    EXPECT_NEAR(chart.planetEntry(Planet::moon)->longitude() + ayanamsa, 60.0 + 3.0 + 21.0 / 60.0,
        arcMinute);
    EXPECT_NEAR(chart.houses.ascendant + ayanamsa, 300.0 + 18.0 + 3.0 / 60.0, 3 * arcMinute);
    EXPECT_EQ(chart.ascendantSign(), "Capricorn");
    EXPECT_EQ(chart.planetEntry(Planet::moon)->position.signName(), "Taurus");
    // Taurus 10°: past the Moon's exaltation, inside its moolatrikona.
    EXPECT_EQ(chart.planetEntry(Planet::moon)->dignity, PlanetaryDignity::moolaTrikona);
    EXPECT_EQ(chart.planetEntry(Planet::sun)->position.signName(), "Cancer");
    EXPECT_EQ(chart.planetEntry(Planet::sun)->house, 7);
}

// Sidereal Placidus cusps in the chart's own mode are the library's.
TEST(BhavaChalitIntegration, CuspsMatchTheLibrarysSiderealPlacidus)
{
    const BhavaChalitCalculator chalit(realEphemeris());
    for (const ReferenceBirth& birth : Births) {
        if (!birth.placidus) continue;
        for (SiderealMode mode : { SiderealMode::lahiri, SiderealMode::raman }) {
            SCOPED_TRACE(std::string(birth.place) + " " + std::string(label(mode)));
            const auto cusps = chalit.chalitCusps(instantFromCivilUtc(birth.utc),
                GeographicLocation(birth.latitude, birth.longitude), mode);
            swe_set_sid_mode(swissEphNumber(mode), 0, 0);
            double reference[13], ascmc[10];
            swe_houses_ex(julianDayOfCivil(birth.utc), SEFLG_SIDEREAL, birth.latitude,
                birth.longitude, 'P', reference, ascmc);
            for (int i = 0; i < 12; ++i)
                EXPECT_LT(arcSecondsBetween(cusps[i], reference[i + 1]), 0.01) << i;
        }
    }
}

// Inside the polar circle the library has no Placidus cusps; the chart then
// fails with a calculation error instead of showing substitute cusps.
TEST(VedicChartIntegration, PlacidusInsideThePolarCircleFailsClearly)
{
    ChartOptions options;
    options.houseMode = VedicHouseMode::chalit;
    const GeographicLocation tromso(69.6492, 18.9553);
    const Instant instant = instantFromCivilUtc({ 1975, 1, 10, 11, 0, 0, 0 });
    EXPECT_THROW((void)VedicChartCalculator(realEphemeris())
                     .calculateChart(instant, {}, tromso, 60, options),
        CalculationException);
    EXPECT_THROW((void)BhavaChalitCalculator(realEphemeris())
                     .chalitCusps(instant, tromso, SiderealMode::lahiri),
        JyotishException);
}
