#pragma once

// The answers about days at a place and about the selected kundli's days,
// weeks, months and years: the panchang with Rahu Kaal and choghadiya, the
// festivals and vratas of a month, the forecasts and numerology. Each reads
// the engine through a SkySource and the moment of the question from `now`;
// "today" is that moment's civil date at the place asked about, or on the
// kundli's clock for the kundli's own days.

#include "assistant/answer_routing.h"
#include "assistant/answers/sky_source.h"
#include "assistant/conversation_types.h"

#include <optional>
#include <string>

namespace velari::assistant {

// What every one of these answers is asked with.
struct TimeQuestion {
    IntentMatch match;
    engine::InterpretationLocale locale = engine::InterpretationLocale::en;
    GuruReplyDetail detail = GuruReplyDetail::balanced;
    engine::Instant now {};
    bool use24HourTime = false;
};

// The date the slots name: today without day, month and year; the 15th of a
// month named without a day; a date before today moves to next year unless
// the question names a year. Days are clamped to the month.
[[nodiscard]] engine::CivilDate dateFromSlots(
    const SlotMap& slotValues, const engine::CivilDate& today);

[[nodiscard]] AnswerResult answerPanchang(const SkySource& sky, const TimeQuestion& question,
    const std::string& defaultCity, bool muhurtaFocus);
// What the panchang answer says, at a place already resolved and on a date
// given; `verdict` adds whether the day suits a new undertaking (its
// reasons and its best window) to the day's timings.
struct PanchangAsked {
    bool muhurtaFocus = false;
    bool verdict = false;
    std::optional<engine::CivilDate> date; // none: the slots' date
    std::string heading; // "Birth panchang"; empty: none
};
// The question asks for the panchang of the day of birth ("birth panchang",
// "janm panchang", "जन्म का पंचांग").
[[nodiscard]] bool asksForBirthPanchang(const std::string& question);
// The question asks whether a day suits an undertaking ("is Friday good
// for buying a car", "kal shubh hai").
[[nodiscard]] bool asksForDayVerdict(const std::string& question);
[[nodiscard]] AnswerResult answerPanchangAt(const SkySource& sky, const TimeQuestion& question,
    const ResolvedPlace& place, const PanchangAsked& asked);
[[nodiscard]] AnswerResult answerFestivals(
    const SkySource& sky, const TimeQuestion& question, const std::string& defaultCity);

[[nodiscard]] AnswerResult answerToday(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);
[[nodiscard]] AnswerResult answerWeek(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);
[[nodiscard]] AnswerResult answerMonth(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);
// A life area named with the year: that area's reading for the year ahead
// from today, with the slow planets' moves through its houses; without an
// area, the calendar year's forecast (answerYear).
[[nodiscard]] AnswerResult answerAreaYearAhead(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);
[[nodiscard]] AnswerResult answerYear(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);
[[nodiscard]] AnswerResult answerDateForecast(
    const SkySource& sky, const app::CastKundli& natal, const TimeQuestion& question);

// None without a kundli or with a blank name (the reply then points to the
// numerology page). `today` is the kundli's date on its own clock.
[[nodiscard]] AnswerResult answerNumerology(const SkySource& sky,
    const std::optional<app::KundliProfile>& kundli, const TimeQuestion& question,
    const engine::CivilDate& today);

} // namespace velari::assistant
