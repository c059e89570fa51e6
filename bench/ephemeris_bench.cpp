// The wrapper against the same native calls made directly on the library.
// Each pair prints both figures; the ratio is wrapper / native.
#include "engine/ephemeris/ephemeris_service.h"

#include "bench/ratio_reporter.h"

#include "tests/support/real_ephemeris.h"

#include <benchmark/benchmark.h>
#include <swephexp.h>

using namespace velari::engine;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

namespace {

const Instant Birth = instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 });
const GeographicLocation Delhi(28.6139, 77.209, 216);

void wrapperPlanetPosition(benchmark::State& state)
{
    auto& s = realEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.getPlanetPosition(Birth, {}, Planet::moon));
}

// The calls getPlanetPosition makes: julday, sid mode, mean ayanamsa,
// nutation, then the body.
void nativePlanetPosition(benchmark::State& state)
{
    realEphemeris();
    double xx[6];
    char err[256];
    for (auto _ : state) {
        const double jd = swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL);
        swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
        const double ayanamsa = swe_get_ayanamsa_ut(jd);
        swe_calc_ut(jd, SE_ECL_NUT, SEFLG_SWIEPH | SEFLG_SPEED, xx, err);
        const double nut = xx[2];
        swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH | SEFLG_SPEED, xx, err);
        benchmark::DoNotOptimize(xx[0] - ayanamsa - nut);
    }
}

void wrapperHouses(benchmark::State& state)
{
    auto& s = realEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.calculateHouses(Birth, "P", Delhi));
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

BENCHMARK(nativePlanetPosition);
BENCHMARK(wrapperPlanetPosition);
BENCHMARK(nativeHouses);
BENCHMARK(wrapperHouses);
int main(int argc, char** argv)
{
    return velari::bench::runWithRatios(argc, argv);
}
