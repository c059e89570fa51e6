#pragma once

#include "assistant/answers/chart_answer.h"

#include <optional>
#include <string>

// The planets of the selected kundli in one state: exalted, debilitated, in
// their own sign, retrograde or combust.
namespace velari::assistant {

enum class PlanetState { exalted, debilitated, ownSign, retrograde, combust };

// The state a question asks about, from its words (English, Devanagari and
// romanised Hindi); none when it names no state.
[[nodiscard]] std::optional<PlanetState> planetStateAsked(const std::string& question);

// Every one of the seven planets, Sun .. Saturn, in that state in the
// chart, with its sign and house, or a line saying none is. The nodes are
// left out: they always move backwards and have no sign of their own.
[[nodiscard]] ChartAnswer answerPlanetsInState(
    const GuruChartContext& context, PlanetState state, engine::InterpretationLocale locale);

} // namespace velari::assistant
