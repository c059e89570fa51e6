/*
 * Ranks the classical planets by their degree within the sign and hands out the chara karaka roles
 * in that order. The first role then leads to the karakamsha through the D9 chart, and the last of
 * the twelve padas gives the upapada. The role texts are built at the end, from the finished role
 * map.
 */
#include "engine/jaimini/jaimini.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/number_format.h"
#include "engine/jaimini/karaka_role.h"
#include "engine/varga/varga_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace velari::engine {

namespace {

    // The seven chara karaka candidates in the order that breaks ties.
    constexpr std::array<Planet, 7> KarakaCandidates { Planet::sun, Planet::moon, Planet::mars,
        Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

} // namespace

std::vector<KarakaDegree> karakaOrder(const VedicChart& chart)
{
    std::vector<KarakaDegree> order;
    for (Planet planet : KarakaCandidates) {
        const ChartPlanet* entry = chart.planetEntry(planet);
        // A planet missing from the chart is skipped, so the list can be shorter than seven.
        if (entry == nullptr) continue;
        // Checked before the sort, because a NaN degree would break the ordering the comparison
        // must provide.
        if (!std::isfinite(entry->longitude()))
            throw std::invalid_argument("Longitude of " + std::string(displayName(planet))
                + " must be a finite number, got " + formatDouble(entry->longitude()));
        order.push_back({ planet, degreeInSign(entry->longitude()) });
    }
    // Stability is what makes the candidate order break ties: Sun 12.5, Moon 28 and Mars 12.5 come
    // out as Moon, Sun, Mars.
    std::stable_sort(order.begin(), order.end(), [](const KarakaDegree& a, const KarakaDegree& b) {
        return a.degreeInSign > b.degreeInSign;
    });
    return order;
}

JaiminiResult calculateJaimini(const VedicChart& chart)
{
    JaiminiResult result;
    const std::vector<KarakaDegree> order = karakaOrder(chart);
    const auto roles = enumValues<KarakaRole>();
    // Rank and role are paired by position; when planets run out first, the last roles stay out of
    // the map.
    for (std::size_t i = 0; i < order.size() && i < roles.size(); ++i)
        result.karakas.emplace(roles[i], order[i].planet);

    const VargaChart d9 = vargaChart(chart, VargaType::d9);
    result.d9LagnaSign = d9.lagnaSign;
    result.karakamshaSign = "—";
    if (const auto ak = result.karakas.find(KarakaRole::atmakaraka); ak != result.karakas.end()) {
        const VargaPlacement* placement = d9.placementOf(displayName(ak->second));
        if (placement == nullptr) placement = &d9.placements.front();
        result.karakamshaSign = placement->signName;
        result.karakamshaHouse = placement->house;
    }

    // arudhaPadas returns twelve entries for any chart it accepts, so back() is valid and is A12.
    const std::vector<ArudhaPada> padas = arudhaPadas(chart);
    result.upapadaSign = padas.back().signName;
    result.upapadaHouse = padas.back().house;

    for (const auto& [role, planet] : result.karakas) {
        result.roleTexts.emplace(role,
            std::string(label(role)) + ": " + std::string(displayName(planet)) + " — "
                + std::string(meaning(role)));
    }
    return result;
}

} // namespace velari::engine
