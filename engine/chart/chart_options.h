#pragma once

#include "engine/ephemeris/enums.h"

#include <string>

namespace velari::engine {

// The choices of a natal chart besides the flags.
struct ChartOptions {
    bool includeOuterPlanets = false;
    NodeType nodeType = NodeType::mean;
    std::string houseSystem = "W"; // a Swiss Ephemeris house-system letter
};

} // namespace velari::engine
