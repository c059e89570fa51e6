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
// One line per reason the ranking left days out, in the ranking's order:
// "Kharmas (Sun in Sagittarius) until 14 Jan 2027" for days from the first
// date searched on, else "... from 02 Feb 2027 to 05 Feb 2027", "... on
// 02 Feb 2027" or, for days apart, "... on 5 days from 02 Feb 2027 to
// 20 Feb 2027".
[[nodiscard]] std::vector<std::string> exclusionLines(
    const std::vector<engine::ExcludedWeddingDays>& excluded, const engine::CivilDate& firstDay);
// "No wedding dates in the next N days".
[[nodiscard]] std::string noWeddingDatesTitle(int spanDays);
// "No wedding dates from 17 Dec 2026 to 15 Jan 2027".
[[nodiscard]] std::string noWeddingDatesTitle(
    const engine::CivilDate& first, const engine::CivilDate& last);
// The lines joined by line feeds.
[[nodiscard]] std::string joinedLines(const std::vector<std::string>& lines);

// "Top: name · start" of a collapsed day, empty without windows.
[[nodiscard]] std::string marriageTopLine(
    const engine::MarriageMuhurtaDay& day, const app::PlaceClock& clock);

} // namespace velari::screens
