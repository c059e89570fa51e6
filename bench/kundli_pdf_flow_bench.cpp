// A kundli PDF export from the tap to the written file beside the same
// report made without the flow: its chart pictures painted, its data, its
// layout and its write, one after another on one thread. The flow's sheet
// and save dialog answer at once; it runs from the Dasha tab of a narrow
// window, where the D9 card lies below the fold. Goals: the full export at
// most 1.3x its own work and under 0.5 s, with the year's transit calendar
// cached (each preset is exported both ways before any timing). The counters
// of a run on its own are those of its last export. The natal chart alone
// is the baseline every report starts from. The machine's load is printed
// before and after.

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "bench/bench_teardown.h"
#include "screens/chart/chart_image_share.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/kundli_pdf_flow.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"
#include "tests/support/test_place_zones.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace velari;
using engine::KundliReportPreset;

// Resident memory figures of the process, in kB ("VmRSS", "VmHWM").
long procStatusKb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stol(line.substr(key.size() + 1));
    return 0;
}

// Starts the peak of resident memory afresh at the current size.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Fixture {
    QTemporaryDir dir;
    QTemporaryDir out;
    std::unique_ptr<app::AppController> controller;
    screens::testing::FakeRouter router;
    std::unique_ptr<test::TestScreenServices> services;
    std::unique_ptr<screens::ChartResultScreen> screen;

    Fixture()
    {
        controller = test::temporaryController(dir.path(), std::chrono::milliseconds(2000));
        services = std::make_unique<test::TestScreenServices>(
            *controller, test::sharedTestAssetsService(), router);
        services->setNow(engine::instantFromMillis(1'700'000'000'000));
        screen = std::make_unique<screens::ChartResultScreen>(*services, screens::testing::india(),
            std::nullopt, static_cast<int>(screens::ChartResultTab::dasha));
        // One column of cards: the D9 chart lies below the fold.
        screen->resize(560, 900);
        screen->show();
        test::waitUntil([this] { return screen->chart().has_value(); });
    }

    [[nodiscard]] QString path(const char* name) const { return QDir(out.path()).filePath(name); }
};

std::map<QString, double> exportThroughFlow(Fixture& f, KundliReportPreset preset);
double exportDirectly(Fixture& f, KundliReportPreset preset);
// The session's first export through the flow (the full preset), cold.
double firstFlowMs = 0;

// Made once and ended by the main while its QApplication stands (see
// bench/bench_teardown.h).
// Before any timing, each preset is exported both ways (the year's calendar,
// the fonts and the layout's caches warm up) and the screen's own loads end,
// so that whichever runs first pays nothing the other does not.
Fixture& fixture()
{
    static auto* made = [] {
        auto* f = new Fixture;
        bench::atBenchEnd([f] { delete f; });
        test::settle();
        firstFlowMs = exportThroughFlow(*f, KundliReportPreset::full)["Report saved"];
        for (const KundliReportPreset preset :
            { KundliReportPreset::full, KundliReportPreset::standard }) {
            exportThroughFlow(*f, preset);
            exportDirectly(*f, preset);
        }
        test::settle();
        return f;
    }();
    return *made;
}

// One export through the flow; the times from the tap at which each message
// was shown, in milliseconds.
std::map<QString, double> exportThroughFlow(Fixture& f, KundliReportPreset preset)
{
    screens::KundliPdfFlow* flow = f.screen->reportFlow();
    auto& hooks = flow->hooks();
    hooks.options = [preset](QWidget*, const app::AppSettings&, auto answer) {
        answer(screens::ExportOptions { preset, true, false });
    };
    const QString path = f.path("flow.pdf");
    hooks.save = [path](QWidget*, const QString&, auto answer) { answer(path); };
    std::map<QString, double> shown;
    QElapsedTimer clock;
    QEventLoop loop;
    const auto connection = QObject::connect(
        flow, &screens::KundliPdfFlow::statusShown, &loop, [&](const QString& text) {
            const QString key = text.section(QLatin1Char(':'), 0, 0);
            shown[key] = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            if (text.startsWith("Report saved") || text.startsWith("Export failed")) loop.quit();
        });
    clock.start();
    flow->exportKundliReport();
    loop.exec();
    QObject::disconnect(connection);
    return shown;
}

