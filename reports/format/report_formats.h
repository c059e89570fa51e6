#pragma once

#include "app/settings/chart_preferences.h"
#include "engine/common/time.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The forms in which every report, text export and CSV writes signs,
// nakshatras, padas, dates and day counts. Pure functions over constant tables.
namespace velari::reports {

// The Sanskrit names of the twelve signs, Aries (Mesha) first, as the report
// prints them beside the English names.
inline constexpr std::array<std::string_view, 12> SanskritSignNames { "Mesha", "Vrishabha",
    "Mithuna", "Karkata", "Simha", "Kanya", "Tula", "Vrishchika", "Dhanu", "Makar", "Kumbha",
    "Meena" };

// The English name ("Aries" .. "Pisces") of the sign a sidereal longitude in
// degrees falls in; any finite value is folded into [0, 360) first, so 360.0
// and -30.0 give Aries and Pisces.
[[nodiscard]] std::string_view signNameOfLongitude(double longitudeDeg);
// The nakshatra ("Ashwini" .. "Revati") of a sidereal longitude, folded as above.
[[nodiscard]] std::string_view nakshatraNameOfLongitude(double longitudeDeg);
// The pada 1..4 of a sidereal longitude, folded as above.
[[nodiscard]] int padaOfLongitude(double longitudeDeg);

// The Sanskrit name of an English sign name (exact, case-sensitive), or none.
[[nodiscard]] std::optional<std::string_view> sanskritSignName(std::string_view englishName);

// "Leo (Simha)" for one of the twelve English names; any other text unchanged.
[[nodiscard]] std::string rashiWithSanskrit(std::string_view signName);

// dd/MM/yyyy from the calendar fields as they are (no zone conversion); the
// year unpadded: 5 March 1990 gives "05/03/1990", 1 January 800 "01/01/800".
[[nodiscard]] std::string formatDateDmy(const engine::CivilDate& date);
[[nodiscard]] std::string formatDateDmy(const engine::CivilDateTime& dateTime);

// HH:mm of the fields as they are, 24-hour clock.
[[nodiscard]] std::string formatTimeHm(const engine::CivilDateTime& dateTime);

// "UTC+5:30", "UTC-5:00", "UTC+0:00" for an offset in minutes east of UTC.
[[nodiscard]] std::string utcOffsetLabel(int offsetMinutes);

// Whole calendar days from a to b (negative when b is earlier), counted on the
// dates' calendar fields, so a change of summer time never gains or loses one.
[[nodiscard]] std::int64_t wholeDaysBetween(const engine::CivilDate& a, const engine::CivilDate& b);

// The house 1..12 whose cusp segment holds a longitude: for each i, with a =
// cusps[i] and b = cusps[(i + 1) % 12], a <= longitude < b, or, where the
// segment wraps past 0°, longitude >= a or longitude < b. The first match
// wins; house 1 when none does.
[[nodiscard]] int cuspHouseOf(const std::array<double, 12>& cusps, double longitudeDeg);

// The statements that name the settings a report's chart was computed with.
struct ChartSystemStatement {
    std::string houseLabel; // "Whole Sign", "Bhava Chalit"
    std::string ayanamsaLabel; // "Lahiri", "Raman", ...
    std::string nodeLabel; // "Mean Node", "True Node"
    std::string cover; // "Whole Sign | Lahiri Ayanamsa | Mean Node"
    // "Calculated with Whole Sign houses, Lahiri ayanamsa and the mean node. ..."
    std::string methodNote;
    std::string detailRow; // "Whole Sign houses | Lahiri ayanamsa | Mean Node"
    friend bool operator==(const ChartSystemStatement&, const ChartSystemStatement&) = default;
};
[[nodiscard]] ChartSystemStatement chartSystemStatement(const app::ChartPreferences& preferences);

} // namespace velari::reports
