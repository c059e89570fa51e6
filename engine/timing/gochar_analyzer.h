#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/transit_insight.h"
#include "engine/timing/transit_position.h"

#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

// The reading of one transit, weighted by the natal Sarvashtakavarga.
struct GocharLine {
    Planet planet = Planet::sun;
    int houseFromLagna = 1;
    int houseFromMoon = 0;
    std::string text; // the house reading, then the house from the Moon
    std::string savLabel; // the strength of the transit sign's SAV points
    BilingualText textPair; // the same two texts in both languages
    BilingualText savPair;
    bool hindiOpensWithPlanet = false; // the Hindi reading starts by naming its planet
    friend bool operator==(const GocharLine&, const GocharLine&) = default;
};

// True where the Hindi house reading of the body opens with the body's name:
// the themed sentence does, a classical line of its own does not.
[[nodiscard]] bool gocharHindiLineOpensWithPlanet(const std::string& bodyName, int houseFromLagna);

// The house reading of a body (by display name, or "Rahu") transiting a house
// 1..12 from the natal Lagna, resolved for the locale.
[[nodiscard]] std::string gocharHouseLine(
    const std::string& bodyName, int houseFromLagna, InterpretationLocale locale);

// The label of a sign's SAV points, resolved for the locale.
[[nodiscard]] std::string savStrengthLabel(int points, InterpretationLocale locale);

class GocharAnalyzer {
public:
    // One line per transit, in the same order. English unless told otherwise.
    [[nodiscard]] std::vector<GocharLine> transitsFromMoon(const VedicChart& natal,
        const std::vector<TransitPosition>& transits,
        InterpretationLocale locale = InterpretationLocale::en) const;
};

class TransitInsightBuilder {
public:
    // One row per transit: the reading and its SAV label as detail.
    [[nodiscard]] std::vector<TransitInsight> rows(const std::vector<TransitPosition>& transits,
        InterpretationLocale locale, const VedicChart& natal) const;
};

} // namespace velari::engine
