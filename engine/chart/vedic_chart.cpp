/*
 * Answers queries on a finished chart by deriving values from its stored positions. Ketu has no
 * longitude of its own here: its sign, nakshatra, pada and degree all follow from Rahu's. The
 * planet lists filter the chart's planets on stored house, dignity and motion flags, without
 * recomputing them.
 */
#include "engine/chart/vedic_chart.h"

#include "engine/common/math_util.h"

#include <algorithm>

namespace velari::engine {

namespace {

    // Returns copies in the chart's order, so changing them does not affect the chart; no match
    // gives an empty vector.
    template <typename Pred>
    std::vector<ChartPlanet> planetsWhere(const std::vector<ChartPlanet>& planets, Pred pred)
    {
        std::vector<ChartPlanet> result;
        std::copy_if(planets.begin(), planets.end(), std::back_inserter(result), pred);
        return result;
    }

} // namespace

double LunarNodes::ketuLongitude() const
{
    // Ketu stands opposite Rahu: with Rahu at 250 the sum is 430, which wraps to 70.
    return fposMod(rahu.longitude + 180.0, 360.0);
}

std::string_view LunarNodes::ketuSign() const
{
    return SignNames[signIndexOfLongitude(ketuLongitude())];
}

int LunarNodes::ketuNakshatraIndex() const
{
    return nakshatraIndexOfLongitude(ketuLongitude());
}

int LunarNodes::ketuPada() const
{
    return padaOfLongitude(ketuLongitude());
}

double LunarNodes::ketuDegreeInSign() const
{
    return degreeInSign(ketuLongitude());
}

// The pointer refers to an element of the planets vector, so it dangles once that vector
// reallocates or the chart is gone. Callers must handle null, as charts may lack a body.
const ChartPlanet* VedicChart::planetEntry(Planet planet) const
{
    for (const ChartPlanet& p : planets)
        if (p.planet() == planet) return &p;
    return nullptr;
}

int VedicChart::ascendantSignIndex() const
{
    return signIndexOfLongitude(houses.ascendant);
}

std::string_view VedicChart::ascendantSign() const
{
    return SignNames[ascendantSignIndex()];
}

std::vector<ChartPlanet> VedicChart::debilitatedPlanets() const
{
    return planetsWhere(
        planets, [](const ChartPlanet& p) { return p.dignity == PlanetaryDignity::debilitated; });
}

std::vector<ChartPlanet> VedicChart::exaltedPlanets() const
{
    return planetsWhere(
        planets, [](const ChartPlanet& p) { return p.dignity == PlanetaryDignity::exalted; });
}

std::vector<ChartPlanet> VedicChart::planetsInHouse(int house) const
{
    return planetsWhere(planets, [house](const ChartPlanet& p) { return p.house == house; });
}

std::vector<ChartPlanet> VedicChart::retrogradePlanets() const
{
    return planetsWhere(planets, [](const ChartPlanet& p) { return p.position.isRetrograde; });
}

std::vector<ChartPlanet> VedicChart::combustPlanets() const
{
    return planetsWhere(planets, [](const ChartPlanet& p) { return p.isCombust; });
}

} // namespace velari::engine
