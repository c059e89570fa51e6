/*
 * Finds the zone and standard offset of a place or of bare coordinates and builds a ZoneClock from
 * them. Data of the place itself goes before the library's nearest city, and the regional estimate
 * comes last. A known zone gives a clock on that zone; otherwise the clock has one fixed offset.
 */
#include "app/places/place_zones.h"

#include "app/places/offset_estimate.h"
#include "app/places/places.h"
#include "app/places/time_zone.h"

#include <cmath>
#include <utility>

namespace velari::app {

std::string PlaceZones::zoneNear(double latitude, double longitude) const
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return {};
    return m_library->nearestCityTimeZone(latitude, longitude).value_or(std::string());
}

std::string PlaceZones::zoneOf(const Place& place) const
{
    if (!place.timeZone.empty()) return place.timeZone;
    // An own offset rules out a zone guessed from a nearby city, so clockOf uses that offset.
    if (place.utcOffsetMinutes) return {};
    return zoneNear(place.latitude, place.longitude);
}

int PlaceZones::standardOffsetMinutesNear(double latitude, double longitude) const
{
    // Coordinates that are NaN or infinite have no nearest city and no region; they read as UTC.
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return 0;
    if (const auto nearest = m_library->nearestCityOffsetMinutes(latitude, longitude))
        return *nearest;
    return estimateUtcOffsetMinutesByRegion(latitude, longitude);
}

int PlaceZones::standardOffsetMinutesOf(const Place& place) const
{
    return place.utcOffsetMinutes ? *place.utcOffsetMinutes
                                  : standardOffsetMinutesNear(place.latitude, place.longitude);
}

// The fallback offset is worked out only for a place without a known zone:
// the estimate may read the city lists, which a place with its zone never needs.
ZoneClock PlaceZones::clockOf(const Place& place) const
{
    std::string zone = zoneOf(place);
    if (isKnownTimeZone(zone))
        return ZoneClock(std::move(zone), place.utcOffsetMinutes.value_or(0));
    // Also reached when the place names a zone that isKnownTimeZone rejects.
    return ZoneClock::fixed(standardOffsetMinutesOf(place));
}

ZoneClock PlaceZones::clockNear(double latitude, double longitude) const
{
    std::string zone = zoneNear(latitude, longitude);
    if (isKnownTimeZone(zone)) return ZoneClock(std::move(zone), 0);
    return ZoneClock::fixed(standardOffsetMinutesNear(latitude, longitude));
}

} // namespace velari::app
