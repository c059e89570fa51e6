#pragma once

#include "app/places/place.h"
#include "app/places/place_zones.h"
#include "app/places/zone_clock.h"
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
    // The place's clock through the given zones.
    PlaceClock(const PlaceZones& zones, std::optional<app::Place> place, bool use24HourTime);
    // The place on a clock already read for it.
    PlaceClock(app::Place place, ZoneClock clock, bool use24HourTime);
    // With one offset for every instant (no zone or estimate is used).
    PlaceClock(std::optional<app::Place> place, int utcOffsetMinutes, bool use24HourTime);

    [[nodiscard]] const std::optional<app::Place>& place() const { return m_place; }
    // The place's zone clock; without a place, UTC.
    [[nodiscard]] const ZoneClock& zoneClock() const { return m_clock; }
    // The place's clock as the engine's scans read it.
    [[nodiscard]] engine::OffsetClock offsetClock() const { return m_clock.offsetClock(); }
    [[nodiscard]] bool use24HourTime() const { return m_use24HourTime; }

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
    ZoneClock m_clock;
    bool m_use24HourTime = false;
};

inline constexpr const char* MissingTime = "—";

} // namespace velari::app
