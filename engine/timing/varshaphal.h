#pragma once

#include "engine/chart/vedic_chart.h"
#include "engine/common/time.h"
#include "engine/ephemeris/value_types.h"
#include "engine/timing/varshaphal_mudda_dasha.h"
#include "engine/timing/varshaphal_muntha.h"
#include "engine/timing/varshaphal_sahams.h"
#include "engine/timing/varshaphal_tajika_yogas.h"
#include "engine/yoga/yoga_detector.h"

#include <string>
#include <vector>

namespace velari::engine {

class EphemerisService;

// The Tajika annual chart of one year of life and its readings.
struct VarshaphalYear {
    int year = 0; // the calendar year of the solar return
    int completedYears = 0; // age at the return
    Instant solarReturn {}; // UTC
    VedicChart annualChart;
    int munthaHouse = 1;
    std::string munthaSign;
    std::string munthaLord;
    std::string lagnaLord; // lord of the annual Lagna
    std::vector<Saham> sahams;
    std::vector<MuddaPeriod> muddaPeriods; // nine, level maha
    std::vector<MuddaPeriod> subPeriods; // 81, nine per Mudda period, level antar
    std::vector<YogaResult> tajikaYogas;
};

// The readings of a cast annual chart. `nextSolarReturn` closes the year of
// the Mudda dasha. Throws CalculationException when the natal chart has no
// Moon or the annual chart no Sun.
[[nodiscard]] VarshaphalYear varshaphalOfCharts(const VedicChart& natal, int year,
    Instant solarReturn, Instant nextSolarReturn, VedicChart annualChart);

// Finds the solar return of a year and casts and reads its chart. The natal
// chart's own sidereal mode rules the search and the annual chart, so the
// annual Sun stands on the natal Sun's degree in the same zodiac.
class VarshaphalCalculator {
public:
    explicit VarshaphalCalculator(const EphemerisService& ephemeris);

    // The year's chart at the place (mean node, no outer planets, whole-sign
    // houses). Throws CalculationException for a natal chart without the Sun
    // or Moon and for a year before the birth year, and what the ephemeris
    // and the chart calculator throw.
    [[nodiscard]] VarshaphalYear varshaphal(
        const GeographicLocation& location, const VedicChart& natal, int year) const;

    // The return in `year`, searched from the birth's wall-clock date and time
    // in that year; 29 February carries over to 1 March in a common year.
    // `utcOffsetMinutes` is the offset the birth was read at: it only places
    // the search's start, which the search itself then corrects.
    [[nodiscard]] Instant solarReturn(Instant birth, int year, double natalSunLongitudeDeg,
        SiderealMode mode, int utcOffsetMinutes = 0) const;

private:
    const EphemerisService& m_ephemeris;
};

} // namespace velari::engine
