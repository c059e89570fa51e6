#include "app/profile/cast_kundli.h"

#include "app/places/places.h"
#include "app/places/time_zone.h"

#include <utility>

namespace velari::app {

engine::GeographicLocation CastKundli::location() const
{
    return locationOfProfile(profile);
}

int CastKundli::utcOffsetMinutesAt(engine::Instant instant) const
{
    if (instant == chart.dateTime) return birthOffsetMinutes;
    return zoneOffsetAt(timeZone, instant).value_or(birthOffsetMinutes);
}

engine::CivilDateTime CastKundli::wallClock(engine::Instant instant) const
{
    return engine::civilAtOffset(instant, utcOffsetMinutesAt(instant));
}

engine::CivilDate CastKundli::today(engine::Instant now) const
{
    return wallClock(now).date();
}

engine::OffsetClock CastKundli::offsetClock() const
{
    if (timeZone.empty()) return engine::OffsetClock::fixed(birthOffsetMinutes);
    return engine::OffsetClock::fromFunction(
        [zone = timeZone, birth = chart.dateTime, birthOffset = birthOffsetMinutes](
            engine::Instant instant) {
            if (instant == birth) return birthOffset;
            return zoneOffsetAt(zone, instant).value_or(birthOffset);
        });
}

CastKundli castKundliOf(
    KundliProfile profile, engine::VedicChart chart, const ChartPreferences& preferences)
{
    CastKundli cast;
    cast.birthOffsetMinutes
        = chart.utcOffsetMinutes ? *chart.utcOffsetMinutes : effectiveUtcOffsetMinutes(profile);
    cast.timeZone = estimateTimeZone(profile.latitude, profile.longitude);
    if (!isKnownTimeZone(cast.timeZone)) cast.timeZone.clear();
    cast.profile = std::move(profile);
    cast.chart = std::move(chart);
    cast.preferences = preferences;
    return cast;
}

} // namespace velari::app
