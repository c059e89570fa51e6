#include "app/places/birth_offset.h"

#include "app/places/places.h"

namespace velari::app {

int BirthOffset::offsetMinutes(std::optional<bool> first) const
{
    return isRepeated() && first == false ? reading.laterOffsetMinutes : reading.offsetMinutes;
}

bool BirthOffset::summerTime(std::optional<bool> first) const
{
    return isRepeated() && first == false ? reading.laterSummerTime : reading.summerTime;
}

BirthOffset resolveBirthOffset(const Place& place, const engine::CivilDateTime& wallClock)
{
    BirthOffset resolved;
    resolved.zone = placeTimeZone(place);
    if (const auto reading = readLocalTime(resolved.zone, wallClock)) {
        resolved.reading = *reading;
        return resolved;
    }
    resolved.zone.clear();
    const int minutes = zoneClockOf(place).utcOffsetMinutesOn(wallClock);
    resolved.reading = { LocalTimeInZone::Kind::Once, minutes, minutes, false, false };
    return resolved;
}

BirthOffset resolveBirthOffset(
    double latitude, double longitude, const engine::CivilDateTime& wallClock)
{
    return resolveBirthOffset(Place { {}, latitude, longitude, 0, std::nullopt, {} }, wallClock);
}

} // namespace velari::app
