#include "app/places/place_clock.h"

#include "app/format/formatting.h"
#include "app/places/offset_estimate.h"
#include "app/places/places.h"
#include "app/places/time_zone.h"

#include <utility>

namespace velari::app {

PlaceClock::PlaceClock(std::optional<app::Place> place, bool use24HourTime)
    : m_place(std::move(place))
    , m_use24HourTime(use24HourTime)
{
    if (!m_place) return;
    m_zone = app::placeTimeZone(*m_place);
    if (!app::isKnownTimeZone(m_zone)) {
        m_zone.clear();
        m_fixedOffsetMinutes = app::placeUtcOffsetMinutes(*m_place);
    }
}

PlaceClock::PlaceClock(std::optional<app::Place> place, int utcOffsetMinutes, bool use24HourTime)
    : m_place(std::move(place))
    , m_fixedOffsetMinutes(utcOffsetMinutes)
    , m_use24HourTime(use24HourTime)
{
}

int PlaceClock::utcOffsetMinutesAt(engine::Instant instant) const
{
    if (!m_place) return 0;
    if (m_fixedOffsetMinutes) return *m_fixedOffsetMinutes;
    return app::zoneOffsetAt(m_zone, instant).value_or(0);
}

int PlaceClock::utcOffsetMinutesOn(const engine::CivilDate& date) const
{
    const engine::CivilDateTime noon { date.year, date.month, date.day, 12, 0, 0, 0 };
    if (!m_place) return 0;
    if (m_fixedOffsetMinutes) return *m_fixedOffsetMinutes;
    return app::zoneOffsetAtWallClock(m_zone, noon).value_or(0);
}

engine::OffsetClock PlaceClock::offsetClock() const
{
    if (!m_place) return {};
    if (m_fixedOffsetMinutes) return engine::OffsetClock::fixed(*m_fixedOffsetMinutes);
    return engine::OffsetClock::fromFunction([zone = m_zone](engine::Instant instant) {
        return app::zoneOffsetAt(zone, instant).value_or(0);
    });
}

engine::CivilDateTime PlaceClock::toPlaceTime(engine::Instant instant) const
{
    if (!m_place) return engine::civilUtcOf(instant);
    return engine::civilAtOffset(instant, utcOffsetMinutesAt(instant));
}

engine::CivilDate PlaceClock::today(engine::Instant now) const
{
    return toPlaceTime(now).date();
}

std::string PlaceClock::formatInZone(const std::optional<engine::Instant>& instant) const
{
    if (!instant || !m_place) return MissingTime;
    return app::formatClockTime(toPlaceTime(*instant), m_use24HourTime);
}

} // namespace velari::app
