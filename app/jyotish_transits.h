#pragma once

#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"

namespace velari::engine {
struct TransitSnapshot;
struct VedicChart;
} // namespace velari::engine

namespace velari::app {

class JyotishService;
struct KundliProfile;

// The sky of a moment against a profile's natal chart, cast under the
// preferences that chart was cast with, so that natal and transit positions
// share one sidereal mode and node.
[[nodiscard]] engine::TransitSnapshot currentTransits(const JyotishService& service,
    const KundliProfile& profile, const engine::VedicChart& natal, engine::Instant moment,
    const ChartPreferences& preferences);

} // namespace velari::app
