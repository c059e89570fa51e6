/*
 * Casts a chart by passing its arguments on to a calculator made for the one call, which takes the
 * UTC offset before the options, the reverse of the order here.
 */
#include "engine/timing/moment_chart.h"

#include "engine/chart/vedic_chart.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/ephemeris/ephemeris_service.h"

namespace velari::engine {

VedicChart castMomentChart(const EphemerisService& ephemeris, Instant instant,
    const CalculationFlags& flags, const GeographicLocation& location, const ChartOptions& options,
    std::optional<int> utcOffsetMinutes)
{
    return VedicChartCalculator(ephemeris).calculateChart(
        instant, flags, location, utcOffsetMinutes, options);
}

} // namespace velari::engine
