// Dasha timing: the running chain at a date, one level's division, and the
// whole Vimshottari tree to the praana level built on demand.
#include "engine/chart/vedic_chart.h"
#include "engine/dasha/multi_level_dasha.h"
#include "engine/dasha/vimshottari_dasha.h"

#include <benchmark/benchmark.h>

using namespace velari::engine;

namespace {

// The chart holds the Moon alone, which is enough here because Vimshottari takes its starting lord
// and the elapsed part of the first period from the Moon's longitude. Houses and the other planets
// keep their defaults, so only Moon-based calculations suit this chart.
VedicChart chartWithMoonAt(double longitudeDeg)
{
    VedicChart chart;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = longitudeDeg;
    chart.planets.push_back(moon);
    return chart;
}

std::vector<DashaPeriod> birthMahadashas()
{
    return VimshottariDashaCalculator {}.mahadashaList(
        chartWithMoonAt(123.456), { 1990, 8, 15, 14, 20 });
}

// Walks the tree depth first and returns the number of praana periods under the given one, itself
// included. No level check stops the descent: it ends where subPeriods returns an empty list, so
// the praana level must have no children. With nine children per period, one mahadasha gives 9^4 =
// 6561.
std::size_t buildTree(const MultiLevelDashaCalculator& engine, const DashaPeriod& period)
{
    std::size_t leaves = period.level == DashaLevel::praana ? 1 : 0;
    for (const auto& child : engine.subPeriods(period, DashaSystemType::vimshottari))
        leaves += buildTree(engine, child);
    return leaves;
}

} // namespace

// Goal: under 50 microseconds.
void BM_RunningDashaChain(benchmark::State& state)
{
    const MultiLevelDashaCalculator engine;
    // Made before the loop, so the timing covers only the search for the running chain.
    const auto mahas = birthMahadashas();
    const CivilDateTime date { 2026, 12, 15, 9, 30 };
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine.runningDashaChain(date, mahas, DashaSystemType::vimshottari));
}
BENCHMARK(BM_RunningDashaChain)->Unit(benchmark::kMicrosecond);

// Goal: under 5 microseconds per period made (nine per call).
void BM_SubPeriodsOfOneLevel(benchmark::State& state)
{
    const MultiLevelDashaCalculator engine;
    const auto mahas = birthMahadashas();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.subPeriods(mahas[3], DashaSystemType::vimshottari));
    // Counts periods rather than calls: the goal of 5 microseconds each means 45 per call, or
    // 200,000 items a second.
    state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_SubPeriodsOfOneLevel)->Unit(benchmark::kMicrosecond);

// The full tree, 9^5 praana periods, made level by level as a browser would.
void BM_FullVimshottariTreeToPraana(benchmark::State& state)
{
    const MultiLevelDashaCalculator engine;
    const auto mahas = birthMahadashas();
    std::size_t leaves = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter below reports one tree and not the sum over all
        // iterations.
        leaves = 0;
        for (const auto& m : mahas)
            leaves += buildTree(engine, m);
        benchmark::DoNotOptimize(leaves);
    }
    state.counters["praanas"] = static_cast<double>(leaves);
    state.SetItemsProcessed(
        state.iterations() * static_cast<long long>(9 + 81 + 729 + 6561 + 59049));
}
BENCHMARK(BM_FullVimshottariTreeToPraana)->Unit(benchmark::kMillisecond);

void BM_VimshottariTimeline(benchmark::State& state)
{
    const VimshottariDashaCalculator calc;
    const auto chart = chartWithMoonAt(123.456);
    // Takes the chart itself, so each pass works from the Moon's longitude again.
    for (auto _ : state)
        benchmark::DoNotOptimize(calc.dashaTimeline(chart, { 1990, 8, 15, 14, 20 }));
}
BENCHMARK(BM_VimshottariTimeline)->Unit(benchmark::kMicrosecond);
