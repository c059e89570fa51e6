#pragma once

// The Sun's and the Moon's Lahiri longitudes straight from the Swiss
// Ephemeris library, for the tests that check the panchang's limbs against a
// sky our code did not compute. For tests that link the library.

#include <gtest/gtest.h>
#include <swephexp.h>

namespace velari::test {

struct LibrarySunMoon {
    double sun;
    double moon;
};

// At a Julian day (UT), under the library's Lahiri mode.
[[nodiscard]] inline LibrarySunMoon librarySunMoon(double jd)
{
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    EXPECT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
    const double sun = xx[0];
    EXPECT_GE(swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err), 0) << err;
    return { sun, xx[0] };
}

} // namespace velari::test
