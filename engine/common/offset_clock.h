#pragma once

#include "engine/common/time.h"

#include <compare>
#include <functional>
#include <utility>
#include <vector>

namespace velari::engine {

// From `at` on, a clock reads `utcOffsetMinutes`.
struct OffsetChange {
    Instant at {};
    int utcOffsetMinutes = 0;
    friend auto operator<=>(const OffsetChange&, const OffsetChange&) = default;
};

// Every offset a clock reads over a span: the one at its start, then each
// change inside it. Two clocks with the same offsets over a span read every
// instant of it alike, so a scan's cache keys its results by them.
struct OffsetsOverSpan {
    int startOffsetMinutes = 0;
    std::vector<OffsetChange> changes; // in order
    friend auto operator<=>(const OffsetsOverSpan&, const OffsetsOverSpan&) = default;
};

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
    // The offsets of a span as a clock: a scan reads it in place of a zone's
    // clock, at a look-up's cost. Before the span it reads the span's first
    // offset, after it the last.
    static OffsetClock overSpan(OffsetsOverSpan span);

    [[nodiscard]] int utcOffsetMinutesAt(Instant instant) const;
    // The instant on this clock.
    [[nodiscard]] CivilDateTime wallClock(Instant instant) const;
    // The civil date of an instant on this clock ("today" for now).
    [[nodiscard]] CivilDate dateOf(Instant instant) const { return wallClock(instant).date(); }
    // The instant a wall-clock time names. A time the clocks showed twice
    // gives the earlier instant; one they skipped is read at the offset
    // before the change.
    [[nodiscard]] Instant instantOf(const CivilDateTime& wallClock) const;
    // The offsets over [from, to], each change found to the minute.
    [[nodiscard]] OffsetsOverSpan offsetsBetween(Instant from, Instant to) const;
    // True when the clock has one offset for every instant.
    [[nodiscard]] bool isFixed() const { return !m_offsetAt; }

private:
    int m_fixedOffsetMinutes = 0;
    std::function<int(Instant)> m_offsetAt; // none: the fixed offset
};

} // namespace velari::engine
