#pragma once

#include "assistant/answers/chart_answer.h"

#include <string>
#include <string_view>

// The running Vimshottari chain of the selected kundli, read from its
// insights: as the current dasha (theme first, then dates) and as the
// timeline of when each level changes (dates first, with period cards).
namespace velari::assistant {

// The closing hint of the running-dasha answer for a Vimshottari lord
// ("Saturn"), or "" for any other name.
[[nodiscard]] std::string runningDashaHint(
    std::string_view lord, engine::InterpretationLocale locale);

// The Vimshottari balance at birth: the lord whose mahadasha was running at
// birth and how much of it was left, in years, months and days.
[[nodiscard]] std::string answerDashaBalance(
    const GuruChartContext& context, engine::InterpretationLocale locale);
// True when the question asks for the balance at birth, not the running dasha.
[[nodiscard]] bool asksForDashaBalance(const std::string& question);

// `expanded` (the follow-up) shows more rows.
[[nodiscard]] std::string answerRunningDasha(const GuruChartContext& context,
    engine::InterpretationLocale locale, GuruReplyDetail detail, bool expanded = false);

[[nodiscard]] ChartAnswer answerDashaTimeline(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail);

// When a life event is likely ("When will I marry?"): the periods of the
// Vimshottari timeline from `now` (the kundli's wall clock) whose lords
// signify it — the lord of its house, its karaka and the planets in that
// house — both lords first. `event` is the event slot: "marriage",
// "career", "children" or "house".
[[nodiscard]] ChartAnswer answerEventTiming(const GuruChartContext& context, std::string_view event,
    const engine::CivilDateTime& now, engine::InterpretationLocale locale, GuruReplyDetail detail);

} // namespace velari::assistant
