// A complete natal chart (seven planets and the node, whole-sign houses,
// dignity and combustion) against the same native calls made directly on the
// library. Goals: at most 1.3 times the native sum, and under 64 KiB of memory
// for one chart, counted by the replaced operator new below.
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/ephemeris/ephemeris_service.h"

#include "bench/ratio_reporter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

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
    std::printf("one chart: %.0f bytes in %zu allocations (goal under 65536 bytes)\n", bytes,
        g_allocations.load());
    benchmark::DoNotOptimize(chart);
}

// The native calls one chart makes: houses and the true ayanamsa for the
// cusps, then per body the julian day, sidereal mode, mean ayanamsa, nutation
// and the body itself.
void nativeNatalChart(benchmark::State& state)
{
    realEphemeris();
    const int bodies[]
        = { SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_MEAN_NODE };
    const int flags = SEFLG_SWIEPH | SEFLG_SPEED;
    double cusps[13], ascmc[10], xx[6];
    char err[256];
    for (auto _ : state) {
        double jd = swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL);
        swe_houses(jd, 28.6139, 77.209, 'W', cusps, ascmc);
        jd = swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL);
        swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
        double ayanamsa = swe_get_ayanamsa_ut(jd);
        swe_calc_ut(jd, SE_ECL_NUT, flags, xx, err);
        benchmark::DoNotOptimize(ascmc[0] - ayanamsa - xx[2]);
        for (int body : bodies) {
            jd = swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL);
            swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
            ayanamsa = swe_get_ayanamsa_ut(jd);
            swe_calc_ut(jd, SE_ECL_NUT, flags, xx, err);
            const double nutation = xx[2];
            swe_calc_ut(jd, body, flags, xx, err);
            benchmark::DoNotOptimize(xx[0] - ayanamsa - nutation);
        }
    }
}

} // namespace

BENCHMARK(nativeNatalChart);
BENCHMARK(wrapperNatalChart);

int main(int argc, char** argv)
{
    return velari::bench::runWithRatios(argc, argv);
}
