#pragma once

#include "app/places/place.h"
#include "engine/common/time.h"

#include <optional>
#include <string>

namespace velari::app {

// The clock of the selected place: every time of day that the panchang and
// muhurta screens show, and every copied text, goes through it once.
// The offset is the place's own, else the estimate from its coordinates.
class PlaceClock {
public:
    PlaceClock() = default;
    PlaceClock(std::optional<app::Place> place, bool use24HourTime);
    // With an offset already known (no estimate is made).
    PlaceClock(std::optional<app::Place> place, int utcOffsetMinutes, bool use24HourTime);

    [[nodiscard]] const std::optional<app::Place>& place() const { return m_place; }
    [[nodiscard]] int utcOffsetMinutes() const { return m_offsetMinutes; }
    [[nodiscard]] bool use24HourTime() const { return m_use24HourTime; }

    // The instant on the place's wall clock; without a place, on the
    // computer's local clock.
    [[nodiscard]] engine::CivilDateTime toPlaceTime(engine::Instant instant) const;
    // "HH:mm" or "hh:mm a" at the place; "—" for no instant or no place.
    [[nodiscard]] std::string formatInZone(const std::optional<engine::Instant>& instant) const;

private:
    std::optional<app::Place> m_place;
    int m_offsetMinutes = 0;
    bool m_use24HourTime = false;
};

inline constexpr const char* MissingTime = "—";

} // namespace velari::app
