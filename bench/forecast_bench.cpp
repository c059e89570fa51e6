// The forecasts at the speeds the daily page and the yearly page need: the
// day under 20 ms; the week, month and year under 200 ms each once the year
// calendar of transit events is cached (a screen asks for the same year and
// place again and again).
#include "engine/chart/vedic_chart_calculator.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/forecast/forecast_period.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/timing/transit_events.h"

#include "tests/support/real_ephemeris.h"

#include <benchmark/benchmark.h>

using namespace velari::engine;
using velari::testing::realEphemeris;

namespace {

const GeographicLocation ForecastPlace(28.6139, 77.2090, 216);
const CivilDateTime Birth { 1990, 5, 15, 10, 30, 0, 0 };
constexpr int Ist = 330;

const VedicChart& natal()
{
    static const VedicChart chart = [] {
        VedicChart c = VedicChartCalculator(realEphemeris())
                           .calculateChart(instantFromCivilAtOffset(Birth, Ist),
                               DefaultCalculationFlags, ForecastPlace, Ist);
        return c;
    }();
    return chart;
}

// One calculator for every run, as the facade keeps one: its cache holds the
// calendars of 2025 and 2026 after the first call.
const TransitEventCalculator& events()
{
    static const TransitEventCalculator calculator(realEphemeris());
    static const bool warmed = [] {
        (void)calculator.yearCalendar(
            natal(), 2025, OffsetClock::fixed(Ist), DefaultCalculationFlags, NodeType::mean);
        (void)calculator.yearCalendar(
            natal(), 2026, OffsetClock::fixed(Ist), DefaultCalculationFlags, NodeType::mean);
        return true;
    }();
    (void)warmed;
    return calculator;
}

void dailyForecast(benchmark::State& state)
{
    const DailyForecastEngine engine(realEphemeris());
    int run = 0;
    for (auto _ : state) {
        const CivilDate day = addDays({ 2025, 1, 1 }, run++ % 365);
        benchmark::DoNotOptimize(engine.forecastDay(Birth, { day.year, day.month, day.day, 9 },
            InterpretationLocale::bilingual, ForecastPlace, natal(), OffsetClock::fixed(Ist),
            DefaultCalculationFlags, DefaultNodeType));
    }
}
BENCHMARK(dailyForecast)->Unit(benchmark::kMillisecond);

void weeklyForecast(benchmark::State& state)
{
    const WeeklyForecastEngine engine(realEphemeris(), events());
    int run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.forecastWeek(Birth, InterpretationLocale::bilingual,
            ForecastPlace, natal(), addDays({ 2025, 1, 6 }, 7 * (run++ % 52)),
            OffsetClock::fixed(Ist), DefaultCalculationFlags, DefaultNodeType));
}
BENCHMARK(weeklyForecast)->Unit(benchmark::kMillisecond);

void monthlyForecast(benchmark::State& state)
{
    const MonthlyForecastEngine engine(realEphemeris(), events());
    int run = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine.forecastMonth(Birth, InterpretationLocale::bilingual,
            ForecastPlace, 1 + run++ % 12, natal(), 2025, OffsetClock::fixed(Ist),
            DefaultCalculationFlags, DefaultNodeType));
}
BENCHMARK(monthlyForecast)->Unit(benchmark::kMillisecond);

void yearlyForecast(benchmark::State& state)
{
    const YearlyForecastEngine engine(realEphemeris(), events());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            engine.forecastYear(Birth, ForecastPlace, natal(), 2025, InterpretationLocale::en,
                OffsetClock::fixed(Ist), DefaultCalculationFlags, DefaultNodeType));
}
BENCHMARK(yearlyForecast)->Unit(benchmark::kMillisecond);

// For comparison: the year calendar the three above read from the cache.
void yearCalendarUncached(benchmark::State& state)
{
    int run = 0;
    for (auto _ : state) {
        const TransitEventCalculator fresh(realEphemeris());
        benchmark::DoNotOptimize(fresh.yearCalendar(natal(), 2000 + run++ % 40,
            OffsetClock::fixed(Ist), DefaultCalculationFlags, NodeType::mean));
    }
}
BENCHMARK(yearCalendarUncached)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
