#pragma once

#include "engine/timing/varshaphal.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

struct VedicChart;

// A slow graha in its Lal Kitab house of the annual chart.
struct LalKitabTransit {
    std::string planet; // display name, "Rahu" and "Ketu" for the nodes
    int house = 1; // 1..12, counted from the annual Lagna
    std::string sign; // the fixed sign of the house
    std::string line;
    friend bool operator==(const LalKitabTransit&, const LalKitabTransit&) = default;
};

// The Lal Kitab reading of one Varshaphal year; every text is English but
// `summaryHi`, the summary in Hindi.
struct LalKitabYearReading {
    int munthaHouse = 1;
    std::string varshesh; // the annual Lagna lord as the Varshaphal names it
    std::string yearTheme;
    std::string varsheshLine;
    std::vector<LalKitabTransit> transits; // Jupiter, Saturn (when present), Rahu, Ketu
    std::string summary;
    std::string summaryHi;
    friend bool operator==(const LalKitabYearReading&, const LalKitabYearReading&) = default;
};

// The tone of the year for a Muntha house, the house first clamped to 1..12.
[[nodiscard]] std::string lalKitabYearTheme(int munthaHouse);

// "Varshesh <name> activates Lal Kitab house <house> this year — ...".
[[nodiscard]] std::string varsheshLine(std::string_view varshesh, int house);

// A house theme as the annual reading quotes it: whole up to `limit`
// characters, else its first `limit` characters and "…".
[[nodiscard]] std::string lalKitabThemeExcerpt(std::string_view theme, std::size_t limit = 160);

// Stateless and needs no ephemeris: reads a Varshaphal year already cast.
class LalKitabYearEngine {
public:
    [[nodiscard]] LalKitabYearReading read(
        const VedicChart& natal, const VarshaphalYear& varsha, int year) const;
};

} // namespace velari::engine
