#pragma once

#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"

#include <optional>

namespace velari::engine {
struct TransitSnapshot;
struct VedicChart;
} // namespace velari::engine

namespace velari::app {

class JyotishService;
struct KundliProfile;

// The sky of a moment against a profile's natal chart, cast under the same
// preferences as that chart (default: the service's), so that natal and
// transit positions share one sidereal mode and node.
[[nodiscard]] engine::TransitSnapshot currentTransits(const JyotishService& service,
    const KundliProfile& profile, const engine::VedicChart& natal, engine::Instant moment,
    const std::optional<ChartPreferences>& preferences = {});

} // namespace velari::app
