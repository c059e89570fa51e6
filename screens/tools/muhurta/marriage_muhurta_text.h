#pragma once

#include "app/places/place_clock.h"
#include "engine/timing/marriage_muhurta.h"

#include <QColor>

#include <string>
#include <vector>

namespace velari::screens {

// "Strong" green, "Good" deep orange, "Moderate" orange.
[[nodiscard]] std::string ratingLabel(engine::MarriageMuhurtaRating rating);
[[nodiscard]] QColor ratingColour(engine::MarriageMuhurtaRating rating);
// The names given, joined by " & "; empty when none is.
[[nodiscard]] std::string coupleText(const std::string& nameA, const std::string& nameB);

// "dd MMM yyyy · Rating", then one indented line per best window, on the
// ranked city's clock.
[[nodiscard]] std::string marriageDayText(
    const engine::MarriageMuhurtaDay& day, const app::PlaceClock& clock);
// "Marriage muhurta — city", the day's text: what "Copy day" and "Share day" hand out.
[[nodiscard]] std::string marriageDayShareText(
    const engine::MarriageMuhurtaDay& day, const app::PlaceClock& clock);
// Every ranked day under the city, the couple (when named) and the span.
[[nodiscard]] std::string marriageDatesText(const std::vector<engine::MarriageMuhurtaDay>& days,
    const app::PlaceClock& clock, const std::string& couple, int spanDays);
// "Top: name · start" of a collapsed day, empty without windows.
[[nodiscard]] std::string marriageTopLine(
    const engine::MarriageMuhurtaDay& day, const app::PlaceClock& clock);

} // namespace velari::screens
