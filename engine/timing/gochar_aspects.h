#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/timing/gochar.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velari::engine {

// An aspect note of a transit, ranked for the transit tab and the home card.
struct RankedAspect {
    std::string note; // "Square natal Moon"
    std::string label; // "Saturn square your Moon"
    Planet planet = Planet::sun;
    int weight = 0; // hard aspects, luminaries and the slow benefic/malefic weigh most
    friend bool operator==(const RankedAspect&, const RankedAspect&) = default;
};

// "Saturn square your Moon" from a transiting body and its aspect note.
[[nodiscard]] std::string aspectLabel(Planet planet, const std::string& note);

// At most `max` aspect notes of all transits, heaviest first; notes of equal
// weight keep the order of the transits.
[[nodiscard]] std::vector<RankedAspect> topNatalAspects(
    const std::vector<TransitPosition>& transits, std::size_t max = 8);

} // namespace velari::engine
