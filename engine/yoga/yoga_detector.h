#pragma once

#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

// One yoga found in a chart. `name` is unique within one detection.
struct YogaResult {
    std::string name; // e.g. "Gajakesari Yoga"
    std::string category; // "Raj", "Dhana", "Buddhi", "Arishta" or "Daridra"
    std::string description; // one line stating the rule
    std::vector<std::string> planets; // display names, possibly empty
    friend bool operator==(const YogaResult&, const YogaResult&) = default;
};

// Arishta and Daridra yogas afflict the chart; every other category supports it.
[[nodiscard]] bool isAfflictingYoga(const YogaResult& yoga);

// Stateless. Checks twenty-five classical combinations; a planet missing from
// the chart has no house and fails every rule that needs one.
class YogaDetector {
public:
    // The yogas present, in the fixed order of the rules; each name at most
    // once (a rule that holds several times reports its first instance).
    [[nodiscard]] std::vector<YogaResult> detectYogas(const VedicChart& chart) const;
};

} // namespace velari::engine
