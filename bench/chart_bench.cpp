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
#include <string_view>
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
// once, the ayanamsa and the nutation once, the eight tropical bodies, what
// the sidereal speeds need (the mean ayanamsa a thousandth of a day earlier
// and the mean node without nutation), and the houses once.
struct NativeChart {
    double ascendant = 0;
    double longitudes[8] {};
    double speeds[8] {};
};

NativeChart nativeChartOnce()
{
    static const int Bodies[]
        = { SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_MEAN_NODE };
    const int flags = SEFLG_SWIEPH | SEFLG_SPEED;
    double cusps[13], ascmc[10], xx[6];
    char err[256];
    NativeChart out;
    const double jd = swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL);
    swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
    const double meanAyanamsa = swe_get_ayanamsa_ut(jd);
    swe_calc_ut(jd, SE_ECL_NUT, flags, xx, err);
    const double ayanamsa = meanAyanamsa + xx[2];
    double tropicalSpeeds[8];
    for (int i = 0; i < 8; ++i) {
        swe_calc_ut(jd, Bodies[i], flags, xx, err);
        out.longitudes[i] = fposMod(xx[0] - ayanamsa, 360.0);
        tropicalSpeeds[i] = xx[3];
    }
    // The ayanamsa's motion: precession over a thousandth of a day, and the
    // nutation's motion from the mean node with and without nutation.
    swe_calc_ut(jd, SE_MEAN_NODE, flags | SEFLG_NONUT, xx, err);
    const double ayanamsaSpeed
        = (meanAyanamsa - swe_get_ayanamsa_ut(jd - 0.001)) / 0.001 + tropicalSpeeds[7] - xx[3];
    for (int i = 0; i < 8; ++i)
        out.speeds[i] = tropicalSpeeds[i] - ayanamsaSpeed;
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

// The same path without the ayanamsa's motion, whose speeds are the tropical
// ones: houses, ayanamsa and nutation once, eight tropical bodies.
void nativeNatalChartTropicalSpeeds(benchmark::State& state)
{
    realEphemeris();
    const int bodies[]
        = { SE_SUN, SE_MOON, SE_MERCURY, SE_VENUS, SE_MARS, SE_JUPITER, SE_SATURN, SE_MEAN_NODE };
    const int flags = SEFLG_SWIEPH | SEFLG_SPEED;
    double cusps[13], ascmc[10], xx[6];
    char err[256];
    for (auto _ : state) {
        const double jd = swe_julday(1990, 5, 15, 5.0, SE_GREG_CAL);
        swe_set_sid_mode(SE_SIDM_LAHIRI, 0, 0);
        double ayanamsa = swe_get_ayanamsa_ut(jd);
        swe_calc_ut(jd, SE_ECL_NUT, flags, xx, err);
        ayanamsa += xx[2];
        for (int body : bodies) {
            swe_calc_ut(jd, body, flags, xx, err);
            benchmark::DoNotOptimize(xx[0] - ayanamsa + xx[3]);
        }
        swe_houses(jd, 28.6139, 77.209, 'W', cusps, ascmc);
        benchmark::DoNotOptimize(ascmc[0] - ayanamsa);
    }
}

// The chart again, as the twin of the path above.
void wrapperNatalChartTropicalSpeeds(benchmark::State& state)
{
    const VedicChartCalculator calculator(realEphemeris());
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.calculateChart(Birth, {}, Delhi, 330));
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

// The least of the repetitions besides the median: on a loaded machine it
// shows best what each path itself costs.
double leastOf(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

BENCHMARK(nativeNatalChart)->ComputeStatistics("min", leastOf);
BENCHMARK(wrapperNatalChart)->ComputeStatistics("min", leastOf);
BENCHMARK(nativeNatalChartTropicalSpeeds)->ComputeStatistics("min", leastOf);
BENCHMARK(wrapperNatalChartTropicalSpeeds)->ComputeStatistics("min", leastOf);

// Twenty-five repetitions of each, interleaved at random so that both paths
// meet the same machine load, and their medians compared; also with other
// flags (a filter, say), unless they set the repetitions themselves.
int main(int argc, char** argv)
{
    checkSameAnswers();
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=25";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char aggregates[] = "--benchmark_report_aggregates_only=true";
    const bool ownRepetitions = std::any_of(args.begin() + 1, args.end(),
        [](const char* a) { return std::string_view(a).starts_with("--benchmark_repetitions"); });
    if (!ownRepetitions) args.insert(args.end(), { repetitions, interleave, aggregates });
    int count = static_cast<int>(args.size());
    return velari::bench::runWithRatios(count, args.data());
}
