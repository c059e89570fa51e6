#pragma once

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/ephemeris/value_types.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/timing/gochar.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/varshaphal.h"

#include <string>
#include <vector>

namespace velari::engine {

struct VedicChart;

class EphemerisService;

struct ForecastQuarter {
    int quarter = 1; // 1..4
    std::string muddaText; // the narrator's quarter line
    std::vector<std::string> eventLines; // at most 5 event descriptions
    std::string muddaLords; // the quarter line without its label
    friend bool operator==(const ForecastQuarter&, const ForecastQuarter&) = default;
};

struct YearlyForecast {
    VarshaphalYear varshaphal;
    TransitCalendar calendar;
    std::string munthaSummary;
    std::vector<ForecastQuarter> quarters; // the four calendar quarters
    std::vector<LifeAreaInsight> lifeAreas; // the insights of 1 July
    std::vector<std::string> keyEvents; // Sade Sati lines, then at most 12 sign ingresses
    std::vector<TransitEvent> keyTransitEvents; // the events of those lines, in their order
    std::vector<std::string> sahamLines; // at most 6
    InterpretationLocale locale = InterpretationLocale::en; // the locale of its texts
};

// The lines of an annual chart, in a locale (English by default). Stateless.
class VarshaphalNarrator {
public:
    // "Varshaphal 2025: Muntha in Leo (house 5), lord Sun, Varshesh Mars."
    // and, with Tajika yogas, " Tajika yogas: " and their names.
    // In Hindi: "वर्षफल 2025: मुंथा सिंह राशि में (पाँचवें भाव में), स्वामी सूर्य,
    // वर्षेश मंगल।" and the Tajika yogas after "ताजिक योग: ".
    [[nodiscard]] std::string munthaSummary(
        const VarshaphalYear& year, InterpretationLocale locale = InterpretationLocale::en) const;
    // The four calendar quarters of `year` (January to March is Q1, on
    // `clock`, each boundary at its own offset), each naming the Mudda periods
    // that overlap its three months, so that a period across
    // two quarters is named in both: "Q1: Mudda dasha lords — Ketu, Venus";
    // "—" for a quarter no period reaches.
    [[nodiscard]] std::vector<std::string> quarterLines(
        const std::vector<MuddaPeriod>& muddaPeriods, int year, const OffsetClock& clock,
        InterpretationLocale locale = InterpretationLocale::en) const;
    // The same lines without their labels: "Mudda dasha lords — Ketu, Venus".
    [[nodiscard]] std::vector<std::string> quarterLordTexts(
        const std::vector<MuddaPeriod>& muddaPeriods, int year, const OffsetClock& clock,
        InterpretationLocale locale = InterpretationLocale::en) const;
    // "Punya in Cancer (house 4): Merit and fortune." for the first six sahams.
    [[nodiscard]] std::vector<std::string> sahamLines(
        const VarshaphalYear& year, InterpretationLocale locale = InterpretationLocale::en) const;
};

// The calendar year's events grouped by calendar quarter (January to March
// is quarter 1), paired with the quarter lines; at most 5 descriptions each.
[[nodiscard]] std::vector<ForecastQuarter> forecastQuarters(
    const std::vector<std::string>& quarterLines, const TransitCalendar& calendar,
    InterpretationLocale locale = InterpretationLocale::en);

// The calendar's Sade Sati events, then its first 12 sign ingresses.
[[nodiscard]] std::vector<TransitEvent> keyTransitEvents(const TransitCalendar& calendar);
// The Sade Sati event lines, then those of the first 12 sign ingresses.
[[nodiscard]] std::vector<std::string> keyEventLines(
    const TransitCalendar& calendar, InterpretationLocale locale = InterpretationLocale::en);

// The year of a natal chart in one record. The calendar comes from the given
// calculator, which keeps recent years.
class YearlyForecastEngine {
public:
    YearlyForecastEngine(const EphemerisService& ephemeris, const TransitEventCalculator& events);

    // The Varshaphal of `year`, its calendar year of transit events (civil
    // days on `clock`) and the insights at 00:00 of 1 July in
    // `locale`. The calendar and the transit chart are cast under `flags`
    // (the chart under `nodeType`), those of the natal chart. Throws
    // CalculationException for a year the ephemeris does not cover, and what
    // the Varshaphal, the calendar and the transit chart throw.
    [[nodiscard]] YearlyForecast forecastYear(const CivilDateTime& birth,
        const GeographicLocation& location, const VedicChart& natal, int year,
        InterpretationLocale locale, const OffsetClock& clock, const CalculationFlags& flags,
        NodeType nodeType) const;

private:
    VarshaphalCalculator m_varshaphal;
    GocharCalculator m_gochar;
    const TransitEventCalculator& m_events;
    InsightsEngine m_insights;
    VarshaphalNarrator m_narrator;
};

} // namespace velari::engine
