#pragma once

#include "engine/common/offset_clock.h"
#include "engine/common/time.h"

#include <optional>
#include <string>

namespace velari::app {

// A place's clock: its IANA zone ("America/New_York") read through the
// system's time-zone database, else one fallback offset for every instant.
// It answers the offset at an instant, the wall clock of an instant, the
// instant a wall-clock time names and "today", so that no caller works an
// offset out by hand. Offsets are minutes east of UTC. A plain value: cheap
// to copy and safe to read from any thread.
class ZoneClock {
public:
    // UTC.
    ZoneClock() = default;
    // The zone's clock; a zone the database does not know reads at
    // `fallbackOffsetMinutes` throughout.
    ZoneClock(std::string zone, int fallbackOffsetMinutes);
    // One offset for every instant.
    [[nodiscard]] static ZoneClock fixed(int utcOffsetMinutes);

    // The same clock, but reading `utcOffsetMinutes` at `instant` itself: a
    // birth typed at an offset the zone does not give (the user's own, a
    // local mean time) keeps it at the birth.
    [[nodiscard]] ZoneClock withOffsetAt(engine::Instant instant, int utcOffsetMinutes) const;

    // The zone read; empty for a fixed clock.
    [[nodiscard]] const std::string& zone() const { return m_zone; }
    [[nodiscard]] int fallbackOffsetMinutes() const { return m_fallbackOffsetMinutes; }

    [[nodiscard]] int utcOffsetMinutesAt(engine::Instant instant) const;
    // The offset a wall-clock time is read at: the first of an hour the
    // clocks showed twice, the one before the change for an hour they skipped.
    [[nodiscard]] int utcOffsetMinutesOn(const engine::CivilDateTime& wallClock) const;
    [[nodiscard]] engine::CivilDateTime wallClock(engine::Instant instant) const;
    // The instant a wall-clock time names, read at utcOffsetMinutesOn.
    [[nodiscard]] engine::Instant instantOf(const engine::CivilDateTime& wallClock) const;
    // The civil date of `now` on this clock.
    [[nodiscard]] engine::CivilDate today(engine::Instant now) const;

    // The clock as the engine's scans read it.
    [[nodiscard]] engine::OffsetClock offsetClock() const;

    friend bool operator==(const ZoneClock&, const ZoneClock&) = default;

private:
    struct Pin {
        engine::Instant instant;
        int utcOffsetMinutes;
        friend bool operator==(const Pin&, const Pin&) = default;
    };

    std::string m_zone; // known to the database, or empty
    int m_fallbackOffsetMinutes = 0;
    std::optional<Pin> m_pin;
};

} // namespace velari::app
