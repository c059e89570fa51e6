#pragma once

#include "assistant/answers/chart_answer.h"

// The chart summary with its birth-chart card, and the strength answers:
// Shadbala's weakest and strongest grahas in virupas, and the
// Sarvashtakavarga's total and its strongest and weakest houses.
namespace velari::assistant {

// `expanded` (the follow-up) lists more placements.
[[nodiscard]] ChartAnswer answerChartSummary(const GuruChartContext& context,
    engine::InterpretationLocale locale, GuruReplyDetail detail, bool expanded = false);

[[nodiscard]] ChartAnswer answerPlanetStrength(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail);

[[nodiscard]] ChartAnswer answerAshtakavarga(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail);

} // namespace velari::assistant
