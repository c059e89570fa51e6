#pragma once

#include "engine/common/time.h"

#include <optional>
#include <string>
#include <string_view>

namespace velari::app {

// An ISO 8601 date-time as written: its clock fields and, when the text
// names a zone ("Z" or "+05:30"), that zone's offset in minutes.
struct IsoDateTime {
    engine::CivilDateTime fields;
    std::optional<int> offsetMinutes;
};

// Reads "2025-03-14", "2025-03-14T09:05", "2025-03-14 09:05:07.123456Z",
// "20250314T090507+0530" and the like; the fraction keeps its milliseconds.
// None for any other text, or for fields outside their calendar range.
[[nodiscard]] std::optional<IsoDateTime> parseIso8601(std::string_view text);

// The instant of an ISO text: a zone-less text is the machine's local time.
[[nodiscard]] std::optional<engine::Instant> parseIso8601Instant(std::string_view text);

} // namespace velari::app
