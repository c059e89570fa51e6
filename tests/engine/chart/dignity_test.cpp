/*
 * Checks the rules that classify a planet by its place in the zodiac: its dignity, the lord of
 * each sign, the natural friendships, the signs a body owns and its closeness to the Sun. The
 * dignity test walks a constant table of placements, and the other tests compare direct calls with
 * literal values. The tests share no mutable state, so they can run in any order. Their
 * expectations interlock, because a planet with no stronger claim on a sign is judged by its
 * relationship to that sign's lord.
 */
#include "engine/chart/dignity.h"

#include <gtest/gtest.h>

using namespace velari::engine;

namespace {

// Rows are filled by position, so the order of the fields must match the braces in the table
// below.
struct DignityCase {
    Planet planet;
    // Each sign takes 30°, counted from Aries at 0°. 215 is therefore 7 whole signs and 5°, which
    // is Scorpio 5°. Values outside one turn are allowed: -80 is the same point as 280, Capricorn
    // 10°.
    double longitudeDeg;
    // Only one dignity is expected even where several could apply. Virgo is Mercury's own sign as
    // well as its exaltation, and the degree decides: exalted at 164.99, moolatrikona at 165, own
    // sign at 170.
    PlanetaryDignity expected;
};

// Classical placements: exaltation, debilitation, moolatrikona and own signs
// per Brihat Parashara Hora Shastra, and friendships through the sign lord.
constexpr DignityCase DignityCases[] = {
    { Planet::mars, 0.5, PlanetaryDignity::moolaTrikona }, // Aries
    { Planet::mars, 215.0, PlanetaryDignity::ownSign }, // Scorpio
    { Planet::mars, 280.0, PlanetaryDignity::exalted }, // Capricorn
    { Planet::mars, 100.0, PlanetaryDignity::debilitated }, // Cancer
    { Planet::venus, 95.0, PlanetaryDignity::enemySign }, // Cancer, lord Moon
    { Planet::venus, 250.0, PlanetaryDignity::neutralSign }, // Sagittarius, lord Jupiter
    { Planet::venus, 45.0, PlanetaryDignity::ownSign }, // Taurus
    { Planet::venus, 185.0, PlanetaryDignity::moolaTrikona }, // Libra
    { Planet::venus, 355.0, PlanetaryDignity::exalted }, // Pisces
    { Planet::moon, 220.0, PlanetaryDignity::debilitated }, // Scorpio
    { Planet::moon, 70.0, PlanetaryDignity::friendSign }, // Gemini, lord Mercury
    { Planet::moon, 40.0, PlanetaryDignity::moolaTrikona }, // Taurus 10°: past the exaltation
    { Planet::moon, 100.0, PlanetaryDignity::ownSign }, // Cancer
    { Planet::sun, 130.0, PlanetaryDignity::moolaTrikona }, // Leo
    { Planet::sun, 10.0, PlanetaryDignity::exalted },
    { Planet::sun, 190.0, PlanetaryDignity::debilitated },
    { Planet::sun, 300.0, PlanetaryDignity::enemySign }, // Aquarius, lord Saturn
    { Planet::mercury, 160.0, PlanetaryDignity::exalted }, // Virgo: exaltation and moolatrikona
    { Planet::mercury, 65.0, PlanetaryDignity::ownSign },
    { Planet::mercury, 100.0, PlanetaryDignity::enemySign }, // Cancer, lord Moon
    { Planet::mercury, 350.0, PlanetaryDignity::debilitated },
    { Planet::jupiter, 95.0, PlanetaryDignity::exalted },
    { Planet::jupiter, 245.0, PlanetaryDignity::moolaTrikona },
    { Planet::jupiter, 345.0, PlanetaryDignity::ownSign },
    { Planet::jupiter, 60.0, PlanetaryDignity::enemySign }, // Gemini, lord Mercury
    { Planet::jupiter, 130.0, PlanetaryDignity::friendSign }, // Leo, lord Sun
    { Planet::saturn, 190.0, PlanetaryDignity::exalted },
    { Planet::saturn, 5.0, PlanetaryDignity::debilitated },
    { Planet::saturn, 305.0, PlanetaryDignity::moolaTrikona },
    { Planet::saturn, 275.0, PlanetaryDignity::ownSign },
    { Planet::saturn, 130.0, PlanetaryDignity::enemySign },
    { Planet::saturn, 170.0, PlanetaryDignity::friendSign }, // Virgo, lord Mercury
    { Planet::uranus, 10.0, PlanetaryDignity::neutralSign },
    { Planet::pluto, 190.0, PlanetaryDignity::neutralSign },
    { Planet::meanNode, 75.0, PlanetaryDignity::exalted }, // Gemini
    { Planet::meanNode, 255.0, PlanetaryDignity::debilitated }, // Sagittarius
    { Planet::meanNode, 10.0, PlanetaryDignity::neutralSign },
    // The true node reads the same node table as the mean node.
    { Planet::trueNode, 75.0, PlanetaryDignity::exalted },
    { Planet::trueNode, 255.0, PlanetaryDignity::debilitated },
    { Planet::trueNode, 130.0, PlanetaryDignity::neutralSign },
    // The moolatrikona holds only inside its degrees; the rest of the sign
    // is the planet's own sign, or its exaltation before the range.
    { Planet::sun, 139.99, PlanetaryDignity::moolaTrikona }, // Leo 19°59'
    { Planet::sun, 140.0, PlanetaryDignity::ownSign }, // Leo 20°
    { Planet::moon, 32.99, PlanetaryDignity::exalted }, // Taurus 2°59'
    { Planet::moon, 33.0, PlanetaryDignity::moolaTrikona }, // Taurus 3°
    { Planet::moon, 59.99, PlanetaryDignity::moolaTrikona }, // Taurus 29°59'
    { Planet::mars, 11.99, PlanetaryDignity::moolaTrikona }, // Aries 11°59'
    { Planet::mars, 12.0, PlanetaryDignity::ownSign }, // Aries 12°
    { Planet::mercury, 164.99, PlanetaryDignity::exalted }, // Virgo 14°59'
    { Planet::mercury, 165.0, PlanetaryDignity::moolaTrikona }, // Virgo 15°
    { Planet::mercury, 170.0, PlanetaryDignity::ownSign }, // Virgo 20°
    { Planet::jupiter, 249.99, PlanetaryDignity::moolaTrikona }, // Sagittarius 9°59'
    { Planet::jupiter, 265.8167, PlanetaryDignity::ownSign }, // Sagittarius 25°49'
    { Planet::venus, 194.99, PlanetaryDignity::moolaTrikona }, // Libra 14°59'
    { Planet::venus, 203.7, PlanetaryDignity::ownSign }, // Libra 23°42'
    { Planet::saturn, 319.99, PlanetaryDignity::moolaTrikona }, // Aquarius 19°59'
    { Planet::saturn, 320.0, PlanetaryDignity::ownSign }, // Aquarius 20°
    // Longitudes outside [0, 360) still fall in the right sign.
    { Planet::mars, 360.5, PlanetaryDignity::moolaTrikona },
    { Planet::mars, -80.0, PlanetaryDignity::exalted },
};

} // namespace

