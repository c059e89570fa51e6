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
[[nodiscard]] std::string dashaLordTheme(
    std::string_view lord, engine::InterpretationLocale locale);

// `expanded` (the follow-up) shows more rows.
[[nodiscard]] std::string answerRunningDasha(const GuruChartContext& context,
    engine::InterpretationLocale locale, GuruReplyDetail detail, bool expanded = false);

[[nodiscard]] ChartAnswer answerDashaTimeline(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail);

} // namespace velari::assistant
