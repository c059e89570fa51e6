#pragma once

#include "app/places/place.h"
#include "app/places/zone_clock.h"

#include <string>

namespace velari::app {

class PlaceLibrary;

// What a clock needs to know about a place: its IANA zone and its standard
// offset, from the place itself or from the nearest city of a place library.
// Built once by whoever owns the library and handed to every caller that
// makes a clock, so that no clock reads the place lists behind its caller's
// back. A small handle: cheap to copy; the library must outlive it.
class PlaceZones {
public:
    explicit PlaceZones(PlaceLibrary& library)
        : m_library(&library)
    {
    }

    // The place's zone: its own, else the one estimated from its
    // coordinates; empty when neither is known (or when it has its own
    // offset but no zone, which then stands).
    [[nodiscard]] std::string zoneOf(const Place& place) const;
    // The zone of the nearest city within 300 km; empty when none.
    [[nodiscard]] std::string zoneNear(double latitude, double longitude) const;

    // The place's own standard offset, else the estimate of its coordinates.
    [[nodiscard]] int standardOffsetMinutesOf(const Place& place) const;
    // The standard offset of the nearest city within 300 km, else the coarse
    // regional estimate.
    [[nodiscard]] int standardOffsetMinutesNear(double latitude, double longitude) const;

    // The place's clock: its zone (summer time and historical changes
    // included), else its own standard offset, else the regional estimate.
    [[nodiscard]] ZoneClock clockOf(const Place& place) const;
    // The same for bare coordinates, through the zone of the nearest city.
    [[nodiscard]] ZoneClock clockNear(double latitude, double longitude) const;

private:
    PlaceLibrary* m_library;
};

} // namespace velari::app