TEST(PlanetaryDignity, ClassicalPlacements)
{
    for (const auto& c : DignityCases) {
        // The trace lasts for one pass of the loop and names the row in a failure message. A
        // mismatch does not end the loop, so a single run reports every wrong row.
        SCOPED_TRACE(std::string(displayName(c.planet)) + " at " + std::to_string(c.longitudeDeg));
        EXPECT_EQ(planetaryDignity(c.planet, c.longitudeDeg), c.expected);
    }
}

TEST(PlanetaryDignity, SignLordsRunMarsToJupiter)
{
    // Indexed by sign with Aries as 0, so Cancer (3) belongs to the Moon and Leo (4) to the Sun,
    // while the other five lords appear twice.
    const Planet expected[] = { Planet::mars, Planet::venus, Planet::mercury, Planet::moon,
        Planet::sun, Planet::mercury, Planet::venus, Planet::mars, Planet::jupiter, Planet::saturn,
        Planet::saturn, Planet::jupiter };
    for (int s = 0; s < 12; ++s)
        EXPECT_EQ(signLords[s], expected[s]) << s;
}

// The result is 1 for a friend, 0 for a neutral and -1 for an enemy, as the first planet regards
// the second. Swapping the arguments can change the answer: the Moon counts Mercury a friend, but
// Mercury counts the Moon an enemy.
TEST(NaturalRelationship, MatchesTheClassicalTableAndIsNotSymmetric)
{
    EXPECT_EQ(naturalRelationship(Planet::sun, Planet::moon), 1);
    EXPECT_EQ(naturalRelationship(Planet::sun, Planet::venus), -1);
    EXPECT_EQ(naturalRelationship(Planet::sun, Planet::mercury), 0);
    EXPECT_EQ(naturalRelationship(Planet::moon, Planet::mars), 0); // the Moon has no enemies
    EXPECT_EQ(naturalRelationship(Planet::mercury, Planet::moon), -1);
    EXPECT_EQ(naturalRelationship(Planet::moon, Planet::mercury), 1);
    EXPECT_EQ(naturalRelationship(Planet::saturn, Planet::mars), -1);
    EXPECT_EQ(naturalRelationship(Planet::mars, Planet::saturn), 0);
    EXPECT_EQ(naturalRelationship(Planet::jupiter, Planet::venus), -1);
    EXPECT_EQ(naturalRelationship(Planet::venus, Planet::saturn), 1);
    // A planet is its own friend, and the next line expects the same of an outer planet.
    EXPECT_EQ(naturalRelationship(Planet::venus, Planet::venus), 1);
    EXPECT_EQ(naturalRelationship(Planet::uranus, Planet::uranus), 1);
    // Outer planets are neutral towards others, in line with the neutralSign rows for Uranus and
    // Pluto in the dignity table.
    EXPECT_EQ(naturalRelationship(Planet::uranus, Planet::sun), 0);
}

