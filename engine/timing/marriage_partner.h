#pragma once

#include "engine/chart/vedic_chart.h"

#include <optional>
#include <string>

namespace velari::engine {

// One partner: the natal chart when known (its Moon gives the birth
// nakshatra) and the name of the saved profile the partner was chosen from.
// The tithi and Tara are judged only when at least one partner has a profile.
struct MarriagePartner {
    std::optional<VedicChart> chart;
    std::optional<std::string> profileName;
};

} // namespace velari::engine
