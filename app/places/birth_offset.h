#pragma once

#include "app/places/place.h"
#include "app/places/place_zones.h"
#include "app/places/time_zone.h"
#include "engine/common/time.h"

#include <optional>
#include <string>

namespace velari::app {

// The offset a typed birth time is read at, for every form that asks for a
// birth: the place's zone at that wall clock, with the hour the clocks
// showed twice (they went back) or skipped (they went forward) told apart,
// so that the form can ask which was meant or refuse the time.
struct BirthOffset {
    std::string zone; // the zone read; empty when none is known
    // With no zone, Once at the place's own or estimated standard offset.
    LocalTimeInZone reading;

    [[nodiscard]] bool isRepeated() const { return reading.kind == LocalTimeInZone::Kind::Twice; }
    [[nodiscard]] bool isSkipped() const { return reading.kind == LocalTimeInZone::Kind::Never; }
    // The offset taken: for a repeated hour the first unless `first` says
    // false (none: not chosen yet, the first); for a skipped one, the offset
    // before the change.
    [[nodiscard]] int offsetMinutes(std::optional<bool> first = std::nullopt) const;
    [[nodiscard]] bool summerTime(std::optional<bool> first = std::nullopt) const;
    friend bool operator==(const BirthOffset&, const BirthOffset&) = default;
};

[[nodiscard]] BirthOffset resolveBirthOffset(
    const PlaceZones& zones, const Place& place, const engine::CivilDateTime& wallClock);
// Typed coordinates: through the zone of the nearest bundled city.
[[nodiscard]] BirthOffset resolveBirthOffset(const PlaceZones& zones, double latitude,
    double longitude, const engine::CivilDateTime& wallClock);

} // namespace velari::app
