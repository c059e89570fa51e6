// A kundli PDF export from the tap to the written file, with the flow's own
// waits on real timers (the frames before the captures, the D9 scroll), the
// captures at print resolution, the data, the layout and the write; the sheet
// and the save dialog answer at once. Goals: the full preset under 1.5 s and
// the standard under 1 s with the year's transit calendar cached (one export
// runs before the timing), and under 100 MB of memory added during an
// export. The natal chart alone is the baseline every report starts from.
// Each step is printed as a counter, in milliseconds.

#include "app/controller/app_controller.h"
#include "app/jyotish_service.h"
#include "screens/chart/chart_image_share.h"
#include "screens/chart/chart_result_screen.h"
#include "screens/chart/charts_tab_page.h"
#include "screens/chart/kundli_pdf_flow.h"
#include "tests/screens/chart/chart_result_test_support.h"
#include "tests/support/fake_router.h"
#include "tests/support/screen_services.h"
#include "tests/support/temporary_controller.h"
#include "tests/support/test_assets_service.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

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

    explicit Fixture(int width = 1000)
    {
        controller = test::temporaryController(dir.path(), std::chrono::milliseconds(2000));
        services = std::make_unique<test::TestScreenServices>(
            *controller, test::sharedTestAssetsService(), router);
        screen = std::make_unique<screens::ChartResultScreen>(
            *services, screens::testing::india(), std::nullopt, 0);
        screen->resize(width, 900);
        screen->show();
        test::waitUntil([this] { return screen->chart().has_value(); });
    }
};

// Each fixture is made once and left to the end of the process: a static's
// destructor would run after main's QApplication is gone and take the
// screen down with it.
Fixture& fixture()
{
    static auto* made = new Fixture;
    return *made;
}

// A narrow window: one column of cards, so the D9 chart lies below the fold.
Fixture& narrowFixture()
{
    static auto* made = new Fixture(560);
    return *made;
}

// One export; the times from the tap at which each message was shown.
std::map<QString, double> exportOnce(Fixture& f, KundliReportPreset preset)
{
    screens::KundliPdfFlow* flow = f.screen->reportFlow();
    auto& hooks = flow->hooks();
    hooks.options = [preset](QWidget*, const app::AppSettings&, auto answer) {
        answer(screens::ExportOptions { preset, true, false });
    };
    const QString path = QDir(f.out.path()).filePath("bench.pdf");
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

void exportPdf(benchmark::State& state, KundliReportPreset preset, bool fromDashaTab = false)
{
    Fixture& f = fromDashaTab ? narrowFixture() : fixture();
    // The first export warms the year's calendar and the layout's fonts; its
    // memory is what a session's first export adds.
    const long firstBefore = procStatusKb("VmRSS");
    resetPeakMemory();
    const double firstMs = exportOnce(f, preset)["Report saved"];
    const double firstAddedMb = (procStatusKb("VmHWM") - firstBefore) / 1024.0;
    std::map<QString, double> steps;
    double peakAddedMb = 0;
    for (auto _ : state) {
        const long before = procStatusKb("VmRSS");
        resetPeakMemory();
        // The longest road: another tab first, then the D9 chart scrolled to.
        if (fromDashaTab) f.screen->selectTab(screens::ChartResultTab::dasha);
        if (fromDashaTab)
            f.screen->chartsTab()->findChild<QScrollArea*>()->verticalScrollBar()->setValue(0);
        steps = exportOnce(f, preset);
        peakAddedMb = std::max(peakAddedMb, (procStatusKb("VmHWM") - before) / 1024.0);
        if (!steps.count("Report saved")) state.SkipWithError("the export failed");
        state.SetIterationTime(steps["Report saved"] / 1000.0);
    }
    const double captured = steps["Gathering report data…"];
    const double gathered = steps["Building PDF…"];
    const double laidOut = steps["Choose save location…"];
    state.counters["captures_ms"] = captured;
    state.counters["data_ms"] = gathered - captured;
    state.counters["layout_ms"] = laidOut - gathered;
    state.counters["write_ms"] = steps["Report saved"] - steps["Saving PDF…"];
    state.counters["mem_added_MB"] = peakAddedMb;
    state.counters["mem_first_MB"] = firstAddedMb;
    state.counters["first_ms"] = firstMs;
    state.counters["pdf_kB"] = QFile(QDir(f.out.path()).filePath("bench.pdf")).size() / 1024.0;
}

// One capture of the drawn D1 chart at print resolution, PNG included.
void captureD1(benchmark::State& state)
{
    Fixture& f = fixture();
    test::settle();
    const QWidget* view = f.screen->chartsTab()->d1Capture();
    if (!screens::captureWidgetPng(view, screens::PrintPixelRatio))
        state.SkipWithError("the D1 chart is not drawn");
    for (auto _ : state)
        benchmark::DoNotOptimize(screens::captureWidgetPng(view, screens::PrintPixelRatio));
}

void natalChartAlone(benchmark::State& state)
{
    auto& service = test::sharedTestAssetsService();
    const app::KundliProfile profile = screens::testing::india();
    for (auto _ : state)
        benchmark::DoNotOptimize(service.chartForProfile(profile, app::DefaultChartPreferences));
}

} // namespace

// The full preset first: its first export is the session's first, with the
// calendar and the fonts still to load.
BENCHMARK_CAPTURE(exportPdf, full, KundliReportPreset::full)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(exportPdf, standard, KundliReportPreset::standard)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(exportPdf, full_from_dasha_tab_narrow, KundliReportPreset::full, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(captureD1)->Unit(benchmark::kMillisecond);
BENCHMARK(natalChartAlone)->Unit(benchmark::kMillisecond);
