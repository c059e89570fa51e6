#pragma once

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/numerology/numerology_engine.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/gochar.h"
#include "engine/timing/gochar_analyzer.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/varshaphal.h"

#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

class EphemerisService;

struct ForecastDayLine {
    std::string label; // "Mon 14/12"
    std::string text;
    friend bool operator==(const ForecastDayLine&, const ForecastDayLine&) = default;
};

struct WeeklyForecast {
    CivilDateTime weekStart; // 00:00 of the Monday
    std::string headline;
    std::string antarLine;
    std::vector<ForecastDayLine> days; // seven, Monday first
    std::vector<std::string> eventLines; // at most 5
    std::vector<TransitEvent> events; // the events of those lines, in their order
    BilingualText antarPair; // antarLine in both languages
    BilingualText firstDayPair; // the first day's text in both languages
    InterpretationLocale locale = InterpretationLocale::en; // the locale of its texts
    friend bool operator==(const WeeklyForecast&, const WeeklyForecast&) = default;
};

struct MonthlyForecast {
    int year = 0;
    int month = 1; // 1..12
    std::string headline;
    std::string muddaLine;
    std::string numerologyLine;
    std::vector<std::string> eventLines; // at most 3
    std::vector<TransitEvent> events; // the events of those lines, in their order
    InterpretationLocale locale = InterpretationLocale::en; // the locale of its texts
    friend bool operator==(const MonthlyForecast&, const MonthlyForecast&) = default;
};

// The week's headline: its antar line, then its first event with the date
// as `firstEventDate` writes it, or the first day's text when the week has no
// event; both halves trimmed.
[[nodiscard]] BilingualText weekHeadlinePair(
    const WeeklyForecast& week, const std::string& firstEventDate);

// The events of a span of civil dates (both ends included) from the calendars
// that cover it, in date order; `limit` caps the count.
[[nodiscard]] std::vector<TransitEvent> eventsBetween(const std::vector<TransitCalendar>& calendars,
    const CivilDate& first, const CivilDate& last, std::size_t limit);
[[nodiscard]] std::vector<BilingualText> eventPairsBetween(
    const std::vector<TransitCalendar>& calendars, const CivilDate& first, const CivilDate& last,
    std::size_t limit);
[[nodiscard]] std::vector<std::string> eventLinesBetween(
    const std::vector<TransitCalendar>& calendars, const CivilDate& first, const CivilDate& last,
    std::size_t limit, InterpretationLocale locale = InterpretationLocale::en);

// A day's text from its two strongest transits: the lines of the two bodies
// whose transit signs hold the most natal SAV points (equal points keep the
// transit order), or "Steady transit day." when there are none. The pair
// holds each language once (both halves alike outside the bilingual locale).
[[nodiscard]] BilingualText strongestTransitsPair(const VedicChart& natal,
    const std::vector<TransitPosition>& transits, InterpretationLocale locale);
[[nodiscard]] std::string strongestTransitsText(const VedicChart& natal,
    const std::vector<TransitPosition>& transits, InterpretationLocale locale);

// The week of a natal chart: the running Vimshottari antar, each day's two
// strongest transits and the transit events of the seven days. The year
// calendars come from the given calculator, which keeps recent years.
class WeeklyForecastEngine {
public:
    WeeklyForecastEngine(const EphemerisService& ephemeris, const TransitEventCalculator& events);

    // The ISO week (Monday to Sunday) holding `date`; days are civil days on
    // `clock`, each at its own offset. The transit charts and the calendar are cast under
    // `flags` (and the charts under `nodeType`), those of the natal chart.
    // Throws CalculationException for a date off the calendar, and what the
    // transit charts and the calendar throw.
    [[nodiscard]] WeeklyForecast forecastWeek(const CivilDateTime& birth,
        InterpretationLocale locale, const GeographicLocation& location, const VedicChart& natal,
        const CivilDate& date, const OffsetClock& clock, const CalculationFlags& flags,
        NodeType nodeType) const;

private:
    GocharCalculator m_gochar;
    const TransitEventCalculator& m_events;
    VimshottariDashaCalculator m_vimshottari;
    MultiLevelDashaCalculator m_multiLevel;
};

// The month of a natal chart: the Mudda lord of the Varshaphal in force at
// mid-month, the numerology personal month and the month's transit events.
class MonthlyForecastEngine {
public:
    MonthlyForecastEngine(const EphemerisService& ephemeris, const TransitEventCalculator& events);

    // The month's events come from the calendar cast under `flags` and
    // `nodeType`, those of the natal chart. Throws CalculationException for a month outside 1..12
    // or a year the ephemeris does not cover, and what the Varshaphal and the
    // calendar throw.
    [[nodiscard]] MonthlyForecast forecastMonth(const CivilDateTime& birth,
        InterpretationLocale locale, const GeographicLocation& location, int month,
        const VedicChart& natal, int year, const OffsetClock& clock, const CalculationFlags& flags,
        NodeType nodeType) const;

    // The Varshaphal whose year holds the moment: that of the moment's UTC year,
    // or of the year before when the moment falls before this year's solar
    // return (none before the birth year, whose own return is the birth).
    [[nodiscard]] VarshaphalYear varshaphalInForce(const GeographicLocation& location,
        const VedicChart& natal, const CivilDateTime& birth, Instant moment) const;

private:
    VarshaphalCalculator m_varshaphal;
    const TransitEventCalculator& m_events;
    MultiLevelDashaCalculator m_multiLevel;
    NumerologyEngine m_numerology;
};

} // namespace velari::engine
