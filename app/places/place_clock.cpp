/*
 * Joins a place to its zone clock and the user's 12 or 24 hour choice, then answers every time
 * question through that one clock. The constructors differ only in where the clock comes from.
 */
#include "app/places/place_clock.h"

#include "app/format/formatting.h"
#include "app/places/places.h"

#include <utility>

namespace velari::app {

// The body reads m_place because the parameter has been moved from. Without a place the clock
// keeps its default.
PlaceClock::PlaceClock(const PlaceZones& zones, std::optional<app::Place> place, bool use24HourTime)
    : m_place(std::move(place))
    , m_use24HourTime(use24HourTime)
{
    if (m_place) m_clock = zones.clockOf(*m_place);
}

PlaceClock::PlaceClock(app::Place place, ZoneClock clock, bool use24HourTime)
    : m_place(std::move(place))
    , m_clock(std::move(clock))
    , m_use24HourTime(use24HourTime)
{
}

PlaceClock::PlaceClock(std::optional<app::Place> place, int utcOffsetMinutes, bool use24HourTime)
    : m_place(std::move(place))
    , m_clock(ZoneClock::fixed(utcOffsetMinutes))
    , m_use24HourTime(use24HourTime)
{
    // Without a place the given offset is dropped, so the clock equals a default one.
    if (!m_place) m_clock = {};
}

engine::CivilDateTime PlaceClock::toPlaceTime(engine::Instant instant) const
{
    return m_clock.wallClock(instant);
}

engine::CivilDate PlaceClock::today(engine::Instant now) const
{
    return m_clock.today(now);
}

std::string PlaceClock::formatInZone(const std::optional<engine::Instant>& instant) const
{
    if (!instant || !m_place) return MissingTime;
    return app::formatClockTime(toPlaceTime(*instant), m_use24HourTime);
}

} // namespace velari::app
