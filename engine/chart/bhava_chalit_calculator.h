#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

class EphemerisService;

// One body's Bhava Chalit house.
struct ChalitHouse {
    std::string body; // display name: "Sun" .. "Pluto", "Rahu", "Ketu"
    int house = 1; // 1..12
    friend bool operator==(const ChalitHouse&, const ChalitHouse&) = default;
};

// The house of each body between sidereal Placidus cusps.
class BhavaChalitCalculator {
public:
    explicit BhavaChalitCalculator(const EphemerisService& ephemeris);

    // Twelve sidereal Placidus cusps (house 1 first) under the true ayanamsa
    // of the mode, so that cusps and planets share one frame.
    [[nodiscard]] std::array<double, 12> chalitCusps(
        Instant instant, const GeographicLocation& location, SiderealMode mode) const;

    // One entry per planet of the chart in its order, then "Rahu" and "Ketu",
    // with cusps in the chart's own sidereal mode. Ephemeris errors pass through.
    [[nodiscard]] std::vector<ChalitHouse> chalitHouses(
        const VedicChart& chart, const GeographicLocation& location) const;

private:
    const EphemerisService& m_ephemeris;
};

} // namespace velari::engine
