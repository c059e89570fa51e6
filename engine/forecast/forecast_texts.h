#pragma once

// The fixed texts and small helpers the daily, weekly, monthly and yearly
// forecasts share: advice by life area and by dasha lord, Yogini themes,
// weekday names and the dated event line.

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"
#include "engine/dasha/dasha_period.h"
#include "engine/ephemeris/enums.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/text/bilingual_text.h"
#include "engine/timing/transit_events.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velari::engine {

// The strongest (or weakest) area by the insights' own scores; equal scores
// keep the LifeArea order. None for an empty list.
[[nodiscard]] std::optional<LifeAreaInsight> strongestLifeArea(
    const std::vector<LifeAreaInsight>& areas, bool strongest = true);

// One line of advice for a life area.
[[nodiscard]] std::string focusAdvice(LifeArea area, InterpretationLocale locale);
// One line of advice for a dasha lord ("Jupiter"); a general line for any other name.
[[nodiscard]] std::string dashaThemeAdvice(std::string_view lord, InterpretationLocale locale);
// The theme of a Yogini period ("Mangala"); a general line for any other name.
[[nodiscard]] std::string yoginiPeriodTheme(
    std::string_view yogini, InterpretationLocale locale = InterpretationLocale::en);
// "Running Yogini: Dhanya. ..." for the Yogini maha period running at `date`
// (the first period when none contains it); "" without periods.
[[nodiscard]] std::string runningYoginiLine(const CivilDateTime& date, InterpretationLocale locale,
    const std::vector<DashaPeriod>& yoginiMahadashas);

// 00:00 of the Monday of the ISO week holding `date`.
[[nodiscard]] CivilDateTime weekStart(const CivilDate& date);
[[nodiscard]] bool isAntarPeriod(const DashaPeriod& period);

// "Mon", .. "Sun" (index 0 = Monday); the Hindi names only for the hi locale.
[[nodiscard]] std::string_view shortWeekdayName(int weekdayIndex, InterpretationLocale locale);

// "2025-03-14: Jupiter enters Gemini": the event's civil date and its description.
[[nodiscard]] std::string eventLine(const TransitEvent& event);
// The same line in a locale: the English description, or the event said in
// Hindi from its planet, sign and houses ("2025-03-14: गुरु का मिथुन राशि में
// प्रवेश"); bilingual gives both, one blank line apart.
[[nodiscard]] BilingualText eventLinePair(const TransitEvent& event);
// The same with the date as the caller writes it: "<dateText>: <event>" in
// each language.
[[nodiscard]] BilingualText datedEventPair(const std::string& dateText, const TransitEvent& event);
// The event alone, without its date, in both languages.
[[nodiscard]] BilingualText eventTextPair(const TransitEvent& event);
[[nodiscard]] std::string eventLine(const TransitEvent& event, InterpretationLocale locale);

// A Sade Sati phase as the status or an event names it ("rising (12th from
// Moon)", "peak", "inactive", ...) in the locale's words; the English phase
// itself for the English locale and for a phase of no known name.
[[nodiscard]] std::string sadeSatiPhaseText(std::string_view phase, InterpretationLocale locale);
// "Sade Sati: Active (<phase>)" or "Sade Sati: Not active", and the Hindi
// "साढ़े साती: सक्रिय (<phase>)" or "साढ़े साती: सक्रिय नहीं".
[[nodiscard]] std::string sadeSatiStateLine(
    bool active, std::string_view phase, InterpretationLocale locale);

// Both halves trimmed at their ends.
[[nodiscard]] BilingualText trimmedPair(BilingualText text);
[[nodiscard]] std::string trimmedText(const std::string& text);

// Throws CalculationException for a date off the calendar or outside the
// years the ephemeris covers, and for a clock beyond 14 hours from UTC at
// the date's midnight.
void requireForecastDate(const CivilDate& date, const OffsetClock& clock);

} // namespace velari::engine
