// The timing engine at the speeds a screen needs: the panchang of a date,
// its day timings, 60 days of muhurta windows and a 60-day wedding-day ranking.
#include "engine/timing/day_timings.h"
#include "engine/timing/festival_calendar.h"
#include "engine/timing/marriage_muhurta.h"
#include "engine/timing/muhurta_finder.h"
#include "engine/timing/panchang.h"
#include "engine/timing/transit_events.h"
#include "engine/timing/vrata_calendar.h"

#include "tests/support/real_ephemeris.h"

#include <benchmark/benchmark.h>

using namespace velari::engine;
using velari::testing::realEphemeris;

namespace {

const GeographicLocation Delhi(28.6139, 77.2090, 216);
const CivilDate Today { 2025, 3, 26 };
const Instant Now = instantFromCivilAtOffset({ 2025, 3, 26, 0, 0, 0, 0 }, 330);

// Dates move through a year so that the file cache does not flatter the figure.
CivilDate dateOfRun(std::int64_t run)
{
    return addDays(Today, run % 365);
}

void panchangOfADate(benchmark::State& state)
{
    const PanchangCalculator calculator(realEphemeris());
    std::int64_t run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            calculator.calculateForDate(dateOfRun(run++), Delhi, DefaultCalculationFlags));
}
BENCHMARK(panchangOfADate)->Unit(benchmark::kMillisecond);

void dayTimingsOfADate(benchmark::State& state)
{
    std::int64_t run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(dayTimings(realEphemeris(), dateOfRun(run++), Delhi));
}
BENCHMARK(dayTimingsOfADate)->Unit(benchmark::kMillisecond);

void muhurtaWindowsOf60Days(benchmark::State& state)
{
    const MuhurtaCalculator calculator(realEphemeris());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            calculator.findWindows(60, MuhurtaFinderFilter::both, Delhi, Now, Today));
}
BENCHMARK(muhurtaWindowsOf60Days)->Unit(benchmark::kMillisecond);

void marriageRankingOf60Days(benchmark::State& state)
{
    const MarriageMuhurtaPlanner planner(realEphemeris());
    VedicChart chart;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = 123.4;
    chart.planets.push_back(moon);
    const MarriagePartner a { chart, "A" };
    const MarriagePartner b { chart, "B" };
    for (auto _ : state)
        benchmark::DoNotOptimize(
            planner.rankDays(a, b, 60, Delhi, Now, Today, DefaultCalculationFlags));
}
BENCHMARK(marriageRankingOf60Days)->Unit(benchmark::kMillisecond);

// A fresh calculator per run, so that its cache of results does not answer.
void vratasOfAYear(benchmark::State& state)
{
    for (auto _ : state) {
        const VrataCalculator calculator(realEphemeris());
        benchmark::DoNotOptimize(calculator.vratas(
            { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags));
    }
}
BENCHMARK(vratasOfAYear)->Unit(benchmark::kMillisecond);

void festivalsOfAYear(benchmark::State& state)
{
    for (auto _ : state) {
        const FestivalCalculator calculator(realEphemeris());
        benchmark::DoNotOptimize(calculator.festivals(
            { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags));
    }
}
BENCHMARK(festivalsOfAYear)->Unit(benchmark::kMillisecond);

void transitCalendarOfAYear(benchmark::State& state)
{
    VedicChart natal;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = 345.0;
    natal.planets.push_back(moon);
    for (auto _ : state) {
        const TransitEventCalculator calculator(realEphemeris());
        benchmark::DoNotOptimize(
            calculator.yearCalendar(natal, 2025, 330, DefaultCalculationFlags));
    }
}
BENCHMARK(transitCalendarOfAYear)->Unit(benchmark::kMillisecond);

// The same year with the true node, which the user may choose.
void transitCalendarOfAYearTrueNode(benchmark::State& state)
{
    VedicChart natal;
    ChartPlanet moon;
    moon.position.planet = Planet::moon;
    moon.position.longitude = 345.0;
    natal.planets.push_back(moon);
    for (auto _ : state) {
        const TransitEventCalculator calculator(realEphemeris());
        benchmark::DoNotOptimize(
            calculator.yearCalendar(natal, 2025, 330, DefaultCalculationFlags, NodeType::trueNode));
    }
}
BENCHMARK(transitCalendarOfAYearTrueNode)->Unit(benchmark::kMillisecond);

// The second request for the same year and place.
void festivalsOfAYearAgain(benchmark::State& state)
{
    const FestivalCalculator calculator(realEphemeris());
    (void)calculator.festivals(
        { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags);
    for (auto _ : state)
        benchmark::DoNotOptimize(calculator.festivals(
            { 2025, 1, 1 }, { 2025, 12, 31 }, Delhi, 330, DefaultCalculationFlags));
}
BENCHMARK(festivalsOfAYearAgain)->Unit(benchmark::kMillisecond);

} // namespace
