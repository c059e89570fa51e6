/*
 * Joins a profile to its birth place's clock: the zone found near the coordinates, pinned to the
 * birth offset at the birth instant. The same offset serves as the fallback, so a place without a
 * known zone reads at it throughout.
 */
#include "app/profile/cast_kundli.h"

#include "app/places/places.h"

#include <utility>

namespace velari::app {

engine::GeographicLocation CastKundli::location() const
{
    return locationOfProfile(profile);
}

ZoneClock zoneClockOfBirth(
    const PlaceZones& zones, const KundliProfile& profile, int birthOffsetMinutes)
{
    const ZoneClock zone(zones.zoneNear(profile.latitude, profile.longitude), birthOffsetMinutes);
    // The instant is worked out with the offset it is pinned at, so the clock shows the typed
    // birth time again at the birth.
    return zone.withOffsetAt(
        birthInstantUtc(profile.birthDateTime, birthOffsetMinutes), birthOffsetMinutes);
}

ZoneClock zoneClockOfBirth(const PlaceZones& zones, const KundliProfile& profile)
{
    return zoneClockOfBirth(zones, profile, effectiveUtcOffsetMinutes(zones, profile));
}

CastKundli castKundliOf(const PlaceZones& zones, KundliProfile profile, engine::VedicChart chart,
    const ChartPreferences& preferences)
{
    CastKundli cast;
    cast.birthOffsetMinutes = chart.utcOffsetMinutes ? *chart.utcOffsetMinutes
                                                     : effectiveUtcOffsetMinutes(zones, profile);
    cast.clock
        = ZoneClock(zones.zoneNear(profile.latitude, profile.longitude), cast.birthOffsetMinutes)
              .withOffsetAt(chart.dateTime, cast.birthOffsetMinutes);
    // The moves come last because the offset and the clock above are read from the profile and the
    // chart.
    cast.profile = std::move(profile);
    cast.chart = std::move(chart);
    cast.preferences = preferences;
    return cast;
}

} // namespace velari::app
