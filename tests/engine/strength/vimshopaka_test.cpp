#include "engine/strength/vimshopaka.h"

#include "engine/ephemeris/jyotish_exception.h"
#include "tests/engine/strength/chart_fixture.h"

#include <limits>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::engine::testing::ChartBuilder;

TEST(Vimshopaka, SunAtElevenAriesScoresByTheLordsOfItsVargaSigns)
{
    // Worked by hand from the Parashari varga rules. The Sun at 11° Aries:
    // D1 Aries (Mars, friend 15), D2 Leo (own 20), D3 Leo (20), D9 Cancer
    // (Moon, friend 15), D12 Leo (20), D30 Sagittarius (Jupiter, friend 15),
    // D7 Gemini (Mercury, neutral 10): 115 / 7. The sixteen-varga set adds
    // D4 Taurus (Venus, enemy 5), D10 Cancer 15, D16 Virgo 10, D20 Scorpio 15,
    // D24 Aries 15, D27 Aries 15, D40 Gemini 10, D45 Leo 20, D60 Aquarius
    // (Saturn, enemy 5): 225 / 16.
    const VimshopakaCalculator calculator;
    EXPECT_DOUBLE_EQ(calculator.vargaSetScore(Planet::sun, SaptavargaSet, 11.0), 115.0 / 7.0);
    EXPECT_DOUBLE_EQ(calculator.vargaSetScore(Planet::sun, ShodashavargaSet, 11.0), 225.0 / 16.0);

    const auto scores
        = calculator.vimshopakaScores(ChartBuilder().planet(Planet::sun, 11.0).build());
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_DOUBLE_EQ(scores.at(Planet::sun).saptavarga, 115.0 / 7.0);
    EXPECT_DOUBLE_EQ(scores.at(Planet::sun).shodashavarga, 225.0 / 16.0);
}

TEST(Vimshopaka, OneVargaGivesThePointsOfItsLord)
{
    const VimshopakaCalculator calculator;
    const VargaType rashi[] = { VargaType::d1 };
    const struct {
        Planet planet;
        double longitude;
        double points;
    } cases[] = {
        { Planet::mars, 215.0, 20.0 }, // Scorpio, its own
        { Planet::venus, 100.0, 5.0 }, // Cancer: the Moon is Venus's enemy
        { Planet::venus, 250.0, 10.0 }, // Sagittarius: Jupiter is neutral to Venus
        { Planet::moon, 75.0, 15.0 }, // Gemini: Mercury is the Moon's friend
        { Planet::saturn, 130.0, 5.0 }, // Leo: the Sun is Saturn's enemy
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.longitude);
        EXPECT_DOUBLE_EQ(calculator.vargaSetScore(c.planet, rashi, c.longitude), c.points);
    }
    EXPECT_EQ(calculator.vargaSetScore(Planet::sun, std::span<const VargaType> {}, 11.0), 0.0);
}

TEST(Vimshopaka, ScoresListTheGrahasInWeekdayOrderAndSkipOthers)
{
    auto chart = velari::engine::testing::allInSign(3)
                     .planet(Planet::uranus, 10.0)
                     .without(Planet::venus)
                     .build();
    const auto scores = VimshopakaCalculator().vimshopakaScores(chart);
    std::vector<Planet> order;
    for (const auto& [planet, score] : scores) {
        order.push_back(planet);
        EXPECT_GE(score.saptavarga, 0.0);
        EXPECT_LE(score.shodashavarga, 20.0);
    }
    EXPECT_EQ(order,
        (std::vector<Planet> { Planet::sun, Planet::moon, Planet::mars, Planet::mercury,
            Planet::jupiter, Planet::saturn }));
}

TEST(Vimshopaka, RejectsANonFiniteLongitude)
{
    EXPECT_THROW((void)VimshopakaCalculator().vargaSetScore(
                     Planet::sun, SaptavargaSet, std::numeric_limits<double>::quiet_NaN()),
        CalculationException);
}
