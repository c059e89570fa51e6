#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/jaimini/arudha.h"

#include <map>
#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

// A planet with its degree within its sign, [0, 30).
struct KarakaDegree {
    Planet planet = Planet::sun;
    double degreeInSign = 0;
    friend bool operator==(const KarakaDegree&, const KarakaDegree&) = default;
};

struct JaiminiResult {
    std::map<KarakaRole, Planet> karakas; // in role order, atmakaraka first
    std::string karakamshaSign; // the atmakaraka's D9 sign; "—" without one
    int karakamshaHouse = 0; // from the D9 lagna; 0 without an atmakaraka
    std::string d9LagnaSign;
    std::string upapadaSign; // the sign of A12
    int upapadaHouse = 0; // from the ascendant's sign
    // "Atmakaraka (AK): Mars — Soul significator ..." for each assigned role.
    std::map<KarakaRole, std::string> roleTexts;
    friend bool operator==(const JaiminiResult&, const JaiminiResult&) = default;
};

// The seven classical planets present in the chart (Rahu and Ketu take no
// part), highest degree in sign first; equal degrees keep the order Sun, Moon,
// Mars, Mercury, Jupiter, Venus, Saturn. Throws std::invalid_argument for a
// non-finite longitude.
[[nodiscard]] std::vector<KarakaDegree> karakaOrder(const VedicChart& chart);

// The chara karakas, the karakamsha, the D9 lagna and the upapada.
[[nodiscard]] JaiminiResult calculateJaimini(const VedicChart& chart);

// The facade's Jaimini sub-engine; stateless.
class JaiminiCalculator {
public:
    [[nodiscard]] JaiminiResult calculateJaimini(const VedicChart& chart) const
    {
        return velari::engine::calculateJaimini(chart);
    }
    [[nodiscard]] std::vector<KarakaDegree> karakaOrder(const VedicChart& chart) const
    {
        return velari::engine::karakaOrder(chart);
    }
    [[nodiscard]] std::vector<ArudhaPada> arudhaPadas(const VedicChart& chart) const
    {
        return velari::engine::arudhaPadas(chart);
    }
};

} // namespace velari::engine
