#pragma once

#include "app/places/place.h"

namespace velari::app {

// The date-blind estimate behind the place zones' standard offsets. An
// offset that ignores the date is an hour off for half the year wherever the
// clocks change, so every other caller asks a zone clock for the offset at an
// instant or at a wall-clock time.

// The coarse regional estimate alone (South Asian boxes, North American and
// European bands, else longitude / 15 hours).
[[nodiscard]] int estimateUtcOffsetMinutesByRegion(double latitude, double longitude);

} // namespace velari::app
