// Strength calculations on charts built from the Swiss Ephemeris library's own
// sidereal positions.
#include "engine/chart/dignity.h"
#include "engine/chart/vedic_chart.h"
#include "engine/strength/ashtakavarga.h"
#include "engine/strength/shadbala.h"
#include "tests/support/test_paths.h"

#include <cmath>
#include <numeric>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;

namespace {

struct LibraryChart {
    VedicChart chart;
    double sunAltitudeDeg = 0;
};

// Lahiri positions and whole-sign houses at New Delhi, straight from the library.
LibraryChart libraryChart(double jdUt)
{
    swe_set_ephe_path(const_cast<char*>(velari::test::testAssetsPath("ephe").c_str()));
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double geo[3] = { 77.209, 28.6139, 216.0 };
    double cusps[13];
    double ascmc[10];
    swe_houses_ex(jdUt, SEFLG_SIDEREAL, geo[1], geo[0], 'W', cusps, ascmc);
    LibraryChart result;
    result.chart.houses.ascendant = ascmc[0];
    const int lagnaSign = signIndexOfLongitude(ascmc[0]);
    for (Planet planet : WeekdayPlanets) {
        double xx[6];
        char err[256];
        swe_calc_ut(
            jdUt, swissEphBodyNumber(planet), SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL, xx, err);
        ChartPlanet entry;
        entry.position.planet = planet;
        entry.position.longitude = xx[0];
        entry.position.longitudeSpeed = xx[3];
        entry.position.isRetrograde = xx[3] < 0;
        entry.house = (signIndexOfLongitude(xx[0]) - lagnaSign + 12) % 12 + 1;
        entry.dignity = planetaryDignity(planet, xx[0]);
        result.chart.planets.push_back(entry);
    }
    double sun[6];
    char err[256];
    swe_calc_ut(jdUt, SE_SUN, SEFLG_SWIEPH, sun, err);
    double horizontal[3];
    swe_azalt(jdUt, SE_ECL2HOR, geo, 0, 0, sun, horizontal);
    result.sunAltitudeDeg = horizontal[1]; // true altitude, without refraction
    return result;
}

} // namespace

TEST(StrengthIntegration, DayBirthMeansTheSunIsAboveTheHorizon)
{
    // Every 7 h 13 min through 2024: the Sun's kala is 60 by day and 15 by
    // night, whatever the UTC hour; the library's altitude is the reference.
    const double start = swe_julday(2024, 1, 1, 0.0, SE_GREG_CAL);
    int days = 0;
    int nights = 0;
    for (double jd = start; jd < start + 366; jd += 7.0 / 24 + 13.0 / 1440) {
        const auto library = libraryChart(jd);
        if (std::abs(library.sunAltitudeDeg) < 0.5) continue; // too close to the horizon to judge
        SCOPED_TRACE(jd);
        const auto sun = ShadbalaCalculator().calculateShadbala(library.chart).at(Planet::sun);
        EXPECT_EQ(sun.kala, library.sunAltitudeDeg > 0 ? 60.0 : 15.0);
        (library.sunAltitudeDeg > 0 ? days : nights)++;
    }
    EXPECT_GT(days, 400);
    EXPECT_GT(nights, 400);
}

TEST(StrengthIntegration, AshtakavargaTotalsHoldForRealCharts)
{
    const double start = swe_julday(1950, 3, 21, 6.5, SE_GREG_CAL);
    for (int i = 0; i < 60; ++i) {
        const auto chart = libraryChart(start + i * 401.37).chart;
        const auto result = AshtakavargaCalculator().calculateAshtakavarga(chart);
        EXPECT_EQ(std::accumulate(result.sav.begin(), result.sav.end(), 0), 337);
    }
}
