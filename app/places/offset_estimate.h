#pragma once

#include "app/places/place.h"

namespace velari::app {

// The date-blind offsets behind the dated ones of places.h. They are kept to
// the places library: an offset that ignores the date is an hour off for
// half the year wherever the clocks change, so every other caller asks for
// the offset at an instant or at a wall-clock time.

// The place's own standard offset, else the estimate of its coordinates.
[[nodiscard]] int placeUtcOffsetMinutes(const Place& place);

// The standard offset of the nearest bundled city within 300 km, else the
// coarse regional estimate. Synchronous; the first call builds the index.
[[nodiscard]] int estimateUtcOffsetMinutes(double latitude, double longitude);

// The coarse regional estimate alone (South Asian boxes, North American and
// European bands, else longitude / 15 hours).
[[nodiscard]] int estimateUtcOffsetMinutesByRegion(double latitude, double longitude);

} // namespace velari::app
