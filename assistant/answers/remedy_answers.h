#pragma once

#include "app/reminders/remedy_log.h"
#include "assistant/answers/chart_answer.h"

#include <optional>
#include <string>

// Remedial advice for the selected kundli: weak-planet and dosha remedies,
// gemstones and rudraksha, and the Lal Kitab reading. Each reads the chart
// through the engine's stateless advisors; a failing engine call is passed
// on to the caller.
namespace velari::assistant {

// "Remedy streak: 3 day(s) — last logged Mar 5, 2026." and its Hindi form,
// the date the last logged moment in local time; "" without a log or streak.
[[nodiscard]] std::string remedyStreakLine(
    const std::optional<app::RemedyLog>& log, engine::InterpretationLocale locale);

// The reply detail does not change this answer.
[[nodiscard]] std::string answerRemedies(const GuruChartContext& context,
    engine::InterpretationLocale locale, const std::optional<app::RemedyLog>& remedyLog);

// One planet's remedies ("Remedies for Saturn"): its state in the chart,
// its gemstone and mantra. `planetWord` is the planet slot.
[[nodiscard]] std::string answerPlanetRemedy(const GuruChartContext& context,
    std::string_view planetWord, engine::InterpretationLocale locale);
[[nodiscard]] ChartAnswer answerGemstones(const GuruChartContext& context,
    engine::InterpretationLocale locale, const std::optional<app::RemedyLog>& remedyLog,
    GuruReplyDetail detail);

[[nodiscard]] std::string answerLalKitab(
    const GuruChartContext& context, engine::InterpretationLocale locale, GuruReplyDetail detail);

} // namespace velari::assistant
