#include "engine/timing/gochar.h"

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

    constexpr double ConjunctionOrbDeg = 8.0;
    constexpr double OppositionOrbDeg = 8.0;
    constexpr double TrineOrbDeg = 6.0;
    constexpr double SquareOrbDeg = 6.0;

    [[nodiscard]] bool near(double d, double target, double orb)
    {
        return std::fabs(d - target) < orb;
    }

    // The aspect of a natal point at arc d = natal - transit in [0, 360).
    [[nodiscard]] const char* aspectWord(double d)
    {
        if (d < ConjunctionOrbDeg || d > 360.0 - ConjunctionOrbDeg) return "Conjunct";
        if (near(d, 180.0, OppositionOrbDeg)) return "Opposite";
        if (near(d, 120.0, TrineOrbDeg) || near(d, 240.0, TrineOrbDeg)) return "Trine";
        if (near(d, 90.0, SquareOrbDeg) || near(d, 270.0, SquareOrbDeg)) return "Square";
        return nullptr;
    }

    [[nodiscard]] TransitPosition transitAt(Planet planet, double longitude,
        const VedicChart& natal, int lagnaSign, std::optional<int> moonSign)
    {
        const int sign = signIndexOfLongitude(longitude);
        TransitPosition t;
        t.planet = planet;
        t.sign = std::string(SignNames[sign]);
        t.houseFromLagna = posMod(sign - lagnaSign, 12) + 1;
        t.houseFromMoon = moonSign ? posMod(sign - *moonSign, 12) + 1 : 0;
        t.aspects = aspectsToNatal(natal, longitude);
        return t;
    }

} // namespace

std::string transitBodyName(Planet planet)
{
    return std::string(grahaName(planet));
}

std::vector<std::string> aspectsToNatal(const VedicChart& natal, double transitLongitudeDeg)
{
    std::vector<std::string> notes;
    for (Planet planet : GocharBodies) {
        const ChartPlanet* entry = natal.planetEntry(planet);
        if (!entry) continue;
        const double d = fposMod(entry->longitude() - transitLongitudeDeg, 360.0);
        if (const char* word = aspectWord(d))
            notes.push_back(std::string(word) + " natal " + std::string(displayName(planet)));
    }
    const double toRahu = fposMod(natal.rahu.longitude() - transitLongitudeDeg, 360.0);
    if (toRahu < ConjunctionOrbDeg || toRahu > 360.0 - ConjunctionOrbDeg)
        notes.emplace_back("Conjunct natal Rahu");
    return notes;
}

TransitSnapshot transitSnapshotOf(const VedicChart& natal, VedicChart transitChart)
{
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
