// A complete natal chart (seven planets and the node, whole-sign houses,
// dignity and combustion) against the same native calls made directly on the
// library. Goals: at most 1.1 times the leanest native path at the median,
// and under 64 KiB of memory for one chart, counted by the replaced operator
// new below.
#include "engine/chart/vedic_chart.h"
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/ephemeris/ephemeris_service.h"

#include "bench/ratio_reporter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "tests/support/real_ephemeris.h"

#include <benchmark/benchmark.h>
#include <swephexp.h>

namespace {

std::atomic<bool> g_counting { false };
std::atomic<std::size_t> g_bytes { 0 };
std::atomic<std::size_t> g_allocations { 0 };

} // namespace

// Counts what is allocated while g_counting is set; the program's other
// allocations pass through untouched.
void* operator new(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed)) {
        g_bytes += size;
        ++g_allocations;
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace velari::engine;
using velari::engine::fposMod;
using velari::testing::arcSecondsBetween;
using velari::testing::realEphemeris;

namespace {

const Instant Birth = instantFromCivilUtc({ 1990, 5, 15, 5, 0, 0, 0 });
const GeographicLocation Delhi(28.6139, 77.209, 216);

void wrapperNatalChart(benchmark::State& state)
{
    const VedicChartCalculator calculator(realEphemeris());
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.calculateChart(Birth, {}, Delhi, 330));

    // Memory of one chart: everything allocated while computing it (an upper
    // bound of its peak) plus the result's own size.
    g_bytes = 0;
    g_allocations = 0;
    g_counting = true;
    const VedicChart chart = calculator.calculateChart(Birth, {}, Delhi, 330);
    g_counting = false;
    const double bytes = static_cast<double>(g_bytes.load() + sizeof(VedicChart));
    state.counters["chart_bytes"] = bytes;
    state.counters["allocations"] = static_cast<double>(g_allocations.load());
    static bool printed = false;
    if (!printed)
        std::printf("one chart: %.0f bytes in %zu allocations (goal under 65536 bytes)\n", bytes,
            g_allocations.load());
    printed = true;
    benchmark::DoNotOptimize(chart);
}

// The leanest native path with the chart's answers: the sidereal mode set
// once, the eight bodies each in one sidereal call with speeds, the ayanamsa
// and the nutation once for the houses, and the houses once.
struct NativeChart {
    double ascendant = 0;
    double longitudes[8] {};
    double speeds[8] {};
};

NativeChart nativeChartOnce()
{
    static const int Bodies[]
        = { SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_MEAN_NODE };
    double cusps[13], ascmc[10], xx[6];
    char err[256];
    NativeChart out;
    const double jd = swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL);
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    const double meanAyanamsa = swe_get_ayanamsa_ut(jd);
    swe_calc_ut(jd, SE_ECL_NUT, SEFLG_SWIEPH | SEFLG_SPEED, xx, err);
    const double ayanamsa = meanAyanamsa + xx[2];
    for (int i = 0; i < 8; ++i) {
        swe_calc_ut(jd, Bodies[i], SEFLG_SWIEPH | SEFLG_SPEED | SEFLG_SIDEREAL, xx, err);
        out.longitudes[i] = xx[0];
        out.speeds[i] = xx[3];
    }
    swe_houses(jd, 28.6139, 77.209, 'W', cusps, ascmc);
    out.ascendant = fposMod(ascmc[0] - ayanamsa, 360.0);
    return out;
}

void nativeNatalChart(benchmark::State& state)
{
    realEphemeris();
    for (auto _ : state)
        benchmark::DoNotOptimize(nativeChartOnce());
}

// Both paths give the same chart: positions, speeds and the ascendant.
void checkSameAnswers()
{
    const VedicChart chart
        = VedicChartCalculator(realEphemeris()).calculateChart(Birth, {}, Delhi, 330);
    const NativeChart native = nativeChartOnce();
    double worstArcSeconds = arcSecondsBetween(chart.houses.ascendant, native.ascendant);
    double worstSpeed = 0;
    for (int i = 0; i < 8; ++i) {
        const PlanetPosition& p
            = i < 7 ? chart.planets[static_cast<std::size_t>(i)].position : chart.rahu.position;
        worstArcSeconds
            = std::max(worstArcSeconds, arcSecondsBetween(p.longitude, native.longitudes[i]));
        worstSpeed = std::max(worstSpeed, std::fabs(p.longitudeSpeed - native.speeds[i]));
    }
    std::printf("same answers: worst position %.2e arc-seconds, worst speed %.2e deg/day\n",
        worstArcSeconds, worstSpeed);
}

} // namespace

BENCHMARK(nativeNatalChart);
BENCHMARK(wrapperNatalChart);

// Fifteen rounds of the pair, taken in turn.
int main(int argc, char** argv)
{
    checkSameAnswers();
    return velari::bench::runWithRatios(argc, argv, 15);
}
