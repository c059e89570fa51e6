#pragma once

#include "engine/ephemeris/enums.h"
#include "engine/text/bilingual_text.h"
#include "reports/kundli/report_data.h"

#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

// The lines and cells the report's sections show for the report data's
// values: where the values become text, in the report's language.
namespace velari::reports {

[[nodiscard]] QString resolvedText(
    const engine::BilingualText& text, engine::InterpretationLocale locale);
[[nodiscard]] QStringList resolvedLines(
    const std::vector<engine::BilingualText>& texts, engine::InterpretationLocale locale);

// "Sade Sati: peak (over Moon sign) (active)" and its Hindi; without
// `markActive` (the summary) the phase alone.
[[nodiscard]] QString sadeSatiLine(
    const engine::SadeSatiStatus& status, bool markActive, engine::InterpretationLocale locale);
// (Jupiter, Taurus, H2 from Lagna), or its Hindi; bilingual: each cell its
// English, a line feed and its Hindi.
[[nodiscard]] QStringList transitCells(
    const ReportTransitRow& row, engine::InterpretationLocale locale);
// "Saturn (H10): <reading> · <SAV strength>" for each line.
[[nodiscard]] QStringList gocharPhalLines(
    const std::vector<engine::GocharLine>& lines, engine::InterpretationLocale locale);
// ("Vara", "Thursday"), ("Tithi ends", "14:05"), ... in the report's order.
[[nodiscard]] std::vector<LabelValue> birthPanchangPairs(const ReportBirthPanchang& panchang);

// Two lines for the summary, five for the standard report, eight for the full
// one. A name without Latin letters has no name numbers: "—".
[[nodiscard]] QStringList numerologyLines(
    const engine::NumerologyReport& report, engine::KundliReportPreset preset);
// The placements, the active debts and (when there) the year's reading.
[[nodiscard]] QStringList lalKitabLines(
    const ReportLalKitab& lalKitab, engine::InterpretationLocale locale);
// "Yogini Maha: Mangala (1990-1991), ..." for the first two systems.
[[nodiscard]] QStringList otherDashaSummaryLines(const std::vector<ReportDashaTable>& tables);
// "Yogini Maha Dasha", "Char Maha Dasha", ...
[[nodiscard]] QString otherDashaTitle(engine::DashaSystemType system);
// The Muntha; beyond the summary the first eight key events and the areas.
[[nodiscard]] QStringList yearlyForecastLines(const engine::YearlyForecast& forecast, bool summary);
[[nodiscard]] QStringList vargaHighlightLines(const std::vector<engine::VargaSummary>& summaries);
// The Atmakaraka, the Karakamsha and its reading; in the full report every
// karaka and the Ishta Devta.
[[nodiscard]] QStringList jaiminiLines(const ReportJaimini& jaimini);
[[nodiscard]] QStringList divisionalLagnaLines(
    const std::vector<std::pair<engine::VargaType, std::string>>& lagnas);
[[nodiscard]] QStringList arudhaPadaLines(const std::vector<engine::ArudhaPada>& padas);
[[nodiscard]] QStringList vimshopakaLines(const ReportStrengths& strengths);
[[nodiscard]] QStringList bavLines(const ReportStrengths& strengths);
[[nodiscard]] QStringList shadbalaDetailLines(const ReportStrengths& strengths);
// The first eight sahams, six Tajika yogas and the first Mudda antar, its
// dates on the kundli's clock.
[[nodiscard]] QStringList varshaphalDetailLines(
    const engine::VarshaphalYear& year, const app::ZoneClock& clock);
[[nodiscard]] QStringList gemstoneLines(const std::vector<engine::GemstoneRecommendation>& gems);
[[nodiscard]] QStringList rudrakshaLines(const std::vector<engine::RudrakshaRecommendation>& beads);

} // namespace velari::reports
