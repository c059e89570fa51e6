#include "engine/jaimini/arudha.h"

#include "tests/support/chart_fixture.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartWith;

namespace {

TEST(ArudhaPadas, CountFromTheLordAsFarAsTheLordIsFromTheHouse)
{
    // Aries ascendant; Mars in Gemini, Venus in Taurus, Mercury in Virgo,
    // Moon in Cancer, Sun in Leo, Jupiter in Sagittarius, Saturn in Aquarius.
    const VedicChart chart = chartWith(10.0,
        { { Planet::sun, 130.0 }, { Planet::moon, 95.0 }, { Planet::mercury, 160.0 },
            { Planet::venus, 40.0 }, { Planet::mars, 70.0 }, { Planet::jupiter, 250.0 },
            { Planet::saturn, 300.0 } });
    // Worked by hand: house sign, its lord's sign, the count, and the two
    // exceptions (the house itself and its 7th move to the 10th from there).
    const std::vector<ArudhaPada> expected = {
        { "A1 (Arudha Lagna)", "Leo", 5 }, // Mars in the 3rd: two signs on
        { "A2 (Dhana Pada)", "Aquarius", 11 }, // Venus in its own house: 10th from Taurus
        { "A3 (Vikrama Pada)", "Virgo", 6 }, // 7th from Gemini: 4th from Gemini
        { "A4 (Sukha Pada)", "Aries", 1 }, // Moon in its own house
        { "A5 (Putra Pada)", "Taurus", 2 }, // Sun in its own house
        { "A6 (Roga Pada)", "Gemini", 3 }, // Mercury in its own house
        { "A7 (Darapada)", "Sagittarius", 9 }, // Venus in the 8th from Libra
        { "A8 (Mrityu Pada)", "Capricorn", 10 }, // Mars in the 8th from Scorpio
        { "A9 (Bhagya Pada)", "Virgo", 6 }, // Jupiter in its own house
        { "A10 (Karma Pada)", "Pisces", 12 }, // Saturn in the 2nd: one sign on
        { "A11 (Labha Pada)", "Scorpio", 8 }, // Saturn in its own house
        { "A12 (Vyaya Pada)", "Gemini", 3 }, // 7th from Pisces: 4th from Pisces
    };
    EXPECT_EQ(arudhaPadas(chart), expected);
}

TEST(ArudhaPadas, ArudhaLagnaForMarsInGeminiAndInCancer)
{
    const auto a1 = [](double marsDeg) {
        return arudhaPadas(chartWith(5.0, { { Planet::mars, marsDeg } })).front();
    };
    const ArudhaPada gemini = a1(75.0);
    EXPECT_EQ(gemini.signName, "Leo");
    EXPECT_EQ(gemini.house, 5);

    // The count would end in Libra, the 7th from Aries: it moves to Cancer.
    const ArudhaPada cancer = a1(100.0);
    EXPECT_EQ(cancer.signName, "Cancer");
    EXPECT_EQ(cancer.house, 4);

    // Mars in Aries itself: the pada moves to the 10th, Capricorn.
    const ArudhaPada aries = a1(20.0);
    EXPECT_EQ(aries.signName, "Capricorn");
    EXPECT_EQ(aries.house, 10);
}

TEST(ArudhaPadas, AnAbsentLordCountsAsStandingInItsHouse)
{
    // Without planets every pada is the 10th sign from its house.
    const std::vector<ArudhaPada> padas = arudhaPadas(chartWith(200.0, {}));
    ASSERT_EQ(padas.size(), 12U);
    EXPECT_EQ(padas[0].signName, "Cancer"); // 10th from Libra
    EXPECT_EQ(padas[0].house, 10);
    EXPECT_EQ(padas[11].signName, "Gemini"); // 10th from Virgo
    EXPECT_EQ(padas[11].house, 9);
}

TEST(ArudhaPadas, RejectNonFiniteLongitudes)
{
    const VedicChart chart
        = chartWith(10.0, { { Planet::mars, std::numeric_limits<double>::quiet_NaN() } });
    EXPECT_THROW((void)arudhaPadas(chart), std::invalid_argument);
}

} // namespace
