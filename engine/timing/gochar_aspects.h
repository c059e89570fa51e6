#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/timing/transit_position.h"

#include <cstddef>
#include <string>
#include <vector>

namespace velari::engine {

// A transit's drishti or conjunction, ranked for the transit tab and the
// home card.
struct RankedAspect {
    TransitAspect aspect;
    std::string label; // "Saturn aspects your Moon (10th drishti)"
    Planet planet = Planet::sun; // the transiting body
    int weight = 0; // conjunctions, the Moon and Lagna, and the slow grahas weigh most
    friend bool operator==(const RankedAspect&, const RankedAspect&) = default;
};

// Jupiter, Venus, Mercury and the Moon; the Sun, Mars, Saturn and the nodes
// are the natural malefics.
[[nodiscard]] bool isNaturalBenefic(Planet planet);

// The reading of a transiting body's aspect on a natal point:
// "Saturn aspects your Moon (10th drishti)", "Jupiter conjoins your Venus",
// "Mars in your Lagna"; in Hindi "शनि की आपके चंद्र पर दशम दृष्टि",
// "गुरु की आपके शुक्र से युति", "मंगल आपके लग्न में". Bilingual gives the
// English, a blank line and the Hindi.
[[nodiscard]] std::string aspectLabel(Planet planet, const TransitAspect& aspect,
    InterpretationLocale locale = InterpretationLocale::en);

// At most `max` aspects of all transits, heaviest first, labelled in the
// locale; aspects of equal weight keep the order of the transits.
[[nodiscard]] std::vector<RankedAspect> topNatalAspects(
    const std::vector<TransitPosition>& transits, std::size_t max = 8,
    InterpretationLocale locale = InterpretationLocale::en);

} // namespace velari::engine
