#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/common/time.h"

namespace velari::engine {
struct VedicChart;
}

namespace velari::app {

// The offset of a kundli's wall clock, minutes east of UTC: the one its chart
// was cast with when the chart records it, else the profile's own (the stored
// offset, or the one estimated from the birth place). Every date and time a
// page shows for a kundli is on this clock, never on the machine's zone.
[[nodiscard]] int effectiveUtcOffsetMinutes(
    const KundliProfile& profile, const engine::VedicChart& chart);

// The kundli's wall clock at an instant: the instant at that offset.
[[nodiscard]] engine::CivilDateTime kundliWallClock(
    engine::Instant instant, const KundliProfile& profile, const engine::VedicChart& chart);

} // namespace velari::app
