/*
 * Answers a place's offset from UTC in a fixed order: the pinned instant first, then the zone's
 * database, then the fallback. Both offset lookups keep that order, one starting from an instant
 * and one from a wall clock, and the conversions between the two go through them.
 */
#include "app/places/zone_clock.h"

#include "app/places/time_zone.h"

#include <utility>

namespace velari::app {

ZoneClock::ZoneClock(std::string zone, int fallbackOffsetMinutes)
    : m_fallbackOffsetMinutes(fallbackOffsetMinutes)
{
    // An unknown zone leaves m_zone empty, and the lookups then go straight to the fallback.
    if (isKnownTimeZone(zone)) m_zone = std::move(zone);
}

ZoneClock ZoneClock::fixed(int utcOffsetMinutes)
{
    return ZoneClock({}, utcOffsetMinutes);
}

ZoneClock ZoneClock::withOffsetAt(engine::Instant instant, int utcOffsetMinutes) const
{
    ZoneClock pinned = *this;
    pinned.m_pin = Pin { instant, utcOffsetMinutes };
    return pinned;
}

int ZoneClock::utcOffsetMinutesAt(engine::Instant instant) const
{
    if (m_pin && m_pin->instant == instant) return m_pin->utcOffsetMinutes;
    if (m_zone.empty()) return m_fallbackOffsetMinutes;
    return zoneOffsetAt(m_zone, instant).value_or(m_fallbackOffsetMinutes);
}

int ZoneClock::utcOffsetMinutesOn(const engine::CivilDateTime& wallClock) const
{
    // The pin holds an instant, so it is compared by the wall clock it shows: pinned at 00:00 UTC
    // with offset 330, it answers for 05:30 that day.
    if (m_pin && engine::civilAtOffset(m_pin->instant, m_pin->utcOffsetMinutes) == wallClock)
        return m_pin->utcOffsetMinutes;
    if (m_zone.empty()) return m_fallbackOffsetMinutes;
    return zoneOffsetAtWallClock(m_zone, wallClock).value_or(m_fallbackOffsetMinutes);
}

engine::CivilDateTime ZoneClock::wallClock(engine::Instant instant) const
{
    return engine::civilAtOffset(instant, utcOffsetMinutesAt(instant));
}

engine::Instant ZoneClock::instantOf(const engine::CivilDateTime& wallClock) const
{
    return engine::instantFromCivilAtOffset(wallClock, utcOffsetMinutesOn(wallClock));
}

engine::CivilDate ZoneClock::today(engine::Instant now) const
{
    return wallClock(now).date();
}

engine::OffsetClock ZoneClock::offsetClock() const
{
    // Without a zone, a pin at the fallback offset changes nothing.
    const bool pinDiffers = m_pin && m_pin->utcOffsetMinutes != m_fallbackOffsetMinutes;
    if (m_zone.empty() && !pinDiffers) return engine::OffsetClock::fixed(m_fallbackOffsetMinutes);
    // The function holds its own copy of the clock, so it does not depend on this object's
    // lifetime.
    return engine::OffsetClock::fromFunction(
        [clock = *this](engine::Instant instant) { return clock.utcOffsetMinutesAt(instant); });
}

} // namespace velari::app
