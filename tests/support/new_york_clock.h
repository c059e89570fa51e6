#pragma once

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"

#include <array>
#include <utility>

namespace velari::testing {

// New York's clock as the United States' law has set it since 2007, for the
// years the tests read: UTC-5, and UTC-4 from 02:00 EST on the second
// Sunday of March to 02:00 EDT on the first Sunday of November.
inline const std::array<std::pair<engine::Instant, engine::Instant>, 3>& newYorkSummerTimes()
{
    using engine::instantFromCivilUtc;
    static const std::array<std::pair<engine::Instant, engine::Instant>, 3> spans { {
        { instantFromCivilUtc({ 2025, 3, 9, 7 }), instantFromCivilUtc({ 2025, 11, 2, 6 }) },
        { instantFromCivilUtc({ 2026, 3, 8, 7 }), instantFromCivilUtc({ 2026, 11, 1, 6 }) },
        { instantFromCivilUtc({ 2027, 3, 14, 7 }), instantFromCivilUtc({ 2027, 11, 7, 6 }) },
    } };
    return spans;
}

inline int newYorkOffsetMinutesAt(engine::Instant instant)
{
    for (const auto& [start, end] : newYorkSummerTimes())
        if (start <= instant && instant < end) return -240;
    return -300;
}

inline engine::OffsetClock newYorkClock()
{
    return engine::OffsetClock::fromFunction(newYorkOffsetMinutesAt);
}

} // namespace velari::testing
