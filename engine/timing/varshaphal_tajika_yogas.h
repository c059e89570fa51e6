#pragma once

#include "engine/yoga/yoga_detector.h"

#include <vector>

namespace velari::engine {

struct VedicChart;

// The Tajika yogas of an annual chart (category "Tajika"), after Tajika
// Neelakanthi: the placement yogas Ishkavala and Induvara, the annual
// Gajakesari, Ithasala and Eesal of four pairs, and Manahoo of Mars near the
// Sun. Bodies missing from the chart fail every rule that needs them.
class TajikaYogaDetector {
public:
    [[nodiscard]] std::vector<YogaResult> detect(const VedicChart& annualChart) const;
};

} // namespace velari::engine
