// The chart calculator against a scripted ephemeris, where every number is
// chosen by the test.
#include "engine/chart/vedic_chart_calculator.h"

#include "engine/chart/bhava_chalit_calculator.h"
#include "engine/chart/vedic_chart.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "tests/support/fake_swiss_eph.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::testing::FakeSwissEph;

namespace {

// Lahiri is library mode 1, Raman 3 in the fake's ayanamsa table.
class ChartWithFake : public ::testing::Test {
protected:
    FakeSwissEph* fake = nullptr;
    EphemerisService service { [this] {
        auto f = std::make_unique<FakeSwissEph>();
        fake = f.get();
        return f;
    } };
    VedicChartCalculator calculator { service };
    const Instant birth = instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 });
    const GeographicLocation delhi { 28.6139, 77.209, 216 };

    void SetUp() override
    {
        service.startEphemeris("/ephe");
        fake->ayanamsaByMode = { { 1, 20.0 }, { 3, 18.0 } };
        // Tropical longitudes; the sidereal ones are 20° less under Lahiri.
        setBody(Planet::sun, 70.0); // 50: Taurus
        setBody(Planet::moon, 80.0); // 60: Gemini, 10° from the Sun
        setBody(Planet::mercury, 83.0, -0.5); // 63: 13° from the Sun, retrograde
        setBody(Planet::venus, 110.0); // 90: Cancer
        setBody(Planet::mars, 300.0); // 280: Capricorn
        setBody(Planet::jupiter, 115.0); // 95: Cancer
        setBody(Planet::saturn, 310.0, -0.1); // 290: Capricorn
        setBody(Planet::uranus, 300.0);
        setBody(Planet::neptune, 305.0);
        setBody(Planet::pluto, 250.0);
        setBody(Planet::meanNode, 95.0, -0.05); // 75: Gemini
        setBody(Planet::trueNode, 96.5, -0.05); // 76.5
        fake->houses.ascmc[0] = 155.0; // 135: 15° Leo
        for (int i = 0; i < 12; ++i)
            fake->houses.cusps[i] = std::fmod(155.0 + 30.0 * i, 360.0);
    }

    // The fake's Lahiri ayanamsa at an instant, by its own rule.
    double lahiriAyanamsa(Instant instant) const
    {
        const double jd = 2440587.5 + static_cast<double>(millisSinceEpoch(instant)) / 86'400'000.0;
        return 20.0 + fake->ayanamsaPerDay * (jd - 2451545.0);
    }

    void setBody(Planet planet, double tropical, double speed = 1.0)
    {
        fake->bodies[swissEphBodyNumber(planet)] = { tropical, 0.0, 1.0, speed, 0.0, 0.0 };
    }
};

} // namespace

TEST_F(ChartWithFake, WholeSignCuspsStartAtTheAscendantsSign)
{
    const ChartHouses houses
        = calculator.chartHouses(birth, VedicHouseMode::wholeSign, delhi, SiderealMode::lahiri);
    EXPECT_DOUBLE_EQ(houses.ascendant, 135.0);
    const std::array<double, 12> expected { 120, 150, 180, 210, 240, 270, 300, 330, 0, 30, 60, 90 };
    EXPECT_EQ(houses.cusps, expected);
    EXPECT_EQ(houseOfLongitude(119.9, VedicHouseMode::wholeSign, houses), 12);
    EXPECT_EQ(houseOfLongitude(120.0, VedicHouseMode::wholeSign, houses), 1);
    EXPECT_EQ(houseOfLongitude(359.99, VedicHouseMode::wholeSign, houses), 8);
}

TEST(HouseBetweenCusps, WrapsThroughZeroAndOwnsTheStartingCusp)
{
    // House 12 spans 350° to 20°.
    const std::array<double, 12> cusps { 20, 50, 80, 110, 140, 170, 200, 230, 260, 290, 320, 350 };
    EXPECT_EQ(houseBetweenCusps(5.0, cusps), 12);
    EXPECT_EQ(houseBetweenCusps(355.0, cusps), 12);
    EXPECT_EQ(houseBetweenCusps(350.0, cusps), 12);
    EXPECT_EQ(houseBetweenCusps(20.0, cusps), 1);
    EXPECT_EQ(houseBetweenCusps(19.999, cusps), 12);
    EXPECT_EQ(houseBetweenCusps(200.0, cusps), 7);
    EXPECT_EQ(houseBetweenCusps(std::nan(""), cusps), 1);
    ChartHouses houses;
    houses.cusps = cusps;
    EXPECT_EQ(houseOfLongitude(5.0, VedicHouseMode::chalit, houses), 12);
}

