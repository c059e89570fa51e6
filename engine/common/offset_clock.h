#pragma once

#include "engine/common/time.h"

#include <functional>
#include <utility>

namespace velari::engine {

// A place's clock as the engine reads it: the offset of its wall clock from
// UTC (minutes east) at each instant. A scan over a month or a year asks it
// at every instant it reports, so a span that crosses a change of summer
// time reads the offset on each side of it. The engine knows no time-zone
// database: the application builds the clock from a place's zone.
class OffsetClock {
public:
    // UTC.
    OffsetClock() = default;
    // One offset for every instant.
    static OffsetClock fixed(int utcOffsetMinutes);
    // The offset at each instant from a zone; `offsetAt` must be pure (the
    // same instant always gives the same offset) and safe to call from any
    // thread.
    static OffsetClock fromFunction(std::function<int(Instant)> offsetAt);

    [[nodiscard]] int utcOffsetMinutesAt(Instant instant) const;
    // The instant on this clock.
    [[nodiscard]] CivilDateTime wallClock(Instant instant) const;
    // The civil date of an instant on this clock ("today" for now).
    [[nodiscard]] CivilDate dateOf(Instant instant) const { return wallClock(instant).date(); }
    // The instant a wall-clock time names. A time the clocks showed twice
    // gives the earlier instant; one they skipped is read at the offset
    // before the change.
    [[nodiscard]] Instant instantOf(const CivilDateTime& wallClock) const;
    // True when the clock has one offset for every instant.
    [[nodiscard]] bool isFixed() const { return !m_offsetAt; }

private:
    int m_fixedOffsetMinutes = 0;
    std::function<int(Instant)> m_offsetAt; // none: the fixed offset
};

} // namespace velari::engine
