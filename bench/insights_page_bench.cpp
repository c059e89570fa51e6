// The Insights page builds its readings once per chart and transit load; the
// goal for that build (the chart insights with today's transits, then the
// page's sections) is 20 ms for a real kundli.

#include "app/jyotish_service.h"
#include "engine/forecast/forecast_daily.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/interpretation/narrative.h"
#include "engine/jyotish.h"
#include "screens/chart/insights/insights_page.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace velari;

// What the timed loop reads, kept as plain values so that a run needs neither the service nor a
// fresh calculation.
struct Inputs {
    app::KundliProfile profile;
    engine::VedicChart chart;
    std::vector<engine::InsightTransit> transits;
};

// Built on the first call and shared by every later one. The benchmark library may enter the
// function several times while it settles on an iteration count, and only the first entry pays for
// the chart and transits.
const Inputs& inputs()
{
    static const Inputs value = [] {
        const auto startedService = test::startedTestAssetsService();
        app::JyotishService& service = *startedService;
        Inputs in;
        in.profile = screens::testing::india();
        in.chart = service.chartForProfile(
            velari::test::testPlaceZones(), in.profile, app::DefaultChartPreferences);
        // A fixed moment, so results don't drift with the day of the run. The loop's 11:30 is this
        // 06:00 UTC at an offset of +5:30; change both together.
        const auto now = engine::instantFromCivilUtc({ 2026, 6, 1, 6, 0 });
        in.transits = engine::insightTransitsOf(
            service.engine().currentTransits(app::locationOfProfile(in.profile), in.chart, now,
                engine::DefaultCalculationFlags, engine::NodeType::mean));
        return in;
    }();
    return value;
}

void BM_InsightsPageBuild(benchmark::State& state)
{
    const Inputs& in = inputs();
    const engine::InsightsEngine engine;
    // Computed ahead of the loop, so the figure leaves out the varga summaries, as it does the
    // transits.
    const auto vargas = engine::vargaSummaries(in.chart);
    for (auto _ : state) {
        const auto insights = engine.analyse(in.profile.birthDateTime, in.chart,
            engine::InterpretationLocale::en, { 2026, 6, 1, 11, 30 }, in.transits);
        auto blocks = screens::insightsBlocks(
            insights, vargas, screens::InsightsTransitState::loaded, QString());
        // Keeps the optimiser from dropping a build whose result is otherwise unread. Freeing the
        // insights and blocks falls inside each timed pass.
        benchmark::DoNotOptimize(blocks.data());
    }
}
BENCHMARK(BM_InsightsPageBuild)->Unit(benchmark::kMillisecond);

} // namespace
