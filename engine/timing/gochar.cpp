/*
 * Reads the planets of one moment against a natal chart. GocharCalculator casts the chart of the
 * moment and hands it to transitSnapshotOf, which places each body by house from the natal Lagna
 * and Moon, collects its aspects to natal points and adds the Sade Sati status. Everything is
 * counted in whole signs, so degrees within a sign make no difference to houses or aspects.
 */
#include "engine/timing/gochar.h"

#include "engine/chart/graha_drishti.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/timing/moment_chart.h"

#include <array>
#include <cmath>

namespace velari::engine {

namespace {

    // Bodies read in transit, in the order of the transit table; the node
    // follows them.
    constexpr std::array<Planet, 7> GocharBodies { Planet::sun, Planet::moon, Planet::mars,
        Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

    // Houses are counted inclusively, so a body in the Lagna's own sign is in house 1. With the
    // body in sign 1 and the Lagna in sign 10, posMod(-9, 12) + 1 gives house 4. Without a natal
    // Moon the house from it is 0, which no real count can produce.
    [[nodiscard]] TransitPosition transitAt(Planet planet, double longitude,
        const VedicChart& natal, int lagnaSign, std::optional<int> moonSign)
    {
        const int sign = signIndexOfLongitude(longitude);
        TransitPosition t;
        t.planet = planet;
        t.sign = std::string(SignNames[sign]);
        t.houseFromLagna = posMod(sign - lagnaSign, 12) + 1;
        t.houseFromMoon = moonSign ? posMod(sign - *moonSign, 12) + 1 : 0;
        t.aspects = aspectsToNatal(natal, planet, longitude);
        return t;
    }

} // namespace

std::string transitBodyName(Planet planet)
{
    return std::string(grahaName(planet));
}

std::vector<TransitAspect> aspectsToNatal(
    const VedicChart& natal, Planet transiting, double transitLongitudeDeg)
{
    const int from = signIndexOfLongitude(transitLongitudeDeg);
    std::vector<TransitAspect> aspects;
    const auto read = [&](std::optional<Planet> point, double longitude) {
        // A longitude that is not finite has no sign, so the point is passed over instead of
        // yielding a false aspect.
        if (!std::isfinite(longitude)) return;
        const int to = signIndexOfLongitude(longitude);
        // A shared sign is settled first and recorded as house 1. For other signs, a zero from
        // drishtiHouseOf means the body casts no drishti there and nothing is added.
        if (to == from)
            aspects.push_back({ point, 1 });
        else if (const int house = drishtiHouseOf(transiting, from, to); house != 0)
            aspects.push_back({ point, house });
    };
    for (Planet planet : GocharBodies)
        if (const ChartPlanet* entry = natal.planetEntry(planet)) read(planet, entry->longitude());
    read(natal.rahu.position.planet, natal.rahu.longitude());
    read(std::nullopt, natal.houses.ascendant);
    return aspects;
}

TransitSnapshot transitSnapshotOf(const VedicChart& natal, VedicChart transitChart)
{
    // These checks must come before the sign indexes are taken, since every house below is counted
    // from them. A missing Moon is accepted, but a Moon with an unusable longitude is not.
    if (!std::isfinite(natal.houses.ascendant))
        throw CalculationException("Transits need a natal ascendant that is a finite number");
    if (const ChartPlanet* moon = natal.planetEntry(Planet::moon);
        moon && !std::isfinite(moon->longitude()))
        throw CalculationException("Transits need a natal Moon longitude that is a finite number");
    const int lagnaSign = natal.ascendantSignIndex();
    std::optional<int> moonSign;
    if (const ChartPlanet* moon = natal.planetEntry(Planet::moon))
        moonSign = signIndexOfLongitude(moon->longitude());

    TransitSnapshot snapshot;
    for (Planet planet : GocharBodies) {
        if (const ChartPlanet* entry = transitChart.planetEntry(planet))
            snapshot.transits.push_back(
                transitAt(planet, entry->longitude(), natal, lagnaSign, moonSign));
    }
    const PlanetPosition& node = transitChart.rahu.position;
    snapshot.transits.push_back(transitAt(node.planet, node.longitude, natal, lagnaSign, moonSign));

    std::optional<double> saturn;
    if (const ChartPlanet* entry = transitChart.planetEntry(Planet::saturn))
        saturn = entry->longitude();
    // Without a natal Moon there is no sign to count Saturn from.
    snapshot.sadeSati
        = moonSign ? sadeSatiStatus(*moonSign, saturn) : sadeSatiStatus(0, std::nullopt);
    // The move has to stay last: the loop, the node reference and Saturn's longitude all read
    // transitChart before it is given away.
    snapshot.transitChart = std::move(transitChart);
    return snapshot;
}

GocharCalculator::GocharCalculator(const EphemerisService& ephemeris)
    : m_ephemeris(ephemeris)
{
}

TransitSnapshot GocharCalculator::currentTransits(const GeographicLocation& location,
    const VedicChart& natal, Instant date, const CalculationFlags& flags, NodeType nodeType) const
{
    ChartOptions options;
    options.nodeType = nodeType;
    return transitSnapshotOf(natal,
        castMomentChart(m_ephemeris, date, flags, location, options, natal.utcOffsetMinutes));
}

} // namespace velari::engine
