/*
 * Turns instants into a kundli's wall clock at a single offset for all dates, so summer-time
 * changes after the birth do not move it.
 */
#include "app/profile/kundli_clock.h"

#include "engine/chart/vedic_chart.h"

namespace velari::app {

int effectiveUtcOffsetMinutes(const KundliProfile& profile, const engine::VedicChart& chart)
{
    return chart.utcOffsetMinutes ? *chart.utcOffsetMinutes : effectiveUtcOffsetMinutes(profile);
}

engine::CivilDateTime kundliWallClock(
    engine::Instant instant, const KundliProfile& profile, const engine::VedicChart& chart)
{
    return engine::civilAtOffset(instant, effectiveUtcOffsetMinutes(profile, chart));
}

} // namespace velari::app
