#pragma once

#include "app/reminders/remedy_log.h"
#include "assistant/answers/chart_answer.h"

#include <optional>
#include <string>
#include <string_view>

// The doshas and yogas the insights found in the selected kundli, one named
// dosha or yoga in detail, and the remedies for a dosha (from the chart, or
// from the dosha knowledge when the chart does not carry it).
namespace velari::assistant {

[[nodiscard]] ChartAnswer answerDoshas(const GuruChartContext& context, const IntentMatch& match,
    engine::InterpretationLocale locale, GuruReplyDetail detail);

// One dosha by its key ("manglik"): from the chart when it carries it, else
// from the knowledge table with the line that it is not prominent here.
[[nodiscard]] std::string answerDoshaDetail(const GuruChartContext& context,
    std::string_view doshaKey, engine::InterpretationLocale locale);

// Needs no chart: without one the knowledge table answers.
[[nodiscard]] std::string answerDoshaRemedy(const IntentMatch& match,
    const std::optional<GuruChartContext>& context, engine::InterpretationLocale locale,
    const std::optional<app::RemedyLog>& remedyLog);

[[nodiscard]] std::string answerYogas(const GuruChartContext& context, const IntentMatch& match,
    engine::InterpretationLocale locale, GuruReplyDetail detail);

// The yoga a yoga slot names ("raj_yoga" gives "Raj Yoga"), or "".
[[nodiscard]] std::string yogaNameOfSlot(std::string_view slot);

} // namespace velari::assistant
