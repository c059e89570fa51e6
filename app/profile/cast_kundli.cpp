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
    return zone.withOffsetAt(
        birthInstantUtc(profile.birthDateTime, birthOffsetMinutes), birthOffsetMinutes);
}

ZoneClock zoneClockOfBirth(const PlaceZones& zones, const KundliProfile& profile)
{
    return zoneClockOfBirth(zones, profile, effectiveUtcOffsetMinutes(zones, profile));
}

ZoneClock zoneClockOfBirth(const KundliProfile& profile, int birthOffsetMinutes)
{
    return zoneClockOfBirth(installedPlaceZones(), profile, birthOffsetMinutes);
}

ZoneClock zoneClockOfBirth(const KundliProfile& profile)
{
    return zoneClockOfBirth(installedPlaceZones(), profile);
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
    cast.profile = std::move(profile);
    cast.chart = std::move(chart);
    cast.preferences = preferences;
    return cast;
}

CastKundli castKundliOf(
    KundliProfile profile, engine::VedicChart chart, const ChartPreferences& preferences)
{
    return castKundliOf(installedPlaceZones(), std::move(profile), std::move(chart), preferences);
}

} // namespace velari::app
