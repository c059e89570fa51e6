#pragma once

#include "assistant/answers/chart_answer.h"
#include "engine/chart/vedic_chart_fwd.h"

#include <optional>
#include <string>

// Single facts of the selected kundli: where a planet or node stands, the
// birth nakshatra, and the outlook of one life area or of all.
namespace velari::assistant {

// The pada 1..4 of a planet's longitude (3°20′ steps within its nakshatra).
[[nodiscard]] int nakshatraPada(const engine::ChartPlanet& planet);

// "career" .. "travel" to its life area; none for anything else.
[[nodiscard]] std::optional<engine::LifeArea> lifeAreaFromSlot(
    const std::optional<std::string>& slot);

// The closing hint of the placement answer, Sun to Saturn; "" otherwise.
[[nodiscard]] std::string planetAdvice(engine::Planet planet, engine::InterpretationLocale locale);

// Also answers Rahu (the chart's node) and Ketu (opposite it, six houses on).
[[nodiscard]] std::string answerPlanetPlacement(
    const GuruChartContext& context, const IntentMatch& match, engine::InterpretationLocale locale);

[[nodiscard]] std::string answerNakshatra(
    const GuruChartContext& context, engine::InterpretationLocale locale);

[[nodiscard]] std::string answerLifeArea(
    const GuruChartContext& context, const IntentMatch& match, engine::InterpretationLocale locale);

} // namespace velari::assistant
