#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/text/bilingual_text.h"

#include <string>

namespace velari::engine {

// A transit row of the chart insights: the transiting body, its sign, its
// houses from the natal Lagna and Moon, and its display texts. One type for
// the insights engine and the gochar reading, which both build such rows.
struct TransitInsight {
    Planet planet = Planet::sun;
    std::string sign;
    int houseFromLagna = 1;
    int houseFromMoon = 0; // 0 when the natal chart has no Moon
    std::string title; // "Saturn in Pisces"
    std::string detail; // "Saturn in Pisces · H11", or the reading and its SAV label
    BilingualText detailPair; // the detail in both languages
    friend bool operator==(const TransitInsight&, const TransitInsight&) = default;
};

} // namespace velari::engine
