/*
 * Tests an annual chart against a fixed run of rules and collects a result for each one that
 * holds, in rule order. The first two rules look at the houses of seven bodies together; the
 * others measure arcs between two bodies, wrapped to [0, 360) so that pairs on either side of 0°
 * Aries compare correctly. Result names come from the same table that the Hindi lookup searches.
 */
#include "engine/timing/varshaphal_tajika_yogas.h"

#include "engine/chart/vedic_chart.h"
#include "engine/common/math_util.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace velari::engine {

namespace {

    constexpr const char* Category = "Tajika";

    // Rahu and Ketu are not in the list, so their houses have no bearing on Ishkavala or Induvara.
    constexpr std::array<Planet, 7> SevenBodies { Planet::sun, Planet::moon, Planet::mars,
        Planet::mercury, Planet::jupiter, Planet::venus, Planet::saturn };

    // Kendras and panapharas (1, 2, 4, 5, 7, 8, 10, 11) against the apoklimas
    // (3, 6, 9, 12).
    [[nodiscard]] bool isApoklima(int house)
    {
        return house % 3 == 0;
    }

    // True when all seven bodies are present and each house passes.
    template <typename Pred> [[nodiscard]] bool allSevenIn(const VedicChart& chart, Pred pred)
    {
        return std::all_of(SevenBodies.begin(), SevenBodies.end(), [&](Planet p) {
            const ChartPlanet* entry = chart.planetEntry(p);
            // The null test comes first: a missing body makes the check false, so a partial chart
            // yields neither placement yoga.
            return entry && pred(entry->house);
        });
    }

    [[nodiscard]] std::string nameOf(Planet p)
    {
        return std::string(displayName(p));
    }

    // Applying (A behind B) and separating (A ahead of B) unions within 12°.
    constexpr double UnionOrbDeg = 12.0;
    // Order within a pair matters: the first body is the one called behind or ahead, so swapping
    // the two would exchange Ithasala and Eesal.
    constexpr std::array<std::pair<Planet, Planet>, 4> UnionPairs { {
        { Planet::mercury, Planet::jupiter },
        { Planet::venus, Planet::saturn },
        { Planet::mars, Planet::saturn },
        { Planet::moon, Planet::mercury },
    } };

    // The order must match TajikaYogaNames, since tajikaName uses the value as an index: eesal is
    // 4 and picks "Eesal Yoga".
    enum class TajikaYoga { ishkavala, induvara, gajakesari, ithasala, eesal, manahoo };

    [[nodiscard]] std::string tajikaName(TajikaYoga yoga)
    {
        return std::string(TajikaYogaNames[static_cast<std::size_t>(yoga)].en);
    }

    // Mars this close ahead of the Sun counts as burnt by it.
    constexpr double ManahooOrbDeg = 17.0;

} // namespace

std::optional<std::string_view> tajikaYogaHindiName(std::string_view english)
{
    for (const TajikaYogaName& name : TajikaYogaNames)
        if (name.en == english) return name.hi;
    return std::nullopt;
}

std::vector<YogaResult> TajikaYogaDetector::detect(const VedicChart& chart) const
{
    std::vector<YogaResult> yogas;
    if (allSevenIn(chart, [](int h) { return !isApoklima(h); }))
        yogas.push_back({ tajikaName(TajikaYoga::ishkavala), Category,
            "All planets in kendras of varsha chart — success in the year.", {} });
    if (allSevenIn(chart, isApoklima))
        yogas.push_back({ tajikaName(TajikaYoga::induvara), Category,
            "No planet in kendras — obstacles in the year.", {} });

    const ChartPlanet* moon = chart.planetEntry(Planet::moon);
    const ChartPlanet* jupiter = chart.planetEntry(Planet::jupiter);
    if (moon && jupiter) {
        const double d = fposMod(moon->longitude() - jupiter->longitude(), 360.0);
        // An arc just short of 360 means the Moon is slightly behind Jupiter, so both ends count:
        // Moon 5° and Jupiter 350° give 15, the reverse 345. Exactly 30 does not count.
        if (d < 30.0 || d > 330.0)
            yogas.push_back({ tajikaName(TajikaYoga::gajakesari), Category,
                "Jupiter-Moon conjunction in annual chart.", { "Moon", "Jupiter" } });
    }

    for (const auto& [first, second] : UnionPairs) {
        const ChartPlanet* a = chart.planetEntry(first);
        const ChartPlanet* b = chart.planetEntry(second);
        if (!a || !b) continue;
        const std::string nameA = nameOf(first);
        const std::string nameB = nameOf(second);
        const double ahead = fposMod(b->longitude() - a->longitude(), 360.0);
        const double behind = fposMod(a->longitude() - b->longitude(), 360.0);
        // Equal longitudes make both arcs 0 and give neither yoga. Mercury 355° and Jupiter 3°
        // give ahead 8, so Ithasala; with the places exchanged behind is 8, so Eesal.
        if (ahead > 0.0 && ahead <= UnionOrbDeg)
            yogas.push_back({ tajikaName(TajikaYoga::ithasala), Category,
                nameA + " behind " + nameB + " within 12° — applying benefic union for the year.",
                { nameA, nameB } });
        else if (behind > 0.0 && behind <= UnionOrbDeg)
            yogas.push_back({ tajikaName(TajikaYoga::eesal), Category,
                nameA + " ahead of " + nameB
                    + " within 12° — separating energy; plan before momentum fades.",
                { nameA, nameB } });
    }

    const ChartPlanet* mars = chart.planetEntry(Planet::mars);
    const ChartPlanet* sun = chart.planetEntry(Planet::sun);
    if (mars && sun) {
        const double d = fposMod(mars->longitude() - sun->longitude(), 360.0);
        // One-sided: Mars 10° past the Sun passes, while Mars 5° before it gives 355 and fails, as
        // does an exact conjunction at 0.
        if (d > 0.0 && d <= ManahooOrbDeg)
            yogas.push_back({ tajikaName(TajikaYoga::manahoo), Category,
                "Mars combust near Sun — channel aggression into disciplined action.",
                { "Mars", "Sun" } });
    }
    return yogas;
}

} // namespace velari::engine
