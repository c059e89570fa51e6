#pragma once

#include "assistant/answers/chart_answer.h"
#include "engine/common/time.h"

// Answers on the special systems of the selected kundli: one divisional
// chart, the Yogini dasha, the Jaimini karakas with the Ishta Devta, and the
// Avakhada chakra of the Moon.
namespace velari::assistant {

// The Navamsa unless the "varga" slot names D10, D7 or D12; an asked planet
// or node ("planet" slot) gets its own line.
[[nodiscard]] ChartAnswer answerDivisional(const GuruChartContext& context,
    const IntentMatch& match, engine::InterpretationLocale locale, GuruReplyDetail detail);

// `now` is the local wall clock the running period is read at.
[[nodiscard]] ChartAnswer answerYoginiDasha(const GuruChartContext& context,
    engine::InterpretationLocale locale, GuruReplyDetail detail, const engine::CivilDateTime& now);

[[nodiscard]] ChartAnswer answerJaimini(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail);

[[nodiscard]] ChartAnswer answerAvakhada(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail);

} // namespace velari::assistant
