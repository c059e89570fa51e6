// The wrapper against the same native calls made directly on the library.
// Each pair prints both figures; the ratio is wrapper / native.
#include "engine/ephemeris/ephemeris_scan.h"
#include "engine/ephemeris/ephemeris_service.h"

#include "bench/bench_checks.h"

#include "tests/support/real_ephemeris.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <swephexp.h>

using namespace velari::engine;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

namespace {

const Instant EphemerisBirth = instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 });
const GeographicLocation EphemerisPlace(28.6139, 77.209, 216);

// A planet's whole position (longitude, latitude, distance and their
// speeds) at instants 37 minutes apart, so that no reading repeats the last
// instant and the library's memo of its last answer serves neither side,
// against one sidereal call with speeds, the mode set once.
constexpr double MovingStepDays = 37.0 / 1440.0;
constexpr double MovingStartJd = 2460000.5;

void wrapperPlanetPosition(benchmark::State& state)
{
    auto& s = realEphemeris();
    const Instant start = julianDayToDateTime(MovingStartJd);
    std::int64_t k = 0;
    for (auto _ : state) {
        const auto t = start + std::chrono::minutes(37 * (k++ % 100000));
        benchmark::DoNotOptimize(s.getPlanetPosition(t, {}, Planet::moon));
    }
}

void nativePlanetPosition(benchmark::State& state)
{
    realEphemeris();
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    std::int64_t k = 0;
    for (auto _ : state) {
        const double jd = MovingStartJd + MovingStepDays * double(k++ % 100000);
        swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL, xx, err);
        benchmark::DoNotOptimize(xx);
    }
}

// One sidereal longitude in a scan: the Moon at instants 37 minutes apart
// (so that no reading repeats the last instant), through a scan context
// against the library's own sidereal flag with the mode set once.
constexpr double SiderealStepDays = MovingStepDays;
constexpr double SiderealStartJd = MovingStartJd;

void wrapperSiderealLongitude(benchmark::State& state)
{
    auto& s = realEphemeris();
    EphemerisScan scan(s, DefaultCalculationFlags);
    std::int64_t k = 0;
    const Instant start = julianDayToDateTime(SiderealStartJd);
    for (auto _ : state) {
        const auto t = start + std::chrono::minutes(37 * (k++ % 100000));
        benchmark::DoNotOptimize(scan.longitude(t, Planet::moon));
    }
}

void nativeSiderealLongitude(benchmark::State& state)
{
    realEphemeris();
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    double xx[6];
    char err[256];
    std::int64_t k = 0;
    for (auto _ : state) {
        const double jd = SiderealStartJd + SiderealStepDays * double(k++ % 100000);
        swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SIDEREAL, xx, err);
        benchmark::DoNotOptimize(xx[0]);
    }
}

// Both give the same longitudes, to a hundredth of an arc-second.
bool siderealLongitudesAgree()
{
    auto& s = realEphemeris();
    const Instant start = julianDayToDateTime(SiderealStartJd);
    for (int k = 0; k < 50; ++k) {
        double ours = 0;
        {
            EphemerisScan scan(s, DefaultCalculationFlags);
            ours = scan.longitude(start + std::chrono::minutes(37 * k), Planet::moon);
        }
        swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
        double xx[6];
        char err[256];
        swe_calc_ut(SiderealStartJd + SiderealStepDays * k, SE_MOON, SEFLG_SWIEPH | SEFLG_SIDEREAL,
            xx, err);
        if (arcSecondsBetween(ours, xx[0]) > 0.01) return false;
    }
    return true;
}

void wrapperHouses(benchmark::State& state)
{
    auto& s = realEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.calculateHouses(EphemerisBirth, "P", EphemerisPlace));
}

void nativeHouses(benchmark::State& state)
{
    realEphemeris();
    double cusps[13], ascmc[10];
    for (auto _ : state) {
        const double jd = swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL);
        benchmark::DoNotOptimize(swe_houses(jd, 28.6139, 77.209, 'P', cusps, ascmc));
    }
}

} // namespace

BENCHMARK(nativeSiderealLongitude);
BENCHMARK(wrapperSiderealLongitude);
BENCHMARK(nativePlanetPosition);
BENCHMARK(wrapperPlanetPosition);
BENCHMARK(nativeHouses);
BENCHMARK(wrapperHouses);
const velari::bench::CheckRegistration ephemerisChecks { [] {
    if (siderealLongitudesAgree()) return true;
    std::fprintf(stderr, "The scan's sidereal longitudes differ from the library's\n");
    return false;
} };
