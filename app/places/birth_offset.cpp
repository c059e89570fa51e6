#include "app/places/birth_offset.h"

namespace velari::app {

int BirthOffset::offsetMinutes(std::optional<bool> first) const
{
    return isRepeated() && first == false ? reading.laterOffsetMinutes : reading.offsetMinutes;
}

bool BirthOffset::summerTime(std::optional<bool> first) const
{
    return isRepeated() && first == false ? reading.laterSummerTime : reading.summerTime;
}

BirthOffset resolveBirthOffset(
    const PlaceZones& zones, const Place& place, const engine::CivilDateTime& wallClock)
{
    BirthOffset resolved;
    resolved.zone = zones.zoneOf(place);
    if (const auto reading = readLocalTime(resolved.zone, wallClock)) {
        resolved.reading = *reading;
        return resolved;
    }
    resolved.zone.clear();
    const int minutes = zones.clockOf(place).utcOffsetMinutesOn(wallClock);
    resolved.reading = { LocalTimeInZone::Kind::Once, minutes, minutes, false, false };
    return resolved;
}

BirthOffset resolveBirthOffset(const PlaceZones& zones, double latitude, double longitude,
    const engine::CivilDateTime& wallClock)
{
    return resolveBirthOffset(
        zones, Place { {}, latitude, longitude, 0, std::nullopt, {} }, wallClock);
}

} // namespace velari::app
