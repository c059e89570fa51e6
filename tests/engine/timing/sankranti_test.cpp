#include "engine/timing/sankranti.h"

#include "tests/support/real_ephemeris.h"

#include <cmath>

#include <gtest/gtest.h>
#include <swephexp.h>

using namespace velari::engine;
using namespace std::chrono;

namespace {

int librarySunSign(Instant t)
{
    const double jd = 2440587.5 + t.time_since_epoch().count() / 86400000.0;
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
    return int(std::floor(xx[0] / 30));
}

} // namespace

// Every ingress of 2025 within a second of a bisection on the library's own
// sidereal Sun, with its published name and month.
TEST(Sankranti, IngressMomentsOfAYearMatchTheLibrary)
{
    const SankrantiFinder finder(velari::testing::realEphemeris());
    const auto ingresses = finder.sankrantis(
        { 2025, 1, 1 }, { 2025, 12, 31 }, GeographicLocation(28.6139, 77.209), {});
    ASSERT_EQ(ingresses.size(), 12u);
    for (const Sankranti& s : ingresses) {
        SCOPED_TRACE(s.name);
        Instant lo = s.moment - 12h;
        Instant hi = s.moment + 12h;
        ASSERT_NE(librarySunSign(lo), s.signIndex);
        ASSERT_EQ(librarySunSign(hi), s.signIndex);
        while (hi - lo > 1s) {
            const Instant mid = lo + (hi - lo) / 2;
            (librarySunSign(mid) == s.signIndex ? hi : lo) = mid;
        }
        EXPECT_GE(s.moment, hi - 1s);
        EXPECT_LE(s.moment, hi + 1s);
    }
    EXPECT_EQ(ingresses[0].name, "Makara Sankranti");
    EXPECT_EQ(ingresses[0].hinduMonth, "Pausha");
    EXPECT_EQ(ingresses[3].name, "Mesha Sankranti");
    // Published: Makara Sankranti 2025 at 09:03 IST on 14 January. Almanacs
    // differ by some arc-seconds in their Lahiri ayanamsa, which moves the
    // Sun's ingress by minutes (the Sun covers 20" in 8 minutes).
    const Instant published = instantFromCivilAtOffset({ 2025, 1, 14, 9, 3, 0, 0 }, 330);
    EXPECT_LE(abs(ingresses[0].moment - published), 10min);
}
