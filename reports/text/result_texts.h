#pragma once

#include "app/profile/kundli_profile.h"
#include "engine/chart/vedic_chart_fwd.h"
#include "engine/ephemeris/enums.h"
#include "engine/lal_kitab/lal_kitab_engine.h"
#include "engine/matching/match_insights_engine.h"
#include "engine/numerology/numerology_engine.h"
#include "reports/text/text_document.h"

#include <optional>
#include <string>
#include <string_view>

// The plain texts of one finished result each, for copying and sharing. They
// compute nothing: they lay out the fields of the result they are given.
namespace velari::engine {
struct YearlyForecast;
} // namespace velari::engine

namespace velari::reports {

// Calendar events listed in the yearly text; the rest is counted.
inline constexpr std::size_t YearlyCalendarEventLimit = 50;

// "VELARI — YEARLY FORECAST <year>", the Muntha summary, key dates, Mudda
// periods, life areas, the four quarters, sahams and the first 50 calendar
// events ("… and N more" beyond them).
[[nodiscard]] std::string yearlyForecastText(const engine::YearlyForecast& forecast, int year,
    std::string_view name, const TextFrame& frame);

// The match as text: partners, score and band, each comparison, the koota
// breakdown and, when both charts are given, their Lagna and Moon.
[[nodiscard]] std::string matchReportText(const std::optional<engine::VedicChart>& chartA,
    const std::optional<engine::VedicChart>& chartB, const app::KundliProfile& profileA,
    const app::KundliProfile& profileB, const engine::MatchInsights& insights,
    const TextFrame& frame);
// One partner's block of the match text.
void matchPartnerLines(
    TextDocument& document, std::string_view name, const engine::PartnerProfile& profile);

// The numbers, the narrative and the Lo Shu digits of a reading; a name
// without Latin letters has no name number and shows "—".
[[nodiscard]] std::string numerologyText(const engine::NumerologyReport& report,
    std::string_view name, engine::NumerologySystem system, const TextFrame& frame);

// Placements, debts and remedies of a Lal Kitab reading of the chart.
[[nodiscard]] std::string lalKitabText(const engine::LalKitabAnalysis& analysis,
    const engine::VedicChart& chart, const TextFrame& frame);

// The Lal Kitab reading as the full calculations write it: " · H" houses,
// each debt's text, and "Why:" lines under the planet remedies.
void lalKitabCalculationLines(TextDocument& document, const engine::LalKitabAnalysis& analysis);

// The numerology lines of the full calculations (Chaldean system).
void numerologyCalculationLines(TextDocument& document, const engine::NumerologyReport& report);

// The name number of a report, or "—" when the name has none.
[[nodiscard]] std::string nameNumberText(const std::optional<int>& number);

} // namespace velari::reports