TEST_F(ChartWithFake, ChartPlacesEachPlanetWithDignityAndCombustion)
{
    const VedicChart chart = calculator.calculateChart(birth, {}, delhi, 330);
    ASSERT_EQ(chart.planets.size(), 7u);
    const Planet order[] = { Planet::sun, Planet::moon, Planet::mercury, Planet::venus,
        Planet::mars, Planet::jupiter, Planet::saturn };
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(chart.planets[i].planet(), order[i]);

    const ChartPlanet& sun = *chart.planetEntry(Planet::sun);
    EXPECT_DOUBLE_EQ(sun.longitude(), 50.0);
    EXPECT_EQ(sun.house, 10); // Taurus from a Leo ascendant
    EXPECT_FALSE(sun.isCombust);
    EXPECT_EQ(sun.dignity, PlanetaryDignity::enemySign); // Taurus, lord Venus

    const ChartPlanet& moon = *chart.planetEntry(Planet::moon);
    EXPECT_TRUE(moon.isCombust); // 10° < 12°
    EXPECT_EQ(moon.dignity, PlanetaryDignity::friendSign);
    EXPECT_EQ(moon.house, 11);

    const ChartPlanet& mercury = *chart.planetEntry(Planet::mercury);
    EXPECT_TRUE(mercury.isCombust); // 13° < 14°
    EXPECT_TRUE(mercury.position.isRetrograde);
    EXPECT_EQ(mercury.dignity, PlanetaryDignity::ownSign);

    EXPECT_EQ(chart.planetEntry(Planet::venus)->isCombust, false); // 40° away
    EXPECT_EQ(chart.planetEntry(Planet::mars)->dignity, PlanetaryDignity::exalted);
    EXPECT_EQ(chart.planetEntry(Planet::jupiter)->dignity, PlanetaryDignity::exalted);
    EXPECT_EQ(chart.planetEntry(Planet::jupiter)->house, 12);
    EXPECT_EQ(chart.planetEntry(Planet::saturn)->dignity, PlanetaryDignity::ownSign);

    // Rahu from the mean node: 75° is Gemini, its exaltation; never combust
    // although it is within 10° of nothing here, and never in the planet list.
    EXPECT_DOUBLE_EQ(chart.rahu.longitude(), 75.0);
    EXPECT_EQ(chart.rahu.planet(), Planet::meanNode);
    EXPECT_EQ(chart.rahu.dignity, PlanetaryDignity::exalted);
    EXPECT_EQ(chart.rahu.house, 11);
    EXPECT_FALSE(chart.rahu.isCombust);
    EXPECT_EQ(chart.planetEntry(Planet::meanNode), nullptr);
    EXPECT_EQ(chart.planetEntry(Planet::uranus), nullptr);
    EXPECT_DOUBLE_EQ(chart.nodes.ketuLongitude(), 255.0);
    EXPECT_EQ(chart.nodes.ketuSign(), "Sagittarius");

    EXPECT_EQ(chart.ascendantSign(), "Leo");
    EXPECT_EQ(chart.dateTime, birth);
    EXPECT_EQ(chart.exaltedPlanets().size(), 2u);
    EXPECT_EQ(chart.combustPlanets().size(), 2u);
    EXPECT_EQ(chart.retrogradePlanets().size(), 2u);
    EXPECT_EQ(chart.planetsInHouse(6).size(), 2u); // Mars and Saturn in Capricorn
    EXPECT_TRUE(chart.debilitatedPlanets().empty());
}

TEST_F(ChartWithFake, OuterPlanetsAndTheTrueNodeOnRequest)
{
    ChartOptions options;
    options.includeOuterPlanets = true;
    options.nodeType = NodeType::trueNode;
    const VedicChart chart = calculator.calculateChart(birth, {}, delhi, 330, options);
    ASSERT_EQ(chart.planets.size(), 10u);
    EXPECT_EQ(chart.planets[7].planet(), Planet::uranus);
    EXPECT_EQ(chart.planets[9].planet(), Planet::pluto);
    EXPECT_EQ(chart.planetEntry(Planet::pluto)->dignity, PlanetaryDignity::neutralSign);
    EXPECT_EQ(chart.rahu.planet(), Planet::trueNode);
    EXPECT_DOUBLE_EQ(chart.rahu.longitude(), 76.5);
    EXPECT_DOUBLE_EQ(chart.nodes.ketuLongitude(), 256.5);
    EXPECT_EQ(chart.rahu.dignity, PlanetaryDignity::exalted); // the node table serves both nodes
}

