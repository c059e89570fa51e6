// The kundli report's data for the standard and full presets of a Delhi
// birth, beside the natal chart alone (the baseline every report starts
// from). The year's transit calendar is warmed before the timing, as the
// application keeps it after its first use.

#include "reports/kundli/report_data_service.h"

#include "app/jyotish_service.h"
#include "app/profile/cast_kundli.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_paths.h"
#include "tests/support/test_place_zones.h"

#include <benchmark/benchmark.h>

using namespace velari;
using namespace velari::reports;

namespace {

app::KundliProfile delhi()
{
    app::KundliProfile p;
    p.id = "5b1f0f0e-8f55-4b6e-9a0b-1c2d3e4f5a6b";
    p.name = "Asha Rao";
    p.birthDateTime = { 1990, 5, 17, 6, 30, 15, 0 };
    p.latitude = 28.6139;
    p.longitude = 77.209;
    p.placeLabel = "New Delhi";
    p.utcOffsetMinutes = 330;
    return p;
}

ReportDataRequest requestFor(engine::KundliReportPreset preset)
{
    ReportDataRequest r;
    r.preset = preset;
    r.now = engine::instantFromCivilUtc({ 2025, 3, 14, 4, 0, 0, 0 });
    r.assetsDir = velari::test::testAssetsDir();
    return r;
}

void reportData(benchmark::State& state, engine::KundliReportPreset preset)
{
    auto& service = test::sharedTestAssetsService();
    const auto request = requestFor(preset);
    const auto kundli
        = service.castKundli(velari::test::testPlaceZones(), delhi(), app::DefaultChartPreferences);
    (void)buildReportData(service, kundli, request); // warms the year's calendar
    for (auto _ : state)
        benchmark::DoNotOptimize(buildReportData(service, kundli, request));
}

void natalChartAlone(benchmark::State& state)
{
    auto& service = test::sharedTestAssetsService();
    const auto profile = delhi();
    for (auto _ : state)
        benchmark::DoNotOptimize(service.chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences));
}

} // namespace

BENCHMARK_CAPTURE(reportData, standard, engine::KundliReportPreset::standard)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reportData, full, engine::KundliReportPreset::full)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(natalChartAlone)->Unit(benchmark::kMillisecond);
