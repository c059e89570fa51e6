#pragma once

#include "engine/chart/chart_options.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/common/time.h"
#include "engine/ephemeris/value_types.h"

#include <optional>

namespace velari::engine {

class EphemerisService;

// The chart of a moment that the timing engines judge (a question, the sky
// of today, a solar return). Every such chart is cast here, so a change of
// the chart calculator's signature touches one place. `utcOffsetMinutes` is
// the wall clock the chart is read in (0 where none is known). Throws what
// the chart calculator throws.
[[nodiscard]] VedicChart castMomentChart(const EphemerisService& ephemeris, Instant instant,
    const CalculationFlags& flags, const GeographicLocation& location,
    const ChartOptions& options = {}, std::optional<int> utcOffsetMinutes = 0);

} // namespace velari::engine
