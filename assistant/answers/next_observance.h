#pragma once

#include "assistant/answer_routing.h"
#include "assistant/answers/sky_source.h"
#include "assistant/answers/time_answers.h"
#include "engine/ephemeris/enums.h"

#include <optional>
#include <string>
#include <string_view>

// "When is the next Ekadashi?": a recurring day the question names, dated
// from today.
namespace velari::assistant {

// A vrata of the lunar month, or one festival of the year by the start of
// the name the festival calendar gives it.
struct ObservanceAsked {
    std::optional<engine::VrataType> vrata;
    std::string_view festival; // "Holi", "Diwali", ...; empty for a vrata
    friend bool operator==(const ObservanceAsked&, const ObservanceAsked&) = default;
};

// The day the question names, from its words in English, Devanagari and
// romanised Hindi; none when it names no one day (then a month is asked).
[[nodiscard]] std::optional<ObservanceAsked> observanceAsked(const std::string& question);

// Its first date from today at the place (today included), with the tithi's
// end on that day for a vrata; a line saying none was found within a year.
[[nodiscard]] AnswerResult answerNextObservance(const SkySource& sky, const ResolvedPlace& place,
    const TimeQuestion& question, const ObservanceAsked& asked);

// The selected kundli's birth place on its clock, else the default city.
[[nodiscard]] ResolvedPlace placeOfQuestion(const SkySource& sky,
    const std::optional<app::KundliProfile>& kundli, const std::string& defaultCity);

} // namespace velari::assistant
