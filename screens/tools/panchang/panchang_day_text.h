#pragma once

#include "app/places/place_clock.h"
#include "engine/common/time.h"
#include "engine/timing/day_timings.h"
#include "engine/timing/panchang.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The texts of a panchang day: what its cards show and the plain text the
// user copies. Pure functions of the day, so they are tested without widgets.
namespace velari::engine {
struct VedicChart;
} // namespace velari::engine

namespace velari::screens {

// "Aries" .. "Pisces" for floor(longitude / 30), taken modulo 12.
[[nodiscard]] std::string signNameOfLongitude(double longitudeDeg);
// The Hindu month and the season of the Sun's sidereal sign.
[[nodiscard]] std::string hinduMonthOf(const engine::Panchang& panchang);
[[nodiscard]] std::string rituOf(const engine::Panchang& panchang);
// The sign of the Sun's (Moon's) entry in the positions, "—" without one.
[[nodiscard]] std::string sunSignOf(const engine::Panchang& panchang);
[[nodiscard]] std::string moonSignOf(const engine::Panchang& panchang);
// The planet ruling the weekday ("Sunday" gives "Sun", in any letter case);
// "—" for any other name.
[[nodiscard]] std::string varaLord(std::string_view weekday);
// Whole degrees within the sign, "° ", the sign, a blank, whole minutes and
// "'": 135.5 gives "15° Leo 30'".
[[nodiscard]] std::string formatLongitude(double longitudeDeg);

struct DayFact {
    std::string label;
    std::string value;
    friend bool operator==(const DayFact&, const DayFact&) = default;
};

// The chips of the day summary card, in order; the end times only when known.
[[nodiscard]] std::vector<DayFact> summaryChips(
    const engine::Panchang& panchang, const app::PlaceClock& clock);
// The thirteen rows of the "Panchang essentials" table.
[[nodiscard]] std::vector<DayFact> essentialsRows(
    const engine::Panchang& panchang, const app::PlaceClock& clock);
// The rows of the "Planetary positions" card: display name and longitude.
[[nodiscard]] std::vector<DayFact> positionRows(const engine::Panchang& panchang);

// The "JYOTISH PANCHANG" text; every line ends with a line feed. generatedAt
// is the computer's local time of the copy.
[[nodiscard]] std::string panchangCopyText(const std::string& placeName,
    const engine::Panchang& panchang, const std::optional<engine::DayTimings>& timings,
    const app::PlaceClock& clock, const engine::CivilDateTime& generatedAt);

// "Showing transits vs Taurus lagna".
[[nodiscard]] std::string overlayLagnaLine(const engine::VedicChart& natal);

} // namespace velari::screens
