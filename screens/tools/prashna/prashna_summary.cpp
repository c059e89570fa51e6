/*
 * Turns a horary result into plain text: a heading with the cast time, lagna and verdict, then a
 * line for each planet found in the chart. Signs, nakshatras and padas all come from a longitude
 * in degrees, cut into equal parts and wrapped round the circle.
 */
#include "screens/tools/prashna/prashna_summary.h"

#include "app/format/formatting.h"
#include "engine/common/math_util.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <cmath>

namespace velari::screens {

namespace {

    // Each sign spans 30 degrees: 95 gives floor(3.17) = 3, the fourth name. The wrap keeps 360
    // inside the table, as index 0.
    std::string signOf(double longitudeDeg)
    {
        const int sign = engine::posMod(static_cast<int>(std::floor(longitudeDeg / 30.0)), 12);
        return std::string(engine::SignNames[static_cast<std::size_t>(sign)]);
    }

    // The order of the summary's planet lines.
    constexpr std::array<engine::Planet, 7> SummaryPlanets { engine::Planet::sun,
        engine::Planet::moon, engine::Planet::mars, engine::Planet::mercury,
        engine::Planet::jupiter, engine::Planet::venus, engine::Planet::saturn };

} // namespace

std::string prashnaLagnaSign(const engine::VedicChart& chart)
{
    return signOf(chart.houses.ascendant);
}

std::string prashnaLagnaText(const engine::VedicChart& chart)
{
    return prashnaLagnaSign(chart) + " " + app::formatDegreesInSign(chart.houses.ascendant);
}

NakshatraPada prashnaNakshatraPada(double longitudeDeg)
{
    // 3L is exact for the tenths of a degree at the boundaries, where L / (40/3)
    // in doubles can land just below a whole number.
    const double thirds = 3.0 * longitudeDeg;
    // The nakshatra counts from 0 and the pada from 1. For 100 degrees, thirds is 300: floor(7.5)
    // = 7, and 30 mod 4 = 2 gives pada 3.
    const int nakshatra = engine::posMod(static_cast<int>(std::floor(thirds / 40.0)), 27);
    const int pada = engine::posMod(static_cast<int>(std::floor(thirds / 10.0)), 4) + 1;
    return { nakshatra, pada };
}

std::string prashnaSummaryText(
    const engine::PrashnaResult& result, const std::optional<std::string>& castAtText)
{
    std::string text;
    // Without a time the line is left out whole, not printed empty.
    if (castAtText) text += "Cast at: " + *castAtText + "\n";
    text += "Lagna: " + prashnaLagnaText(result.chart) + "\n";
    text += "Verdict: " + result.verdict + "\n";
    text += "\n";
    for (engine::Planet planet : SummaryPlanets) {
        const engine::ChartPlanet* p = result.chart.planetEntry(planet);
        // A planet the chart has no entry for gets no line.
        if (p == nullptr) continue;
        const double l = p->longitude();
        const NakshatraPada np = prashnaNakshatraPada(l);
        text += std::string(engine::grahaName(planet)) + ": " + signOf(l) + " H"
            + std::to_string(p->house) + " "
            + std::string(engine::NakshatraNames[static_cast<std::size_t>(np.nakshatra)]) + " P"
            + std::to_string(np.pada) + "\n";
    }
    return text;
}

} // namespace velari::screens
