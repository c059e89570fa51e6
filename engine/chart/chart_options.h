#pragma once

#include "engine/ephemeris/enums.h"

namespace velari::engine {

// The choices of a natal chart besides the flags.
struct ChartOptions {
    bool includeOuterPlanets = false;
    NodeType nodeType = NodeType::mean;
    // Whole signs from the ascendant's sign, or the Placidus cusps of the
    // Bhava Chalit (the letter the library is asked for comes from the mode).
    VedicHouseMode houseMode = VedicHouseMode::wholeSign;

    friend bool operator==(const ChartOptions&, const ChartOptions&) = default;
};

} // namespace velari::engine
