#pragma once

// The answers about the sky against the selected kundli and at the moment of
// a question: KP sub-lords, a Prashna, the Varshaphal of a year, the current
// transits, Sade Sati and the dates of Sade Sati phases and of transits.

#include "assistant/answer_routing.h"
#include "assistant/answers/sky_source.h"
#include "assistant/answers/time_answers.h"

#include <optional>
#include <string>

namespace velari::assistant {

// The KP lords of a cusp (the 7th unless a house is named), of a graha or of
// a node; a body KP does not read, such as Uranus, is refused by name.
[[nodiscard]] AnswerResult answerKpQuery(const SkySource& sky, const app::CastKundli& natal,
    const TimeQuestion& question, const std::string& typedQuestion);
// Cast for the moment of the question (UTC) at the default city.
[[nodiscard]] AnswerResult answerPrashna(const SkySource& sky, const std::string& typedQuestion,
    const std::string& defaultCity, const TimeQuestion& question);
// The year it answers is in the result, the requested one even when the
// computation fails.
[[nodiscard]] AnswerResult answerVarshaphal(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);
[[nodiscard]] AnswerResult answerTransits(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);
// Where the question's planet is today against the kundli: its sign, its
// house from the Lagna and from the Moon, then its next sign change. None
// without a planet in the question.
[[nodiscard]] std::optional<AnswerResult> answerPlanetToday(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);
// Whether Sade Sati runs today; while it runs, its phase and when the phase
// and the whole Sade Sati end, else when the next one begins and ends.
[[nodiscard]] AnswerResult answerSadeSati(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);

// Without a year slot, the timelines look ahead: the events from today on,
// read year by year from this one until the detail's count is reached or 30
// years were read. With one, the events of that year.
inline constexpr int TimelineYearsAhead = 30;
[[nodiscard]] AnswerResult answerSadeSatiTimeline(const SkySource& sky,
    const app::CastKundli& natal, const TimeQuestion& question, const std::string& typedQuestion);
[[nodiscard]] AnswerResult answerTransitTimeline(const SkySource& sky, const app::CastKundli& natal,
    const TimeQuestion& question, const std::string& typedQuestion);

} // namespace velari::assistant
