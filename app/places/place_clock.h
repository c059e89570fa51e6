#pragma once

#include "app/places/place.h"
#include "engine/common/offset_clock.h"
#include "engine/common/time.h"

#include <optional>
#include <string>

namespace velari::app {

// The clock of the selected place: every time of day that the panchang and
// muhurta screens show, and every copied text, goes through it once.
// The offset is the place's time zone's at each instant (so a July day in
// New York reads on summer time), else its own standard offset, else the
// estimate from its coordinates.
class PlaceClock {
public:
    PlaceClock() = default;
    PlaceClock(std::optional<app::Place> place, bool use24HourTime);
    // With one offset for every instant (no zone or estimate is used).
    PlaceClock(std::optional<app::Place> place, int utcOffsetMinutes, bool use24HourTime);

    [[nodiscard]] const std::optional<app::Place>& place() const { return m_place; }
    // The offset at the place at an instant; without a place, 0 (UTC).
    [[nodiscard]] int utcOffsetMinutesAt(engine::Instant instant) const;
    // The offset at the place at noon of a date on its wall clock.
    [[nodiscard]] int utcOffsetMinutesOn(const engine::CivilDate& date) const;
    [[nodiscard]] bool use24HourTime() const { return m_use24HourTime; }
    // The place's clock as the engine's scans read it, offset by offset as
    // utcOffsetMinutesAt gives it; it holds its own copy of the zone.
    [[nodiscard]] engine::OffsetClock offsetClock() const;

    // The instant on the place's wall clock; without a place, on UTC (never
    // the computer's zone, so that no surface shows a third clock).
    [[nodiscard]] engine::CivilDateTime toPlaceTime(engine::Instant instant) const;
    // The civil date of `now` at the place: "today" there. Without a place,
    // the UTC date (never the computer's).
    [[nodiscard]] engine::CivilDate today(engine::Instant now) const;
    // "HH:mm" or "hh:mm a" at the place; "—" for no instant or no place.
    [[nodiscard]] std::string formatInZone(const std::optional<engine::Instant>& instant) const;

private:
    std::optional<app::Place> m_place;
    std::string m_zone; // the place's zone; empty for none
    std::optional<int> m_fixedOffsetMinutes;
    bool m_use24HourTime = false;
};

inline constexpr const char* MissingTime = "—";

} // namespace velari::app
