#include "engine/timing/moment_chart.h"

#include "engine/ephemeris/ephemeris_service.h"

namespace velari::engine {

VedicChart castMomentChart(const EphemerisService& ephemeris, Instant instant,
    const CalculationFlags& flags, const GeographicLocation& location, const ChartOptions& options,
    int utcOffsetMinutes)
{
    VedicChart chart
        = VedicChartCalculator(ephemeris).calculateChart(instant, flags, location, options);
    chart.utcOffsetMinutes = utcOffsetMinutes;
    return chart;
}

} // namespace velari::engine