TEST(OwnSigns, ListsTheBodysSigns)
{
    auto list = [](Planet p) {
        // Holding the result in a local makes both iterators come from the same object.
        const auto s = ownSigns(p);
        return std::vector<int>(s.begin(), s.end());
    };
    EXPECT_EQ(list(Planet::sun), std::vector<int> { 4 });
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(list(Planet::mercury), (std::vector<int> { 2, 5 }));
    EXPECT_EQ(list(Planet::saturn), (std::vector<int> { 9, 10 }));
    // Nodes and outer planets rule no sign, so the result is empty.
    EXPECT_TRUE(list(Planet::meanNode).empty());
    EXPECT_TRUE(list(Planet::neptune).empty());
}

// The arguments are the planet, its longitude and the Sun's longitude. The limits tested are whole
// degrees, which a double holds exactly, so the comparison itself and not rounding decides the
// edge cases.
TEST(Combustion, OrbIsStrictAndMeasuredAcrossZeroAries)
{
    // 13.9° apart is inside Mercury's 14° orb, while exactly 14° is already outside.
    EXPECT_TRUE(isCombust(Planet::mercury, 113.9, 100.0));
    EXPECT_FALSE(isCombust(Planet::mercury, 114.0, 100.0));
    // Plain subtraction would give 354°; the shorter way round the circle is what counts.
    EXPECT_TRUE(isCombust(Planet::venus, 359.0, 5.0)); // 6° apart
    EXPECT_TRUE(isCombust(Planet::mars, 16.9, 0.0));
    EXPECT_FALSE(isCombust(Planet::mars, 17.0, 0.0));
    // 349.5 lies 10.5° before 0° and is inside Jupiter's 11° orb; 349 lies exactly 11° away and is
    // not.
    EXPECT_TRUE(isCombust(Planet::jupiter, 349.5, 0.0));
    EXPECT_FALSE(isCombust(Planet::jupiter, 349.0, 0.0));
    EXPECT_TRUE(isCombust(Planet::pluto, 9.9, 0.0));
    EXPECT_FALSE(isCombust(Planet::pluto, 10.0, 0.0));
    EXPECT_TRUE(isCombust(Planet::saturn, 185.0, 171.0));
    EXPECT_TRUE(isCombust(Planet::moon, 0.0, 348.5));
    // The separation is zero here, so the Sun has to be excluded as a body and not by distance.
    EXPECT_FALSE(isCombust(Planet::sun, 100.0, 100.0));
    EXPECT_FALSE(isCombust(Planet::venus, 185.0, 5.0)); // opposite the Sun
}
