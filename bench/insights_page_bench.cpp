// The Insights page builds its readings once per chart and transit load; the
// goal for that build (the chart insights with today's transits, then the
// page's sections) is 20 ms for a real kundli.

#include "app/jyotish_service.h"
#include "engine/interpretation/insights_engine.h"
#include "engine/interpretation/narrative.h"
#include "engine/jyotish.h"
#include "engine/timing/forecast_daily.h"
#include "screens/chart/insights/insights_page.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace velari;

struct Inputs {
    app::KundliProfile profile;
    engine::VedicChart chart;
    std::vector<engine::InsightTransit> transits;
};

const Inputs& inputs()
{
    static const Inputs value = [] {
        app::EphemerisFolders folders;
        folders.executableDir = fs::path(VELARI_TEST_ASSETS_DIR).parent_path();
        folders.documentsDir = []() -> fs::path { throw std::runtime_error("no documents"); };
        app::JyotishService service(std::make_unique<engine::Jyotish>(), folders);
        service.ensureInitialized();
        Inputs in;
        in.profile.birthDateTime = { 1947, 8, 15, 0, 0, 0, 0 };
        in.profile.latitude = 28.6139;
        in.profile.longitude = 77.2090;
        in.profile.utcOffsetMinutes = 330;
        in.chart = service.chartForProfile(in.profile);
        const auto now = engine::instantFromCivilUtc({ 2026, 6, 1, 6, 0 });
        in.transits = engine::insightTransitsOf(
            service.engine().currentTransits(app::locationOfProfile(in.profile), in.chart, now));
        return in;
    }();
    return value;
}

void BM_InsightsPageBuild(benchmark::State& state)
{
    const Inputs& in = inputs();
    const engine::InsightsEngine engine;
    const auto vargas = engine::vargaSummaries(in.chart);
    for (auto _ : state) {
        const auto insights = engine.analyse(in.profile.birthDateTime, in.chart,
            engine::InterpretationLocale::en, { 2026, 6, 1, 11, 30 }, in.transits);
        auto blocks = screens::insightsBlocks(
            insights, vargas, screens::InsightsTransitState::loaded, QString());
        benchmark::DoNotOptimize(blocks.data());
    }
}
BENCHMARK(BM_InsightsPageBuild)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
