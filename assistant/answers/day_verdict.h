#pragma once

#include "assistant/answers/answer_text.h"
#include "engine/common/time.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/panchang.h"

#include <optional>
#include <string>
#include <vector>

// Whether a day suits a new undertaking, read from its panchang as the
// muhurta texts (Muhurta Chintamani) read it.
namespace velari::assistant {

enum class DayRating { favourable, withCare, avoid };

struct DayVerdict {
    DayRating rating = DayRating::favourable;
    std::vector<answer_text::LinePair> reasons; // each limb that decided it
    std::optional<engine::DayPeriod> best; // the first good choghadiya still ahead
};

// A Rikta tithi (4, 9, 14 of either paksha), Amavasya, or a sharp or fierce
// nakshatra makes the day one to avoid; Vishti (Bhadra) karana at sunrise
// one to use with care, after the karana ends. Rahu Kaal is always named.
// The best window is the first Amrit, Shubh or Labh choghadiya of the day
// that ends after `now`, outside Rahu Kaal and after a Vishti at sunrise.
[[nodiscard]] DayVerdict dayVerdict(
    const engine::Panchang& panchang, const engine::DayTimings& timings, engine::Instant now);

// "Favourable", "Favourable with care", "Not favourable": rating words stay
// English in every locale.
[[nodiscard]] std::string ratingWord(DayRating rating);

} // namespace velari::assistant
