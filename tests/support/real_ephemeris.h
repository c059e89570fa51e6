#pragma once

// The real Swiss Ephemeris behind one process-wide service, started on the
// data files the build copied, for tests and benchmarks that compare our
// results with the library's own.

#include "engine/common/math_util.h"
#include "engine/ephemeris/ephemeris_service.h"
#include "tests/support/test_paths.h"

#include <cmath>

namespace velari::testing {

inline engine::EphemerisService& realEphemeris()
{
    static engine::EphemerisService service;
    static const bool started = (service.startEphemeris(test::testAssetsPath("ephe")), true);
    (void)started;
    return service;
}

// The shorter way round the circle between two longitudes, in arc-seconds.
inline double arcSecondsBetween(double a, double b)
{
    double d = engine::fposMod(a - b, 360.0);
    if (d > 180) d -= 360;
    return std::fabs(d) * 3600.0;
}

} // namespace velari::testing
