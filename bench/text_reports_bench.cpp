// The plain-text reports of a Delhi birth: the full calculations (every
// calculation of the kundli, with the year's transit calendar warmed as the
// application keeps it after its first use) beside the natal chart alone,
// and the yearly forecast, match, numerology and Lal Kitab texts from
// finished results beside copying the same text once.

#include "reports/text/full_calculations.h"
#include "reports/text/result_texts.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "engine/forecast/forecast_yearly.h"
#include "engine/jyotish.h"
#include "engine/matching/match_insights_engine.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <benchmark/benchmark.h>

using namespace velari;
using namespace velari::reports;

namespace {

app::KundliProfile delhi(std::string name, engine::CivilDateTime birth)
{
    app::KundliProfile p;
    // The id must be built before the next line moves name away; in the other order it would read
    // a moved-from string.
    p.id = "bench-" + name;
    p.name = std::move(name);
    p.birthDateTime = birth;
    p.latitude = 28.6139;
    p.longitude = 77.209;
    p.placeLabel = "New Delhi";
    // 330 minutes is 5 h 30 min ahead of UTC, so a birth at 06:30:15 local time is 01:00:15 UTC.
    p.utcOffsetMinutes = 330;
    return p;
}

const engine::Instant ReportNow = engine::instantFromCivilUtc({ 2026, 3, 14, 4, 35, 0, 0 });
// The same moment as ReportNow on the local clock: 04:35 UTC plus 5 h 30 min is 10:05. Change the
// two together.
const TextFrame Frame { { 2026, 3, 14, 10, 5, 0, 0 }, false, true };

FullCalculationsRequest request()
{
    FullCalculationsRequest r;
    r.now = ReportNow;
    return r;
}

// The results the four texts are written from, computed once.
struct Finished {
    // Both profiles are initialised before the constructor's body runs, which reads them to cast
    // the charts.
    app::KundliProfile a = delhi("Asha Rao", { 1990, 5, 17, 6, 30, 15, 0 });
    app::KundliProfile b = delhi("Ravi Kumar", { 1988, 11, 2, 18, 45, 0, 0 });
    engine::VedicChart chartA;
    engine::VedicChart chartB;
    engine::YearlyForecast forecast;
    engine::MatchInsights match;
    engine::NumerologyReport numerology;
    engine::LalKitabAnalysis lalKitab;

    // The order matters: the two charts come first, because the forecast, the match and the Lal
    // Kitab analysis are computed from them. Only the numerology needs no chart, just the birth
    // date and the name.
    Finished()
    {
        auto& service = test::sharedTestAssetsService();
        const auto arguments = app::engineArguments(app::DefaultChartPreferences);
        chartA = service.chartForProfile(
            velari::test::testPlaceZones(), a, app::DefaultChartPreferences);
        chartB = service.chartForProfile(
            velari::test::testPlaceZones(), b, app::DefaultChartPreferences);
        const engine::Jyotish& jyotish = service.engine();
        // The year must agree with the one yearly() passes to the text writer, and the fixed
        // clock's 330 minutes with the offset delhi() sets.
        forecast = jyotish.yearlyForecast(a.birthDateTime, app::locationOfProfile(a), chartA, 2026,
            engine::InterpretationLocale::en, engine::OffsetClock::fixed(330), arguments.flags,
            arguments.nodeType);
        match = jyotish.matchInsightsEngine().analyse(
            chartA, chartB, a.birthDateTime, b.birthDateTime, ReportNow);
        numerology = jyotish.numerology(a.birthDateTime.date(), a.name, { 2026, 3, 14 });
        lalKitab = jyotish.lalKitab(chartA);
    }
};

const Finished& finished()
{
    // Built on the first call and kept until the process ends, so a filter that picks neither the
    // four texts nor the copy never pays for it, and the library's repeated calls of a benchmark
    // function reuse it.
    static const Finished results;
    return results;
}

void fullCalculations(benchmark::State& state)
{
    auto& service = test::sharedTestAssetsService();
    const auto r = request();
    // Cast once before the loop: the time covers building the calculations from a ready kundli,
    // not the cast itself.
    const auto kundli = service.castKundli(velari::test::testPlaceZones(),
        delhi("Asha Rao", { 1990, 5, 17, 6, 30, 15, 0 }), app::DefaultChartPreferences);
    (void)buildFullCalculations(service, kundli, r); // warms the year's calendar
    std::size_t length = 0;
    for (auto _ : state) {
        const std::string text = buildFullCalculations(service, kundli, r);
        // Overwritten on each pass, so the counter gives the size of one text, not a sum over the
        // iterations.
        length = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(length);
}

void natalChartAlone(benchmark::State& state)
{
    auto& service = test::sharedTestAssetsService();
    // The same birth and preferences as in fullCalculations, so that the two times can be set side
    // by side.
    const auto profile = delhi("Asha Rao", { 1990, 5, 17, 6, 30, 15, 0 });
    for (auto _ : state)
        benchmark::DoNotOptimize(service.chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences));
}

// Times any writer that turns the finished results into a string. The results are fetched before
// the loop, so the first benchmark to need them does not count their computation; making and
// freeing the string does count.
template <typename Write> void text(benchmark::State& state, Write write)
{
    const Finished& f = finished();
    std::size_t length = 0;
    for (auto _ : state) {
        const std::string written = write(f);
        length = written.size();
        benchmark::DoNotOptimize(written);
    }
    state.counters["bytes"] = static_cast<double>(length);
}

std::string yearly(const Finished& f)
{
    return yearlyForecastText(f.forecast, 2026, f.a.name, Frame);
}

std::string matchText(const Finished& f)
{
    return matchReportText(f.chartA, f.chartB, f.a, f.b, f.match, Frame);
}

std::string numerologyOf(const Finished& f)
{
    return numerologyText(f.numerology, f.a.name, engine::NumerologySystem::chaldean, Frame);
}

std::string lalKitabOf(const Finished& f)
{
    return lalKitabText(f.lalKitab, f.chartA, Frame);
}

// The baseline: one copy of a finished text as long as the yearly one.
void copyOfAText(benchmark::State& state)
{
    // The text is written once, untimed; only the copies below are measured.
    const std::string written = yearly(finished());
    for (auto _ : state) {
        // A new string on each pass, so its allocation and release are timed as they are for the
        // written texts. Assigning to one string kept outside the loop could reuse its buffer and
        // lower the baseline.
        std::string copy = written;
        benchmark::DoNotOptimize(copy);
    }
}

} // namespace

BENCHMARK(fullCalculations)->Unit(benchmark::kMillisecond);
BENCHMARK(natalChartAlone)->Unit(benchmark::kMillisecond);
// The second argument only names the case, reported as text/yearlyForecast; the third is the
// function handed to text() as write.
BENCHMARK_CAPTURE(text, yearlyForecast, yearly)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(text, match, matchText)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(text, numerology, numerologyOf)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(text, lalKitab, lalKitabOf)->Unit(benchmark::kMicrosecond);
BENCHMARK(copyOfAText)->Unit(benchmark::kMicrosecond);