TEST_F(ChartWithFake, CuspsAndPlanetsUseTheTrueAyanamsaOfTheChartsMode)
{
    fake->nutationDeg = 0.004;
    CalculationFlags flags;
    flags.ayanamsa = SiderealMode::raman;
    ChartOptions options;
    options.houseMode = VedicHouseMode::chalit;
    const VedicChart chart = calculator.calculateChart(birth, flags, delhi, 330, options);
    EXPECT_NEAR(chart.houses.ascendant, 155.0 - 18.004, 1e-9);
    EXPECT_NEAR(chart.houses.cusps[0], 155.0 - 18.004, 1e-9);
    EXPECT_NEAR(chart.houses.cusps[11], 125.0 - 18.004, 1e-9);
    EXPECT_NEAR(chart.planetEntry(Planet::sun)->longitude(), 70.0 - 18.004, 1e-9);
    EXPECT_EQ(chart.siderealMode, SiderealMode::raman);
    EXPECT_EQ(fake->lastHouseSystem, "P");
    EXPECT_EQ(chart.planetEntry(Planet::sun)->house, 10); // 51.996 lies in [46.996, 76.996)
}

// One sidereal mode serves the whole chart, each body one sidereal call with
// its speeds, and one ayanamsa and one nutation the houses; setting the mode
// again would empty the library's cache.
TEST_F(ChartWithFake, OneSiderealFrameServesTheWholeChart)
{
    ChartOptions options;
    options.includeOuterPlanets = true;
    (void)calculator.calculateChart(birth, {}, delhi, 330, options);
    const auto count = [&](const std::string& prefix) {
        return std::count_if(fake->calls.begin(), fake->calls.end(),
            [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("set_sid_mode"), 1);
    EXPECT_EQ(count("get_ayanamsa_ut"), 1);
    EXPECT_EQ(count("calc_ut -1 "), 1);
    EXPECT_EQ(count("calc_ut "), 1 + 11); // the nutation, ten planets and the node
    EXPECT_EQ(std::count(fake->calls.begin(), fake->calls.end(), "calc_ut 0 65794"), 1);
    EXPECT_EQ(count("houses"), 1);
    EXPECT_EQ(count("julday"), 2); // the bodies' instant and the houses'
}

// Speeds are the daily motion against the sidereal zodiac: the tropical
// speed less the ayanamsa's own motion. The retrograde flag keeps following
// the tropical motion, so a planet at its station is not turned retrograde.
TEST_F(ChartWithFake, SpeedsAreSiderealAndRetrogradeFlagsTropical)
{
    fake->ayanamsaPerDay = 0.0001;
    setBody(Planet::mars, 300.0, 0.00004); // sidereal motion -0.00006 a day
    const VedicChart chart = calculator.calculateChart(birth, {}, delhi, 330);
    const ChartPlanet& mars = *chart.planetEntry(Planet::mars);
    EXPECT_NEAR(mars.position.longitudeSpeed, 0.00004 - 0.0001, 1e-9);
    EXPECT_FALSE(mars.position.isRetrograde);
    EXPECT_NEAR(chart.planetEntry(Planet::sun)->position.longitudeSpeed, 1.0 - 0.0001, 1e-9);
    EXPECT_NEAR(chart.rahu.position.longitudeSpeed, -0.05 - 0.0001, 1e-9);
    EXPECT_TRUE(chart.planetEntry(Planet::saturn)->position.isRetrograde);
    // The positions and the cusps subtract the same ayanamsa of the instant.
    const double ayanamsa = lahiriAyanamsa(birth);
    EXPECT_NEAR(mars.longitude(), 300.0 - ayanamsa, 1e-9);
    EXPECT_NEAR(chart.houses.ascendant, 155.0 - ayanamsa, 1e-9);
}

TEST_F(ChartWithFake, TheBirthsUtcOffsetIsRecorded)
{
    EXPECT_EQ(calculator.calculateChart(birth, {}, delhi, 330).utcOffsetMinutes, 330);
    EXPECT_EQ(calculator.calculateChart(birth, {}, delhi, -600).utcOffsetMinutes, -600);
    EXPECT_FALSE(calculator.calculateChart(birth, {}, delhi, std::nullopt).utcOffsetMinutes);
    for (int bad : { 24 * 60, -24 * 60, 100000 }) {
        SCOPED_TRACE(bad);
        try {
            (void)calculator.calculateChart(birth, {}, delhi, bad);
            FAIL() << "no failure";
        } catch (const CalculationException& e) {
            EXPECT_NE(e.message().find("UTC offset must be less than 24 hours"), std::string::npos)
                << e.message();
        }
    }
}

TEST_F(ChartWithFake, FailuresAreWrappedWithTheirCause)
{
    fake->bodies.erase(swissEphBodyNumber(Planet::saturn));
    try {
        (void)calculator.calculateChart(birth, {}, delhi, 330);
        FAIL() << "no failure";
    } catch (const CalculationException& e) {
        EXPECT_EQ(e.message().rfind(
                      "Failed to calculate Vedic chart: JyotishException: Error calculating planet "
                      "position: ",
                      0),
            0u)
            << e.message();
        EXPECT_NE(e.message().find("Failed to calculate position for Saturn: body not available"),
            std::string::npos);
        EXPECT_TRUE(e.cause());
    }
    fake->housesFail = true;
    EXPECT_THROW((void)calculator.calculateChart(birth, {}, delhi, 330), CalculationException);
}

TEST_F(ChartWithFake, ChalitHousesUseThePlacidusCuspsInTheChartsOwnMode)
{
    CalculationFlags flags;
    flags.ayanamsa = SiderealMode::raman;
    const VedicChart chart = calculator.calculateChart(birth, flags, delhi, 330); // whole sign
    // Unequal tropical Placidus cusps, 20° less under Lahiri and 18° less
    // under Raman: house 1 begins at 137 (Raman).
    fake->houses.cusps = { 155, 180, 210, 245, 280, 310, 335, 0, 30, 65, 100, 130 };
    const BhavaChalitCalculator chalit(service);
    const auto cusps = chalit.chalitCusps(birth, delhi, SiderealMode::raman);
    EXPECT_DOUBLE_EQ(cusps[0], 137.0);
    EXPECT_DOUBLE_EQ(cusps[7], 342.0);
    EXPECT_EQ(fake->lastHouseSystem, "P");

    const auto houses = chalit.chalitHouses(chart, delhi);
    ASSERT_EQ(houses.size(), 9u);
    // Raman longitudes: the Sun at 52 lies in [47, 82), house 10; Saturn at
    // 292 sits exactly on the cusp of house 6 and belongs to it.
    const std::vector<ChalitHouse> expected { { "Sun", 10 }, { "Moon", 10 }, { "Mercury", 10 },
        { "Venus", 11 }, { "Mars", 5 }, { "Jupiter", 11 }, { "Saturn", 6 }, { "Rahu", 10 },
        { "Ketu", 4 } };
    EXPECT_EQ(houses, expected);
    EXPECT_EQ(fake->sidMode, 3); // Raman, not Lahiri
}

TEST_F(ChartWithFake, ChalitHousesOfAChartWithOuterPlanets)
{
    ChartOptions options;
    options.includeOuterPlanets = true;
    const VedicChart chart = calculator.calculateChart(birth, {}, delhi, 330, options);
    const auto houses = BhavaChalitCalculator(service).chalitHouses(chart, delhi);
    ASSERT_EQ(houses.size(), 12u);
    EXPECT_EQ(houses[9].body, "Pluto");
    EXPECT_EQ(houses[10].body, "Rahu");
    EXPECT_EQ(houses[11].body, "Ketu");
}

TEST(LunarNodes, KetuStandsOppositeRahu)
{
    LunarNodes nodes;
    nodes.rahu.longitude = 75.0;
    EXPECT_DOUBLE_EQ(nodes.ketuLongitude(), 255.0);
    EXPECT_EQ(nodes.ketuSign(), "Sagittarius");
    EXPECT_EQ(nodes.ketuNakshatraIndex(), 19); // Purva Ashadha spans 253°20' to 266°40'
    EXPECT_EQ(nodes.ketuPada(), 1);
    EXPECT_DOUBLE_EQ(nodes.ketuDegreeInSign(), 15.0);
    nodes.rahu.longitude = 200.0; // Ketu wraps through 0° Aries
    EXPECT_DOUBLE_EQ(nodes.ketuLongitude(), 20.0);
    EXPECT_EQ(nodes.ketuSign(), "Aries");
    EXPECT_EQ(nodes.ketuNakshatraIndex(), 1); // Bharani from 13°20'
    EXPECT_EQ(nodes.ketuPada(), 3); // its third quarter begins at 20°
}
