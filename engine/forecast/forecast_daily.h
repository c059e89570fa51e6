#pragma once

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/dasha/yogini_dasha.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/gochar.h"
#include "engine/timing/gochar_analyzer.h"

#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

class EphemerisService;

// A short personal forecast of one day; every text in one locale, "" where
// nothing applies.
struct DailyForecast {
    std::string headline;
    std::vector<std::string> transitLines; // at most 4
    std::vector<std::string> transitPlanets; // the planet of each line, "Rahu" for a node
    std::string dashaSummary;
    std::string yoginiLine;
    std::string focusLine;
    std::string watchLine;
    std::string adviceLine;
    BilingualText headlinePair; // the headline in both languages
    friend bool operator==(const DailyForecast&, const DailyForecast&) = default;
};

// The transits of a snapshot as the insights engine reads them.
[[nodiscard]] std::vector<InsightTransit> insightTransitsOf(const TransitSnapshot& snapshot);

// The day's forecast from its transits, the insights and the running Yogini
// period. Holds only stateless calculators.
class DailyForecastEngine {
public:
    explicit DailyForecastEngine(const EphemerisService& ephemeris);

    // `date` is the wall clock at the place, read on `clock` (the place's),
    // and also the moment whose dashas run; `birth` is the birth's wall
    // clock. The transit chart is cast under `flags` and `nodeType`, those the
    // natal chart was cast with, so both share one zodiac. Throws
    // CalculationException for a date off the calendar or an offset beyond
    // 14 hours, and what the transit chart and the insights throw.
    [[nodiscard]] DailyForecast forecastDay(const CivilDateTime& birth, const CivilDateTime& date,
        InterpretationLocale locale, const GeographicLocation& location, const VedicChart& natal,
        const OffsetClock& clock, const CalculationFlags& flags, NodeType nodeType) const;

    // The forecast of a day whose transits are already known.
    [[nodiscard]] DailyForecast forecastFromSnapshot(const CivilDateTime& birth,
        const CivilDateTime& date, InterpretationLocale locale, const VedicChart& natal,
        const TransitSnapshot& snapshot) const;

private:
    GocharCalculator m_gochar;
    InsightsEngine m_insights;
    GocharAnalyzer m_analyzer;
    YoginiDashaCalculator m_yogini;
};

} // namespace velari::engine
