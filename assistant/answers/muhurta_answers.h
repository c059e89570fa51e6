#pragma once

// The best days ahead at the default city: the muhurta scan of the coming
// days and the ranked marriage days, with the selected kundli and a partner
// refining the ranking.

#include "assistant/answer_routing.h"
#include "assistant/answers/sky_source.h"
#include "assistant/answers/time_answers.h"

#include <optional>
#include <string>
#include <vector>

namespace velari::assistant {

// "Moderate" below 9, "Good" below 14, else "Strong".
[[nodiscard]] std::string muhurtaQualityLabel(int score, engine::InterpretationLocale locale);

[[nodiscard]] AnswerResult answerMuhurtaScan(
    const SkySource& sky, const TimeQuestion& question, const std::string& defaultCity);

// The partner is the "partner" slot's kundli, else the one the partner hint
// names among the others; the selected kundli is never its own partner.
[[nodiscard]] AnswerResult answerMarriageTiming(const SkySource& sky, const TimeQuestion& question,
    const std::optional<GuruChartContext>& context, const std::optional<app::KundliProfile>& kundli,
    const std::vector<app::KundliProfile>& profiles, const std::string& defaultCity);

} // namespace velari::assistant
