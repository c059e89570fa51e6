// The KP chart against the real Swiss Ephemeris: the library's own
// Krishnamurti sidereal positions and Placidus cusps.
#include "engine/kp/kp_calculator.h"

#include "engine/chart/vedic_chart_calculator.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_service.h"

#include <cmath>

#include "tests/support/real_ephemeris.h"

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

namespace {

} // namespace

TEST(KpCalculator, CuspsAndPlanetsAreTheLibrarysKrishnamurtiPlacidus)
{
    const VedicChartCalculator charts(realEphemeris());
    const KpCalculator kp(charts);
    // Chennai, 1975-03-21 06:10 IST (00:40 UTC).
    const CivilDateTime utc { 1975, 3, 21, 0, 40, 0, 0 };
    const GeographicLocation chennai(13.0827, 80.2707);
    const KpChart result = kp.calculateKp(instantFromCivilUtc(utc), chennai);

    const double jd
        = swe_julday(utc.year, utc.month, utc.day, utc.hour + utc.minute / 60.0, SE_GREG_CAL);
    swe_set_sid_mode(SE_SIDM_KRISHNAMURTI, 0, 0);
    double cusps[13];
    double ascmc[10];
    ASSERT_GE(swe_houses_ex(
                  jd, SEFLG_SIDEREAL, chennai.latitude(), chennai.longitude(), 'P', cusps, ascmc),
        0);

    ASSERT_EQ(result.cusps.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_LT(arcSecondsBetween(result.chart.houses.cusps[i], cusps[i + 1]), 0.05);
        // Take the reference's rulers only away from a sub edge.
        const auto reference = kpLords(cusps[i + 1]);
        EXPECT_EQ(result.cusps[i].sign, reference.sign);
        EXPECT_EQ(result.cusps[i].starLord, reference.starLord);
        EXPECT_EQ(result.cusps[i].subLord, reference.subLord);
    }

    ASSERT_EQ(result.planets.size(), 7u);
    for (std::size_t i = 0; i < 7; ++i) {
        const Planet planet = KpPlanetOrder[i];
        SCOPED_TRACE(std::string(displayName(planet)));
        EXPECT_EQ(result.planets[i].planet, planet);
        double xx[6];
        char err[256];
        ASSERT_GE(
            swe_calc_ut(jd, swissEphBodyNumber(planet), SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0)
            << err;
        const auto reference = kpLords(xx[0]);
        EXPECT_EQ(result.planets[i].lords.nakshatra, reference.nakshatra);
        EXPECT_EQ(result.planets[i].lords.subLord, reference.subLord);
    }
    // Mid-March 1975: the Sun in sidereal Pisces (Jupiter's sign).
    EXPECT_EQ(result.planets[0].lords.sign, "Pisces");
    EXPECT_EQ(result.planets[0].lords.signLord, "Jupiter");
}

TEST(KpChartOf, KeepsTheKpPlanetOrderAndSkipsMissingPlanets)
{
    VedicChart chart;
    for (int i = 0; i < 12; ++i)
        chart.houses.cusps[static_cast<std::size_t>(i)] = i * 30.0;
    for (Planet p : { Planet::sun, Planet::moon, Planet::mercury, Planet::venus, Planet::saturn }) {
        ChartPlanet entry;
        entry.position.planet = p;
        entry.position.longitude = 10.0 * (static_cast<int>(p) + 1);
        chart.planets.push_back(entry);
    }
    const KpChart kp = kpChartOf(chart);
    ASSERT_EQ(kp.cusps.size(), 12u);
    EXPECT_EQ(kp.cusps[0], kpLords(0.0));
    EXPECT_EQ(kp.cusps[11].sign, "Pisces");
    ASSERT_EQ(kp.planets.size(), 5u);
    EXPECT_EQ(kp.planets[2].planet, Planet::mercury);
    EXPECT_EQ(kp.planets[3].planet, Planet::venus);
    EXPECT_EQ(kp.planets[4].planet, Planet::saturn);
}
