#pragma once

// The place zones a test hands to what it builds, in place of the shell's:
// one library over the build's assets for the whole test program, so every
// test reads the same zones whatever another test did to the process-wide
// library.

#include "app/places/place_zones.h"
#include "app/places/places.h"
#include "tests/support/test_paths.h"

namespace velari::test {

[[nodiscard]] inline const app::PlaceZones& testPlaceZones()
{
    static app::PlaceLibrary library { testAssetsDir() };
    static const app::PlaceZones zones { library };
    return zones;
}

} // namespace velari::test
