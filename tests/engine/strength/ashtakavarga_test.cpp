#include "engine/strength/ashtakavarga.h"

#include "tests/engine/strength/chart_fixture.h"

#include <numeric>
#include <random>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;

namespace {

int sum(const BinduCounts& counts)
{
    return std::accumulate(counts.begin(), counts.end(), 0);
}

} // namespace

TEST(Ashtakavarga, TotalsHoldForManyRandomCharts)
{
    // The classical totals: every BAV holds the same number of bindus in every
    // chart, and the Sarvashtakavarga always adds up to 337.
    const std::pair<Planet, int> totals[] = { { Planet::sun, 48 }, { Planet::moon, 49 },
        { Planet::mars, 39 }, { Planet::mercury, 54 }, { Planet::jupiter, 56 },
        { Planet::venus, 52 }, { Planet::saturn, 39 } };
    std::mt19937 random(20261215);
    std::uniform_real_distribution<double> longitude(0.0, 360.0);
    const AshtakavargaCalculator calculator;
    for (int i = 0; i < 500; ++i) {
        ChartBuilder builder(longitude(random));
        for (Planet p : WeekdayPlanets)
            builder.planet(p, longitude(random));
        const auto result = calculator.calculateAshtakavarga(builder.build());
        ASSERT_EQ(result.bav.size(), 7u);
        for (auto [planet, total] : totals) {
            SCOPED_TRACE(enumName(planet));
            EXPECT_EQ(sum(result.bav.at(planet)), total);
        }
        EXPECT_EQ(sum(result.sav), 337);
        for (int sign = 0; sign < 12; ++sign) {
            int bySign = 0;
            for (const auto& [planet, bindus] : result.bav)
                bySign += bindus[sign];
            EXPECT_EQ(result.sav[sign], bySign);
        }
    }
}

TEST(Ashtakavarga, BavListsThePlanetsInWeekdayOrder)
{
    const auto result = AshtakavargaCalculator().calculateAshtakavarga(ChartBuilder().build());
    std::vector<Planet> order;
    for (const auto& [planet, bindus] : result.bav)
        order.push_back(planet);
    EXPECT_EQ(order, (std::vector<Planet>(WeekdayPlanets.begin(), WeekdayPlanets.end())));
}

TEST(Ashtakavarga, AllContributorsInAriesGiveTheClassicalCountsPerHouse)
{
    // With every contributor in Aries, sign i holds the number of columns of
    // the row that list house i + 1. Counted by hand from the classical table.
    const auto result = AshtakavargaCalculator().calculateAshtakavarga(
        velari::engine::testing::allInSign(0).build());
    const BinduCounts sun { 3, 3, 3, 4, 2, 5, 4, 3, 5, 6, 7, 3 };
    const BinduCounts jupiter { 5, 7, 3, 5, 5, 4, 5, 3, 5, 6, 7, 1 };
    EXPECT_EQ(result.bav.at(Planet::sun), sun);
    EXPECT_EQ(result.bav.at(Planet::jupiter), jupiter);
    EXPECT_EQ(result.bav.at(Planet::sun)[0], 3); // Sun, Mars and Saturn give house 1
}

TEST(Ashtakavarga, MovingTheLagnaShiftsOnlyItsOwnColumn)
{
    ChartBuilder builder(15.0);
    builder.inSign(Planet::sun, 8)
        .inSign(Planet::moon, 2)
        .inSign(Planet::mars, 5)
        .inSign(Planet::mercury, 9)
        .inSign(Planet::jupiter, 0)
        .inSign(Planet::venus, 10)
        .inSign(Planet::saturn, 4);
    const AshtakavargaCalculator calculator;
    const auto before = calculator.calculateAshtakavarga(builder.build());
    const auto after = calculator.calculateAshtakavarga(builder.ascendant(45.0).build());
    for (std::size_t row = 0; row < WeekdayPlanets.size(); ++row) {
        const auto planet = WeekdayPlanets[row];
        SCOPED_TRACE(enumName(planet));
        const auto lagnaHouses = BinduTable[row][LagnaContributor];
        for (int sign = 0; sign < 12; ++sign) {
            // The Lagna's bindu at a sign from Aries (house sign + 1) moves to
            // Taurus (house sign); the other columns stay.
            const int fromAries = (lagnaHouses >> sign) & 1;
            const int fromTaurus = (lagnaHouses >> posMod(sign - 1, 12)) & 1;
            EXPECT_EQ(
                after.bav.at(planet)[sign] - before.bav.at(planet)[sign], fromTaurus - fromAries);
        }
    }
}

TEST(Ashtakavarga, MissingPlanetGivesNoBindusButKeepsItsOwnBav)
{
    const auto chart = velari::engine::testing::allInSign(0).without(Planet::mars).build();
    const auto result = AshtakavargaCalculator().calculateAshtakavarga(chart);
    // The Sun's BAV loses the Mars column (8 bindus).
    EXPECT_EQ(sum(result.bav.at(Planet::sun)), 48 - 8);
    // Mars's own BAV loses only its own column (7 bindus).
    EXPECT_EQ(sum(result.bav.at(Planet::mars)), 39 - 7);
}
