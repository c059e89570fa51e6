#include "app/places/place_clock.h"

#include "app/format/formatting.h"
#include "app/places/places.h"

#include <utility>

namespace velari::app {

PlaceClock::PlaceClock(std::optional<app::Place> place, bool use24HourTime)
    : m_place(std::move(place))
    , m_use24HourTime(use24HourTime)
{
    if (m_place) m_offsetMinutes = app::placeUtcOffsetMinutes(*m_place);
}

PlaceClock::PlaceClock(std::optional<app::Place> place, int utcOffsetMinutes, bool use24HourTime)
    : m_place(std::move(place))
    , m_offsetMinutes(utcOffsetMinutes)
    , m_use24HourTime(use24HourTime)
{
}

engine::CivilDateTime PlaceClock::toPlaceTime(engine::Instant instant) const
{
    if (!m_place) return engine::civilLocalOf(instant);
    return engine::civilAtOffset(instant, m_offsetMinutes);
}

std::string PlaceClock::formatInZone(const std::optional<engine::Instant>& instant) const
{
    if (!instant || !m_place) return MissingTime;
    return app::formatClockTime(toPlaceTime(*instant), m_use24HourTime);
}

} // namespace velari::app
