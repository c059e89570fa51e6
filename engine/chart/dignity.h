#pragma once

#include "engine/ephemeris/enums.h"

#include <array>
#include <optional>
#include <span>

namespace velari::engine {

// Classical dignity tables after Brihat Parashara Hora Shastra (chapters 3
// and 47) and Phaladeepika (chapter 2). Signs are indices 0 (Aries) to 11
// (Pisces). The yoga, dosha and strength calculations read these tables.

// The lord of each sign, Aries to Pisces.
inline constexpr std::array<Planet, 12> signLords { Planet::mars, Planet::venus, Planet::mercury,
    Planet::moon, Planet::sun, Planet::mercury, Planet::venus, Planet::mars, Planet::jupiter,
    Planet::saturn, Planet::saturn, Planet::jupiter };

// The signs of one body. Own signs beyond the count are unused.
struct DignitySigns {
    Planet planet;
    int exaltation;
    int debilitation;
    int moolatrikona; // -1 when the body has none
    std::array<int, 2> ownSigns; // first ownSignCount entries are valid
    int ownSignCount;
    // The moolatrikona's degrees within its sign, [from, to).
    double moolatrikonaFromDeg = 0;
    double moolatrikonaToDeg = 0;
};

// Only these bodies have dignity signs. Rahu takes Gemini / Sagittarius as
// exaltation / debilitation (the common Parashari reading); the true node
// uses the same entry as the mean node (see dignitySignsOf). The moolatrikona
// ranges are those of Brihat Parashara Hora Shastra chapter 3.
inline constexpr std::array<DignitySigns, 8> dignitySignsTable { {
    { Planet::sun, 0, 6, 4, { 4, -1 }, 1, 0, 20 },
    { Planet::moon, 1, 7, 1, { 3, -1 }, 1, 3, 30 },
    { Planet::mercury, 5, 11, 5, { 2, 5 }, 2, 15, 20 },
    { Planet::venus, 11, 5, 6, { 1, 6 }, 2, 0, 15 },
    { Planet::mars, 9, 3, 0, { 0, 7 }, 2, 0, 12 },
    { Planet::jupiter, 3, 9, 8, { 8, 11 }, 2, 0, 10 },
    { Planet::saturn, 6, 0, 10, { 9, 10 }, 2, 0, 20 },
    { Planet::meanNode, 2, 8, -1, { -1, -1 }, 0 },
} };

static_assert([] {
    // Exaltation and debilitation signs always stand opposite each other.
    for (const auto& d : dignitySignsTable)
        if ((d.exaltation + 6) % 12 != d.debilitation) return false;
    return true;
}());

// Natural (naisargika) friendships of the seven classical planets, after
// Brihat Parashara Hora Shastra chapter 3. Every pair not listed is neutral.
// Entries past friendCount / enemyCount are padding and mean nothing.
struct NaturalFriendship {
    Planet planet;
    std::array<Planet, 3> friends;
    int friendCount;
    std::array<Planet, 3> enemies;
    int enemyCount;
};

inline constexpr std::array<NaturalFriendship, 7> naturalFriendshipTable { {
    { Planet::sun, { Planet::moon, Planet::mars, Planet::jupiter }, 3,
        { Planet::venus, Planet::saturn, Planet::sun }, 2 },
    { Planet::moon, { Planet::sun, Planet::mercury, Planet::sun }, 2,
        { Planet::sun, Planet::sun, Planet::sun }, 0 },
    { Planet::mars, { Planet::sun, Planet::moon, Planet::jupiter }, 3,
        { Planet::mercury, Planet::sun, Planet::sun }, 1 },
    { Planet::mercury, { Planet::sun, Planet::venus, Planet::sun }, 2,
        { Planet::moon, Planet::sun, Planet::sun }, 1 },
    { Planet::jupiter, { Planet::sun, Planet::moon, Planet::mars }, 3,
        { Planet::mercury, Planet::venus, Planet::sun }, 2 },
    { Planet::venus, { Planet::mercury, Planet::saturn, Planet::sun }, 2,
        { Planet::sun, Planet::moon, Planet::sun }, 2 },
    { Planet::saturn, { Planet::mercury, Planet::venus, Planet::sun }, 2,
        { Planet::sun, Planet::moon, Planet::mars }, 3 },
} };

// Combustion orbs (degrees from the Sun) after Surya Siddhanta as used in
// Phaladeepika; any body not listed uses the default orb.
struct CombustionOrb {
    Planet planet;
    double orbDeg;
};
inline constexpr std::array<CombustionOrb, 6> combustionOrbTable { {
    { Planet::moon, 12.0 },
    { Planet::mercury, 14.0 },
    { Planet::venus, 10.0 },
    { Planet::mars, 17.0 },
    { Planet::jupiter, 11.0 },
    { Planet::saturn, 15.0 },
} };
inline constexpr double DefaultCombustionOrbDeg = 10.0;

// The dignity entry of a body: the true node reads the node entry; none for
// bodies without dignity signs (Uranus, Neptune, Pluto, the minor bodies).
[[nodiscard]] const DignitySigns* dignitySignsOf(Planet planet);

// True for the seven planets of the friendship table.
[[nodiscard]] bool isClassicalPlanet(Planet planet);

// The dignity of a body at a sidereal longitude (degrees). In its
// moolatrikona sign a body is moolatrikona inside the range, exalted before
// it where that sign is also its exaltation (the Moon in Taurus, Mercury in
// Virgo), else in its own sign. Elsewhere the first of exalted, debilitated,
// own sign holds; else the natural relationship with the sign's lord decides
// (neutral for non-classical bodies).
[[nodiscard]] PlanetaryDignity planetaryDignity(Planet planet, double longitudeDeg);

// 1 friend (also a planet with itself), -1 enemy, 0 neutral.
[[nodiscard]] int naturalRelationship(Planet planet, Planet other);

// Own-sign indices of a body; empty for a body without dignity signs.
[[nodiscard]] std::span<const int> ownSigns(Planet planet);

[[nodiscard]] double combustionOrbDeg(Planet planet);

// Combust when the angular distance to the Sun is strictly below the body's
// orb. The Sun itself is never combust.
[[nodiscard]] bool isCombust(Planet planet, double longitudeDeg, double sunLongitudeDeg);

} // namespace velari::engine
