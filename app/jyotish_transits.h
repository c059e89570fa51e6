#pragma once

#include "app/jyotish_service.h"

namespace velari::app {

// The sky of a moment against a profile's natal chart, cast under the same
// preferences as that chart (default: the service's), so that natal and
// transit positions share one sidereal mode and node.
[[nodiscard]] engine::TransitSnapshot currentTransits(const JyotishService& service,
    const KundliProfile& profile, const engine::VedicChart& natal, engine::Instant moment,
    const std::optional<ChartPreferences>& preferences = {});

} // namespace velari::app
