// The kundli report's data for the standard and full presets of a Delhi
// birth, beside the natal chart alone (the baseline every report starts
// from). The year's transit calendar is warmed before the timing, as the
// application keeps it after its first use.

#include "reports/kundli/report_data_service.h"

#include "app/jyotish_service.h"
#include "tests/support/test_assets_service.h"

#include <benchmark/benchmark.h>

using namespace velari;
using namespace velari::reports;

namespace {

ReportDataRequest delhi(engine::KundliReportPreset preset)
{
    ReportDataRequest r;
    r.profile.id = "5b1f0f0e-8f55-4b6e-9a0b-1c2d3e4f5a6b";
    r.profile.name = "Asha Rao";
    r.profile.birthDateTime = { 1990, 5, 17, 6, 30, 15, 0 };
    r.profile.latitude = 28.6139;
    r.profile.longitude = 77.209;
    r.profile.placeLabel = "New Delhi";
    r.profile.utcOffsetMinutes = 330;
    r.preset = preset;
    r.now = engine::instantFromCivilUtc({ 2025, 3, 14, 4, 0, 0, 0 });
    r.assetsDir = VELARI_TEST_ASSETS_DIR;
    return r;
}

void reportData(benchmark::State& state, engine::KundliReportPreset preset)
{
    auto& service = test::sharedTestAssetsService();
    const auto request = delhi(preset);
    const auto chart = service.chartForProfile(request.profile, request.preferences);
    (void)buildReportData(service, chart, request); // warms the year's calendar
    for (auto _ : state)
        benchmark::DoNotOptimize(buildReportData(service, chart, request));
}

void natalChartAlone(benchmark::State& state)
{
    auto& service = test::sharedTestAssetsService();
    const auto request = delhi(engine::KundliReportPreset::full);
    for (auto _ : state)
        benchmark::DoNotOptimize(service.chartForProfile(request.profile, request.preferences));
}

} // namespace

BENCHMARK_CAPTURE(reportData, standard, engine::KundliReportPreset::standard)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(reportData, full, engine::KundliReportPreset::full)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(natalChartAlone)->Unit(benchmark::kMillisecond);
