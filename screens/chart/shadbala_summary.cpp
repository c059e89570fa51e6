/*
 * Writes the Shadbala totals of a chart as plain text, ranked by total.
 */
#include "screens/chart/shadbala_summary.h"

#include "engine/common/number_format.h"

#include <algorithm>
#include <vector>

namespace velari::screens {

std::string shadbalaSummaryText(const engine::PlanetMap<engine::ShadbalaEntry>& shadbala)
{
    // Sorts a copy, so the caller's map keeps its order; the stable sort leaves planets with equal
    // totals in the order of the map.
    std::vector<std::pair<engine::Planet, engine::ShadbalaEntry>> order = shadbala.entries;
    std::ranges::stable_sort(order, engine::compareByShadbalaTotal);
    std::string text = "Shadbala summary\n";
    for (const auto& [planet, entry] : order) {
        const double total = engine::shadbalaTotal(entry);
        text += std::string(engine::displayName(planet)) + ": " + engine::formatFixed(total, 1)
            + " virupas (" + engine::formatFixed(total / 60.0, 2) + " rupas)\n";
    }
    return text;
}

} // namespace velari::screens
