/*
 * Checks how planets are ranked by their degree within the sign, how the ranking is turned into
 * karaka roles, and which signs and houses are derived from the result. The ranking test and the
 * main role test share the chart built by karakaChart, so changing one of its longitudes can alter
 * the expectations of both. The remaining tests build small charts of their own for ties, too few
 * planets, no planets and non-finite input.
 */
#include "engine/jaimini/jaimini.h"

#include "engine/jaimini/karaka_role.h"
#include "tests/support/chart_fixture.h"

#include <limits>
#include <map>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

using namespace velari::engine;
using velari::test::chartWith;

namespace {

// Aries ascendant at 10°. Degrees in sign: Mars 27.9, Sun 15.5, Venus 12.4,
// Jupiter 10.75, Mercury 10.1, Moon 5.25, Saturn 0.2.
VedicChart karakaChart()
{
    // Uranus at 29.99° and the node at 29.5° lie further into their signs than Mars at 27.9°. If
    // either were ranked, it would take first place, so the tests notice when one slips in.
    return chartWith(10.0,
        { { Planet::sun, 135.5 }, { Planet::moon, 95.25 }, { Planet::mercury, 160.1 },
            { Planet::venus, 42.4 }, { Planet::mars, 87.9 }, { Planet::jupiter, 250.75 },
            { Planet::saturn, 300.2 }, { Planet::uranus, 29.99 } },
        29.5);
}

TEST(KarakaOrder, RanksByDegreeInSignAndIgnoresNodesAndOuterPlanets)
{
    const std::vector<KarakaDegree> order = karakaOrder(karakaChart());
    std::vector<Planet> planets;
    for (const auto& k : order)
        planets.push_back(k.planet);
    EXPECT_EQ(planets,
        (std::vector<Planet> { Planet::mars, Planet::sun, Planet::venus, Planet::jupiter,
            Planet::mercury, Planet::moon, Planet::saturn }));
    // Mars at 87.9° is 27.9° into Gemini, which starts at 60°. The tolerance allows for rounding
    // in that subtraction.
    EXPECT_NEAR(order.front().degreeInSign, 27.9, 1e-9);
}

TEST(KarakaOrder, EqualDegreesKeepTheClassicalOrder)
{
    // All at 10° of different signs, listed in the chart's own order.
    const VedicChart chart = chartWith(0.0,
        { { Planet::sun, 10.0 }, { Planet::moon, 40.0 }, { Planet::mercury, 70.0 },
            { Planet::venus, 100.0 }, { Planet::mars, 130.0 }, { Planet::jupiter, 160.0 },
            { Planet::saturn, 190.0 } });
    std::vector<Planet> planets;
    for (const auto& k : karakaOrder(chart))
        planets.push_back(k.planet);
    // The chart lists Mercury and Venus before Mars, yet Mars is expected third and Venus sixth.
    // Merely keeping the chart's order on a tie would therefore fail.
    EXPECT_EQ(planets,
        (std::vector<Planet> { Planet::sun, Planet::moon, Planet::mars, Planet::mercury,
            Planet::jupiter, Planet::venus, Planet::saturn }));
}

TEST(CalculateJaimini, AssignsTheRolesAndFindsTheKarakamsha)
{
    const JaiminiResult result = calculateJaimini(karakaChart());
    // The roles follow the ranking from the first test, highest degree first. Comparing the whole
    // map also rules out extra roles.
    const std::map<KarakaRole, Planet> expected = {
        { KarakaRole::atmakaraka, Planet::mars },
        { KarakaRole::amatyakaraka, Planet::sun },
        { KarakaRole::bhratrukaraka, Planet::venus },
        { KarakaRole::matrukaraka, Planet::jupiter },
        { KarakaRole::putrakaraka, Planet::mercury },
        { KarakaRole::gnatikaraka, Planet::moon },
        { KarakaRole::darakaraka, Planet::saturn },
    };
    EXPECT_EQ(result.karakas, expected);

    // Ascendant 10° Aries: 4th navamsha, Cancer. Mars at 27.9° Gemini: the 9th
    // navamsha of a dual sign counted from Libra, Gemini, the 12th from Cancer.
    EXPECT_EQ(result.d9LagnaSign, "Cancer");
    // A navamsha spans 3°20'. Mars at 27.9° has passed eight of them (26°40') and stands in the
    // ninth, while the ascendant at 10° lies exactly where the fourth begins.
    EXPECT_EQ(result.karakamshaSign, "Gemini");
    EXPECT_EQ(result.karakamshaHouse, 12);

    // Jupiter, lord of Pisces, in Sagittarius: the count ends in Virgo, the
    // 7th from Pisces, and moves to Gemini.
    EXPECT_EQ(result.upapadaSign, "Gemini");
    // This house is counted from the Aries ascendant, so Gemini is the 3rd. The karakamsha house
    // above is counted from the D9 lagna, Cancer, which makes the same sign the 12th.
    EXPECT_EQ(result.upapadaHouse, 3);

    ASSERT_EQ(result.roleTexts.size(), 7U);
    EXPECT_EQ(result.roleTexts.at(KarakaRole::atmakaraka),
        "Atmakaraka (AK): Mars — Soul significator — highest degree among chara karakas. Shows "
        "core life lessons and atma's desire.");
    EXPECT_EQ(result.roleTexts.at(KarakaRole::darakaraka),
        "Darakaraka (DK): Saturn — Spouse significator — marriage partner and significant "
        "relationships.");
}

TEST(CalculateJaimini, FewerPlanetsFillOnlyTheFirstRoles)
{
    const JaiminiResult result
        = calculateJaimini(chartWith(0.0, { { Planet::moon, 54.0 }, { Planet::saturn, 201.0 } }));
    // The Moon is 24° into Taurus and Saturn 21° into Libra, so the Moon ranks first. The five
    // roles left over have no entry at all, in the roles or in the texts.
    EXPECT_EQ(result.karakas,
        (std::map<KarakaRole, Planet> { { KarakaRole::atmakaraka, Planet::moon },
            { KarakaRole::amatyakaraka, Planet::saturn } }));
    EXPECT_EQ(result.roleTexts.size(), 2U);
}

TEST(CalculateJaimini, WithoutPlanetsThereIsNoKarakamsha)
{
    const JaiminiResult result = calculateJaimini(chartWith(0.0, {}));
    EXPECT_TRUE(result.karakas.empty());
    EXPECT_TRUE(result.roleTexts.empty());
    // Without an atmakaraka the sign is a dash and the house is 0, outside the range 1 to 12. The
    // D9 lagna needs only the ascendant, so it is still found.
    EXPECT_EQ(result.karakamshaSign, "—");
    EXPECT_EQ(result.karakamshaHouse, 0);
    EXPECT_EQ(result.d9LagnaSign, "Aries");
}

TEST(CalculateJaimini, RejectsNonFiniteLongitudes)
{
    const VedicChart chart
        = chartWith(0.0, { { Planet::sun, std::numeric_limits<double>::infinity() } });
    EXPECT_THROW((void)calculateJaimini(chart), std::invalid_argument);
}

TEST(KarakaRoles, LabelsInRoleOrder)
{
    // Indexed by the position of the role in the enum, so the order has to match and a new role
    // needs a label here.
    const char* labels[] = { "Atmakaraka (AK)", "Amatyakaraka (AmK)", "Bhratrukaraka (BK)",
        "Matrukaraka (MK)", "Putrakaraka (PK)", "Gnatikaraka (GK)", "Darakaraka (DK)" };
    for (KarakaRole role : enumValues<KarakaRole>())
        EXPECT_EQ(label(role), labels[enumIndex(role)]);
    EXPECT_EQ(meaning(KarakaRole::matrukaraka),
        "Mother significator — nurturing, home, and emotional support.");
}

} // namespace
