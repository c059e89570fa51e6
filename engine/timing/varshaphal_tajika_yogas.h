#pragma once

#include "engine/yoga/yoga_detector.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace velari::engine {

struct VedicChart;

// The name of each Tajika yoga in both languages, the one source of the names
// the detector gives and the Hindi that every page shows for them.
struct TajikaYogaName {
    std::string_view en;
    std::string_view hi;
};
inline constexpr std::array<TajikaYogaName, 6> TajikaYogaNames { {
    { "Ishkavala Yoga", "इक्कबाल योग" },
    { "Induvara Yoga", "इंदुवार योग" },
    { "Gajakesari (Varsha)", "गजकेसरी (वर्षफल)" },
    { "Ithasala Yoga", "इत्थशाल योग" },
    { "Eesal Yoga", "ईसल योग" },
    { "Manahoo Yoga", "मणऊ योग" },
} };

// The Hindi name of a Tajika yoga named in English; none for any other name.
[[nodiscard]] std::optional<std::string_view> tajikaYogaHindiName(std::string_view english);

// The Tajika yogas of an annual chart (category "Tajika"), after Tajika
// Neelakanthi: the placement yogas Ishkavala and Induvara, the annual
// Gajakesari, Ithasala and Eesal of four pairs, and Manahoo of Mars near the
// Sun. Bodies missing from the chart fail every rule that needs them.
class TajikaYogaDetector {
public:
    [[nodiscard]] std::vector<YogaResult> detect(const VedicChart& annualChart) const;
};

} // namespace velari::engine
