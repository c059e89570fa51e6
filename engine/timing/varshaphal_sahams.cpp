/*
 * Adds each table row's two arcs to the annual ascendant and Sun, then turns the sum into a sign
 * and a house counted from the ascendant's sign.
 */
#include "engine/timing/varshaphal_sahams.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/jyotish_exception.h"

namespace velari::engine {

std::vector<Saham> SahamCalculator::sahams(const VedicChart& annualChart) const
{
    const ChartPlanet* sun = annualChart.planetEntry(Planet::sun);
    if (!sun) throw CalculationException("The annual chart has no Sun to reckon the sahams from");
    const double ascendant = annualChart.houses.ascendant;
    const int lagna = annualChart.ascendantSignIndex();
    std::vector<Saham> result;
    result.reserve(SahamDefinitions.size());
    for (const SahamDefinition& row : SahamDefinitions) {
        // The sum can pass a full circle, so it is wrapped before the sign is taken: ascendant
        // 350, Sun 100 and offsets 30 and 60 give 540, hence 180, which is Libra.
        const double longitude
            = fposMod(ascendant + row.firstOffset + sun->longitude() + row.secondOffset, 360.0);
        const int sign = signIndexOfLongitude(longitude);
        result.push_back(
            { std::string(row.name), std::string(SignNames[static_cast<std::size_t>(sign)]),
                posMod(sign - lagna, 12) + 1, std::string(row.meaning) });
    }
    return result;
}

} // namespace velari::engine
