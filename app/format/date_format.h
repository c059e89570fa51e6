#pragma once

#include "engine/common/time.h"

#include <array>
#include <string>
#include <string_view>

namespace velari::app {

inline constexpr std::array<std::string_view, 12> EnglishMonthNames { "January", "February",
    "March", "April", "May", "June", "July", "August", "September", "October", "November",
    "December" };
// Monday first, as engine::weekdayIndex counts.
inline constexpr std::array<std::string_view, 7> EnglishWeekdayNames { "Monday", "Tuesday",
    "Wednesday", "Thursday", "Friday", "Saturday", "Sunday" };

// Formats the wall-clock fields with a date pattern in English (en_US),
// whatever the system locale; no time-zone conversion happens.
// Letters: y/yyyy year, M/MM/MMM/MMMM month, d/dd day, E..EEE/EEEE weekday,
// H/HH and h/hh hours, m/mm minutes, s/ss seconds, a "AM"/"PM"; text in
// single quotes is literal ('' is a quote). The skeletons "yMMMd", "yMMMMd",
// "yMd", "MMMd", "MMMEd", "yMMMEd" and "MMMMEEEEd" give their en_US forms
// ("yMMMd" is "Mar 14, 2025").
[[nodiscard]] std::string formatDatePattern(
    const engine::CivilDateTime& dateTime, std::string_view pattern);
[[nodiscard]] std::string formatDatePattern(
    const engine::CivilDate& date, std::string_view pattern);

} // namespace velari::app
