/*
 * Puts the aspects of transiting bodies on natal points into words and picks out the weightiest.
 * topNatalAspects flattens the aspects of all transits into one list, gives each a label and a
 * weight, then sorts and cuts the list. Labels are written by one function per language, and an
 * aspect without a natal planet is taken to fall on the Lagna.
 */
#include "engine/timing/gochar_aspects.h"

#include "engine/text/bilingual_text.h"
#include "engine/text/hindi_names.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace velari::engine {

namespace {

    // The drishti houses by their ordinal: "10th drishti", "दशम दृष्टि".
    struct DrishtiName {
        int house;
        std::string_view en;
        std::string_view hi;
    };
    // Conjunctions are worded before this table is consulted, so they have no row here.
    constexpr std::array<DrishtiName, 7> DrishtiNames { {
        { 3, "3rd", "तृतीय" },
        { 4, "4th", "चतुर्थ" },
        { 5, "5th", "पंचम" },
        { 7, "7th", "सप्तम" },
        { 8, "8th", "अष्टम" },
        { 9, "9th", "नवम" },
        { 10, "10th", "दशम" },
    } };

    // Gives null for a house outside the table; the label functions then print the bare number,
    // with "th" added in English.
    [[nodiscard]] const DrishtiName* drishtiName(int house)
    {
        const auto it = std::ranges::find(DrishtiNames, house, &DrishtiName::house);
        return it == DrishtiNames.end() ? nullptr : &*it;
    }

    [[nodiscard]] std::string englishLabel(Planet planet, const TransitAspect& aspect)
    {
        const std::string body = transitBodyName(planet);
        const std::string point = aspect.natal ? transitBodyName(*aspect.natal) : "Lagna";
        // The Lagna is a point and not a body, so a planet is said to be in it, not to conjoin it.
        if (aspect.isConjunction())
            return aspect.natal ? body + " conjoins your " + point : body + " in your Lagna";
        const DrishtiName* name = drishtiName(aspect.drishti);
        const std::string ordinal
            = name ? std::string(name->en) : std::to_string(aspect.drishti) + "th";
        return body + " aspects your " + point + " (" + ordinal + " drishti)";
    }

    [[nodiscard]] std::string hindiLabel(Planet planet, const TransitAspect& aspect)
    {
        const std::string body(hindiPlanetName(planet));
        const std::string point
            = aspect.natal ? std::string(hindiPlanetName(*aspect.natal)) : "लग्न";
        if (aspect.isConjunction())
            return aspect.natal ? body + " की आपके " + point + " से युति" : body + " आपके लग्न में";
        const DrishtiName* name = drishtiName(aspect.drishti);
        const std::string ordinal = name ? std::string(name->hi) : std::to_string(aspect.drishti);
        return body + " की आपके " + point + " पर " + ordinal + " दृष्टि";
    }

    // A chart's node may be the mean or the true one, and both must weigh the same, or the ranking
    // would change with the node setting.
    [[nodiscard]] bool isNode(Planet planet)
    {
        return planet == Planet::meanNode || planet == Planet::trueNode;
    }

    // A conjunction weighs more than a drishti; the Moon and the Lagna are
    // the points a transit is felt through most, then the Sun; the slow
    // grahas stay on a point for months, Mars for weeks.
    [[nodiscard]] int weightOf(Planet planet, const TransitAspect& aspect)
    {
        // The parts simply add up, from 3 to 9. Saturn conjoining the natal Moon scores 4 + 3 + 2
        // = 9, Mars aspecting the natal Sun 3 + 2 + 1 = 6, and Mercury aspecting the natal Venus
        // stays at 3.
        int weight = aspect.isConjunction() ? 4 : 3;
        if (!aspect.natal || *aspect.natal == Planet::moon)
            weight += 3;
        else if (*aspect.natal == Planet::sun)
            weight += 2;
        if (planet == Planet::saturn || planet == Planet::jupiter || isNode(planet))
            weight += 2;
        else if (planet == Planet::mars)
            weight += 1;
        return weight;
    }

} // namespace

// The answer depends on the planet alone: the Moon's phase and Mercury's companions are not
// considered.
bool isNaturalBenefic(Planet planet)
{
    return planet == Planet::jupiter || planet == Planet::venus || planet == Planet::mercury
        || planet == Planet::moon;
}

std::string aspectLabel(Planet planet, const TransitAspect& aspect, InterpretationLocale locale)
{
    return composed(locale, [&](InterpretationLocale l) {
        return l == InterpretationLocale::hi ? hindiLabel(planet, aspect)
                                             : englishLabel(planet, aspect);
    });
}

std::vector<RankedAspect> topNatalAspects(
    const std::vector<TransitPosition>& transits, std::size_t max, InterpretationLocale locale)
{
    std::vector<RankedAspect> ranked;
    for (const TransitPosition& t : transits)
        for (const TransitAspect& aspect : t.aspects)
            ranked.push_back({ aspect, aspectLabel(t.planet, aspect, locale), t.planet,
                weightOf(t.planet, aspect) });
    // The stable sort keeps equal weights in the order of the transits, and within one transit in
    // the order of its aspects, so the same input gives the same list each time.
    std::stable_sort(ranked.begin(), ranked.end(),
        [](const RankedAspect& a, const RankedAspect& b) { return a.weight > b.weight; });
    // The cut has to follow the sort, otherwise a heavy aspect of a late transit could be lost. A
    // shorter list is left as it is, because resize would pad it with blank entries.
    if (ranked.size() > max) ranked.resize(max);
    return ranked;
}

} // namespace velari::engine