// The same report without the flow: the pictures, the data and layout, the
// write; in milliseconds.
double exportDirectly(Fixture& f, KundliReportPreset preset)
{
    QElapsedTimer clock;
    clock.start();
    const screens::ExportOptions options { preset, true, false };
    const screens::ChartLook look = screens::chartLookOf(f.screen.get(), *f.controller);
    reports::KundliPdfJob job = screens::kundliPdfJobFor(*f.screen->cast(), options, look.style,
        f.controller->settings(), f.services->clock().now());
    screens::attachReportCharts(job, screens::paintReportCharts(job.kundli.chart, look, options));
    const QByteArray bytes = reports::makeKundliPdf(test::sharedTestAssetsService(), job);
    QSaveFile file(f.path("direct.pdf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return -1;
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

void wrapperExport(benchmark::State& state, KundliReportPreset preset)
{
    Fixture& f = fixture();
    std::map<QString, double> steps;
    double peakAddedMb = 0;
    for (auto _ : state) {
        const long before = procStatusKb("VmRSS");
        resetPeakMemory();
        steps = exportThroughFlow(f, preset);
        peakAddedMb = std::max(peakAddedMb, (procStatusKb("VmHWM") - before) / 1024.0);
        if (!steps.count("Report saved")) state.SkipWithError("the export failed");
        state.SetIterationTime(steps["Report saved"] / 1000.0);
    }
    const double pictured = steps["Gathering report data…"];
    state.counters["pictures_ms"] = pictured;
    state.counters["data_layout_ms"] = steps["Choose save location…"] - pictured;
    state.counters["write_ms"] = steps["Report saved"] - steps["Saving PDF…"];
    state.counters["mem_added_MB"] = peakAddedMb;
    state.counters["first_ms"] = firstFlowMs;
    state.counters["pdf_kB"] = QFile(f.path("flow.pdf")).size() / 1024.0;
    state.counters["tab_kept"] = f.screen->currentTab() == screens::ChartResultTab::dasha;
}

void nativeExport(benchmark::State& state, KundliReportPreset preset)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const double ms = exportDirectly(f, preset);
        if (ms < 0) state.SkipWithError("the write failed");
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["pdf_kB"] = QFile(f.path("direct.pdf")).size() / 1024.0;
}

// The two side by side, one of each by turns, so that a change in the
// machine's load falls on both: the median of the flow's times, of the
// direct ones and of the ratios of each pair.
void pairedExport(benchmark::State& state, KundliReportPreset preset)
{
    Fixture& f = fixture();
    std::vector<double> flowMs;
    std::vector<double> ownMs;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double own = exportDirectly(f, preset);
        const double flow = exportThroughFlow(f, preset)["Report saved"];
        if (own <= 0 || flow <= 0) state.SkipWithError("an export failed");
        flowMs.push_back(flow);
        ownMs.push_back(own);
        ratios.push_back(flow / own);
        state.SetIterationTime(flow / 1000.0);
    }
    const auto median = [](std::vector<double> values) {
        if (values.empty()) return 0.0;
        std::sort(values.begin(), values.end());
        const std::size_t n = values.size();
        return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    };
    state.counters["flow_ms"] = median(flowMs);
    state.counters["own_ms"] = median(ownMs);
    state.counters["ratio"] = median(ratios);
}

// The two chart pictures of a full report painted at print resolution.
void reportChartPictures(benchmark::State& state)
{
    Fixture& f = fixture();
    const screens::ChartLook look = screens::chartLookOf(f.screen.get(), *f.controller);
    const screens::ExportOptions options { KundliReportPreset::full, true, false };
    for (auto _ : state) {
        reports::KundliPdfJob job;
        screens::attachReportCharts(
            job, screens::paintReportCharts(f.screen->cast()->chart, look, options));
        benchmark::DoNotOptimize(job.d1Picture);
    }
}

void natalChartAlone(benchmark::State& state)
{
    auto& service = test::sharedTestAssetsService();
    const app::KundliProfile profile = screens::testing::india();
    for (auto _ : state)
        benchmark::DoNotOptimize(service.chartForProfile(
            velari::test::testPlaceZones(), profile, app::DefaultChartPreferences));
}

} // namespace

// The pair by turns first, its median ratio the figure to judge by; then each
// side on its own, the direct one first, with the same iterations, so that
// the reporter pairs their names.
BENCHMARK_CAPTURE(pairedExport, full, KundliReportPreset::full)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(pairedExport, standard, KundliReportPreset::standard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);
BENCHMARK_CAPTURE(nativeExport, Full, KundliReportPreset::full)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(wrapperExport, Full, KundliReportPreset::full)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(nativeExport, Standard, KundliReportPreset::standard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(wrapperExport, Standard, KundliReportPreset::standard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(reportChartPictures)->Unit(benchmark::kMillisecond);
BENCHMARK(natalChartAlone)->Unit(benchmark::kMillisecond);
