/*
 * Rates how well a planet is placed across a set of vargas. Each varga maps the longitude to a
 * sign, the sign's lord is compared with the planet, and the points are averaged; a chart's scores
 * repeat this for two sets per graha.
 */
#include "engine/strength/vimshopaka.h"

#include "engine/chart/dignity.h"
#include "engine/ephemeris/jyotish_exception.h"
#include "engine/varga/varga_chart.h"
#include "engine/yoga/chart_terms.h"

#include <algorithm>
#include <cmath>

namespace velari::engine {

namespace {

    double pointsUnderLord(Planet planet, Planet lord)
    {
        if (planet == lord) return 20.0;
        switch (naturalRelationship(planet, lord)) {
        case 1:
            return 15.0;
        case -1:
            return 5.0;
        default:
            return 10.0;
        }
    }

} // namespace

double VimshopakaCalculator::vargaSetScore(
    Planet planet, std::span<const VargaType> vargas, double longitudeDeg) const
{
    // Checked first, so that a NaN never reaches the sign lookup.
    if (!std::isfinite(longitudeDeg))
        throw CalculationException(
            "Vimshopaka needs a finite longitude, got " + std::to_string(longitudeDeg));
    // Avoids dividing by zero below.
    if (vargas.empty()) return 0.0;
    double sum = 0;
    for (VargaType varga : vargas)
        sum += pointsUnderLord(planet, signLords[vargaSign(varga, longitudeDeg)]);
    // Four own signs, two friendly and one hostile in seven vargas give (80 + 30 + 5) / 7 = 16.43.
    return std::clamp(sum / static_cast<double>(vargas.size()), 0.0, 20.0);
}

PlanetMap<VimshopakaScore> VimshopakaCalculator::vimshopakaScores(const VedicChart& chart) const
{
    PlanetMap<VimshopakaScore> scores;
    for (Planet planet : WeekdayPlanets) {
        const ChartPlanet* entry = chart_terms::find(chart, planet);
        if (!entry) continue;
        scores.entries.emplace_back(planet,
            VimshopakaScore { vargaSetScore(planet, SaptavargaSet, entry->longitude()),
                vargaSetScore(planet, ShodashavargaSet, entry->longitude()) });
    }
    return scores;
}

} // namespace velari::engine
