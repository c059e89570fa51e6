#pragma once

#include "engine/common/time.h"
#include "engine/timing/prashna.h"

#include <optional>
#include <string>

// The Prashna screen's texts as plain functions, testable without widgets.
namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::screens {

// The sign name of floor(ascendant / 30), taken modulo 12.
[[nodiscard]] std::string prashnaLagnaSign(const engine::VedicChart& chart);
// The Lagna as a reader checks it: its sign and the degree within it,
// "Taurus 15° 30'".
[[nodiscard]] std::string prashnaLagnaText(const engine::VedicChart& chart);

struct NakshatraPada {
    int nakshatra = 0; // 0 .. 26
    int pada = 1; // 1 .. 4
    friend bool operator==(const NakshatraPada&, const NakshatraPada&) = default;
};
// Counted in whole thirds of a degree, floor(3L / 40) and floor(3L / 10), so a
// longitude on a pada boundary (40.0°) falls in the pada it starts and never
// in the one before through a rounding of 40 / 3.
[[nodiscard]] NakshatraPada prashnaNakshatraPada(double longitudeDeg);

// "Moon: Taurus H2 Rohini P2" for each of Sun, Moon, Mars, Mercury, Jupiter,
// Venus and Saturn the chart holds, after "Cast at: ", "Lagna: " and
// "Verdict: " lines and an empty one; every line ends with a line feed.
// castAtText is the cast moment on the place's clock, already formatted.
[[nodiscard]] std::string prashnaSummaryText(
    const engine::PrashnaResult& result, const std::optional<std::string>& castAtText);

} // namespace velari::screens
