#pragma once

#include "engine/common/time.h"
#include "engine/ephemeris/enums.h"
#include "engine/timing/transit_events.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velari::app {

// Clock times follow the caller's 24-hour setting (the app controller's
// settings().use24HourTime): "14:05" or "02:05 PM".
// A count with thousands separators, as the kundli list shows counts:
// 39865 reads "39,865".
[[nodiscard]] std::string groupedCount(std::size_t count);

// A value as a refusal or a notice quotes it, so that the line stays short
// whatever the file held: whole up to 80 characters, else its first 80, "…"
// and its length: "\"Ravi…\" (30,000,000 characters)". inQuotes puts it
// between double quotes; characters, when given, is the whole value's length
// where text is only its beginning.
inline constexpr std::size_t MaxQuotedCharacters = 80;
[[nodiscard]] std::string quotedValue(std::string_view text, bool inQuotes = true,
    std::optional<std::size_t> characters = std::nullopt);

[[nodiscard]] std::string formatClockTime(
    const engine::CivilDateTime& dateTime, bool use24HourTime);
// A time of day read against the day it belongs to (a birth's date, a
// panchang's day): "00:27" on that day, "00:27 (23 Apr)" on any other, so
// that an end after midnight is never taken for the same day's.
[[nodiscard]] std::string formatDatedClockTime(
    const engine::CivilDateTime& at, const engine::CivilDate& day, bool use24HourTime);
// "14 Mar 2025, 14:05" or "14 Mar 2025, 02:05 PM".
[[nodiscard]] std::string formatDateTime(const engine::CivilDateTime& dateTime, bool use24HourTime);
// The app's date form, wherever a person reads a date: "14 Mar 2025".
[[nodiscard]] std::string formatDisplayDate(const engine::CivilDateTime& dateTime);
[[nodiscard]] std::string formatDisplayDate(const engine::CivilDate& date);
// The same with its weekday, where a screen names the day: "Fri, 14 Mar 2025".
[[nodiscard]] std::string formatWeekdayDate(const engine::CivilDate& date);
// A birth moment as a text export keeps it: "14 Mar 2025, 14:05:09 (UTC+5:30)"
// or "14 Mar 2025, 02:05:09 PM (UTC+5:30)"; without an offset the
// parenthesis is left out.
[[nodiscard]] std::string formatBirthMoment(
    const engine::CivilDateTime& dateTime, std::optional<int> utcOffsetMinutes, bool use24HourTime);
// A forecast's event as a reader sees it: "13 Jan 2026: Venus enters
// Capricorn", the date in pattern; for the bilingual locale each language's
// line carries the date.
[[nodiscard]] std::string formatEventLine(const engine::TransitEvent& event,
    engine::InterpretationLocale locale, const char* pattern = "dd MMM yyyy");

// An offset in minutes without the "UTC" prefix: "5:30", "-3:00", "0:00".
[[nodiscard]] std::string formatOffsetHours(int minutes);
// "UTC+5:30", "UTC-3", "UTC+0".
[[nodiscard]] std::string formatUtcOffset(int minutes);
// A life area as a heading names it: "Career", "Marriage", … "Travel".
[[nodiscard]] std::string lifeAreaLabel(engine::LifeArea area);

// Degrees and whole minutes within the sign: 45.5 gives "15° 30'".
[[nodiscard]] std::string formatDegreesInSign(double longitudeDeg);

} // namespace velari::app
