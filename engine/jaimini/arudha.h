#pragma once

#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

// The Arudha (pada) of one house.
struct ArudhaPada {
    std::string label; // "A1 (Arudha Lagna)" .. "A12 (Vyaya Pada)"
    std::string signName;
    int house = 1; // 1..12, counted by whole signs from the ascendant's sign
    friend bool operator==(const ArudhaPada&, const ArudhaPada&) = default;
};

// The twelve padas A1 .. A12 (A12 is the upapada). Throws std::invalid_argument
// for a non-finite longitude in the chart.
[[nodiscard]] std::vector<ArudhaPada> arudhaPadas(const VedicChart& chart);

// The Arudha sub-engine; stateless.
class ArudhaCalculator {
public:
    [[nodiscard]] std::vector<ArudhaPada> arudhaPadas(const VedicChart& chart) const
    {
        return velari::engine::arudhaPadas(chart);
    }
};

} // namespace velari::engine
