/*
 * Answers dignity, friendship and combustion questions by searching the constant tables of the
 * header. A dignity is decided from the body's own signs first, and only then from its
 * relationship with the lord of the sign it stands in.
 */
#include "engine/chart/dignity.h"

#include "engine/common/math_util.h"
#include "engine/ephemeris/value_types.h"

#include <cmath>

namespace velari::engine {

namespace {

    const NaturalFriendship* friendshipOf(Planet planet)
    {
        for (const auto& f : naturalFriendshipTable)
            if (f.planet == planet) return &f;
        return nullptr;
    }

    // Stops at the count because the rest is padding: the Moon's enemy list holds the Sun three
    // times with a count of 0.
    bool containsAmong(const std::array<Planet, 3>& list, int count, Planet planet)
    {
        for (int i = 0; i < count; ++i)
            if (list[i] == planet) return true;
        return false;
    }

} // namespace

const DignitySigns* dignitySignsOf(Planet planet)
{
    // The node's dignity does not depend on how its longitude was computed.
    const Planet key = planet == Planet::trueNode ? Planet::meanNode : planet;
    for (const auto& d : dignitySignsTable)
        if (d.planet == key) return &d;
    return nullptr;
}

bool isClassicalPlanet(Planet planet)
{
    return friendshipOf(planet) != nullptr;
}

PlanetaryDignity planetaryDignity(Planet planet, double longitudeDeg)
{
    const int sign = signIndexOfLongitude(longitudeDeg);
    if (const DignitySigns* d = dignitySignsOf(planet)) {
        // Must precede the exaltation test, or the Moon would be exalted throughout Taurus. At 32
        // degrees it is 2 degrees into the sign and exalted; at 33 it is moolatrikona.
        if (sign == d->moolatrikona) {
            const double inSign = fposMod(longitudeDeg, 30.0);
            if (inSign >= d->moolatrikonaFromDeg && inSign < d->moolatrikonaToDeg)
                return PlanetaryDignity::moolaTrikona;
            if (sign == d->exaltation && inSign < d->moolatrikonaFromDeg)
                return PlanetaryDignity::exalted;
            return PlanetaryDignity::ownSign;
        }
        if (sign == d->exaltation) return PlanetaryDignity::exalted;
        if (sign == d->debilitation) return PlanetaryDignity::debilitated;
        for (int i = 0; i < d->ownSignCount; ++i)
            if (sign == d->ownSigns[i]) return PlanetaryDignity::ownSign;
    }
    if (!isClassicalPlanet(planet)) return PlanetaryDignity::neutralSign;
    switch (naturalRelationship(planet, signLords[sign])) {
    case 1:
        return PlanetaryDignity::friendSign;
    case -1:
        return PlanetaryDignity::enemySign;
    default:
        return PlanetaryDignity::neutralSign;
    }
}

// The relationship has a direction, so argument order matters: the Moon counts Mercury as a
// friend, but Mercury counts the Moon as an enemy.
int naturalRelationship(Planet planet, Planet other)
{
    if (planet == other) return 1;
    const NaturalFriendship* f = friendshipOf(planet);
    if (!f) return 0;
    if (containsAmong(f->friends, f->friendCount, other)) return 1;
    if (containsAmong(f->enemies, f->enemyCount, other)) return -1;
    return 0;
}

std::span<const int> ownSigns(Planet planet)
{
    const DignitySigns* d = dignitySignsOf(planet);
    if (!d) return {};
    // The span views the constant table, so it stays valid, and its length leaves out the -1
    // padding.
    return std::span<const int>(d->ownSigns.data(), static_cast<std::size_t>(d->ownSignCount));
}

double combustionOrbDeg(Planet planet)
{
    for (const auto& o : combustionOrbTable)
        if (o.planet == planet) return o.orbDeg;
    return DefaultCombustionOrbDeg;
}

bool isCombust(Planet planet, double longitudeDeg, double sunLongitudeDeg)
{
    if (planet == Planet::sun) return false;
    // Gives the shorter arc across 0 degrees: 355 and 5 yield 890, wrapped to 170, less 180 is
    // -10, so the distance is 10. Venus, with an orb of 10, is then not combust.
    const double distance
        = std::fabs(fposMod(longitudeDeg - sunLongitudeDeg + 540.0, 360.0) - 180.0);
    return distance < combustionOrbDeg(planet);
}

} // namespace velari::engine
