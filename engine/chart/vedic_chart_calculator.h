#pragma once

#include "engine/chart/chart_options.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/common/time.h"
#include "engine/ephemeris/value_types.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velari::engine {

class EphemerisService;

// House 1..12 of a longitude between cusps (cusp i begins house i + 1; a
// span may wrap through 0°). A longitude on a cusp belongs to the house the
// cusp begins; one that matches no span (NaN) is in house 1.
[[nodiscard]] int houseBetweenCusps(double longitudeDeg, const std::array<double, 12>& cusps);

// House 1..12 of a longitude: by signs from the ascendant's sign for whole
// signs, else between the cusps.
[[nodiscard]] int houseOfLongitude(
    double longitudeDeg, VedicHouseMode houseMode, const ChartHouses& houses);

// Computes natal charts through the ephemeris service. The service's lock
// serialises the native calls; the calculator itself holds no state.
class VedicChartCalculator {
public:
    explicit VedicChartCalculator(const EphemerisService& ephemeris);

    // The complete natal chart, recording the birth's UTC offset (minutes
    // east; none for a chart of a moment whose wall clock is not known, which
    // the calculations that need the local date then refuse). Throws
    // CalculationException "Failed to calculate Vedic chart: ..." with the
    // failure as its cause, also for an offset of 24 hours or more.
    [[nodiscard]] VedicChart calculateChart(Instant instant, const CalculationFlags& flags,
        const GeographicLocation& location, std::optional<int> utcOffsetMinutes,
        const ChartOptions& options = {}) const;

    // Sidereal cusps and ascendant under the true ayanamsa of the mode, the
    // frame of the planets. For whole signs the cusps are the signs from the
    // ascendant's sign; the ascendant keeps its degree.
    [[nodiscard]] ChartHouses chartHouses(Instant instant, VedicHouseMode houseMode,
        const GeographicLocation& location, SiderealMode mode) const;

private:
    const EphemerisService& m_ephemeris;
};

} // namespace velari::engine
